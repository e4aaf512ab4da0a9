// The mini frame's caption, border and caption buttons: layout, hot
// tracking, clicks, tooltips, the caption menu, hit testing and painting.
#include "docking/MiniFrameWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/WindowDC.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "docking/CaptionButton.h"
#include "docking/DockManager.h"
#include "panes/Panes.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

void CVaroMiniFrameWnd::DeleteCaptionButtons()
{
    captionButtons.clear();
    pressedButton = highlightedButton = 0;
}

void CVaroMiniFrameWnd::SetCaptionButtons(DWORD flags)
{
    DeleteCaptionButtons();
    CVaroBaseControlBar* bar = GetControlBar();
    if ((flags & VARO_CAPTION_BUTTON_CLOSE) && bar && bar->CanBeClosed())
        AddCaptionButton(VARO_HTCLOSE_MINIFRAME);
    if (flags & VARO_CAPTION_BUTTON_PIN)
        AddCaptionButton(VARO_HTAUTOHIDE);
    if (flags & VARO_CAPTION_BUTTON_MENU_8)
        AddCaptionButton(VARO_HTMENU);
    if (flags & VARO_CAPTION_BUTTON_MENU)
        AddCaptionButton(VARO_HTCAPTIONMENU);
    captionButtonFlags = flags;
    SyncToolTips();
    ArrangeCaptionButtons();
    if (m_hWnd)
        SendMessage(WM_NCPAINT);
}

CVaroCaptionButton* CVaroMiniFrameWnd::AddCaptionButton(int hitCode)
{
    if (CVaroCaptionButton* existing = FindCaptionButton(hitCode))
        return existing;
    auto button = std::make_unique<CVaroCaptionButton>(hitCode);
    button->floatingFrame = TRUE;
    captionButtons.insert(captionButtons.begin(), std::move(button));
    return captionButtons.front().get();
}

CVaroCaptionButton* CVaroMiniFrameWnd::FindCaptionButton(int hitCode) const
{
    for (const auto& button : captionButtons)
        if (button->GetHitCode() == hitCode)
            return button.get();
    return nullptr;
}

void CVaroMiniFrameWnd::ArrangeCaptionButtons()
{
    if (!m_hWnd)
        return;
    RECT caption;
    GetCaptionRect(caption);
    const SIZE size = CVaroCaptionButton::GetSize();
    const int y = caption.top + (RectHeight(caption) - size.cy) / 2;
    // The list is laid out from its tail, so the first button added (close) is rightmost.
    int left = caption.left + captionButtonMargin, right = caption.right - captionButtonMargin;
    for (auto button = captionButtons.rbegin(); button != captionButtons.rend(); ++button) {
        if ((*button)->hidden)
            continue;
        if ((*button)->leftAlign) {
            (*button)->Move({left, y});
            left += size.cx + captionButtonGap;
        } else {
            const int x = std::max<int>(right - size.cx, caption.left);
            (*button)->Move({x, y});
            right = x - captionButtonGap;
        }
    }
    SyncToolTips();
}

void CVaroMiniFrameWnd::SyncToolTips()
{
    if (!tooltip)
        return;
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = m_hWnd;
    const int count = static_cast<int>(captionButtons.size());
    if (::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) != count) {
        while (::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0 &&
               ::SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)))
            ::SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        for (int i = 0; i < count; ++i) {
            info = {};
            info.cbSize = TTTOOLINFOA_V1_SIZE;
            info.hwnd = m_hWnd;
            info.uId = static_cast<UINT_PTR>(i + 1);
            info.lpszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    // Tool rectangles are in client coordinates; the caption lies above the client area.
    RECT window, client = {};
    GetWindowRect(&window);
    ClientToScreen(&client);
    for (int i = 0; i < count; ++i) {
        info = {};
        info.cbSize = TTTOOLINFOA_V1_SIZE;
        info.hwnd = m_hWnd;
        info.uId = static_cast<UINT_PTR>(i + 1);
        info.rect = captionButtons[i]->GetRect();
        OffsetRect(&info.rect, window.left - client.left, window.top - client.top);
        ::SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

std::string CVaroMiniFrameWnd::CaptionButtonToolTip(UINT toolId) const
{
    if (toolId < 1 || toolId > captionButtons.size())
        return {};
    UINT resource = 0;
    switch (captionButtons[toolId - 1]->GetHitCode()) {
    case VARO_HTMENU:
    case VARO_HTAUTOHIDE:
        resource = IDS_VARO_AUTO_HIDE;
        break;
    case VARO_HTCLOSE_MINIFRAME:
        resource = IDS_VARO_CLOSE;
        break;
    case VARO_HTCAPTIONMENU:
        resource = IDS_VARO_TOOLBAR_OPTIONS;
        break;
    default:
        return {};
    }
    CVaroLocalResource scope;
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), resource, text, sizeof text);
    return text;
}

BOOL CVaroMiniFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && tooltip && header->hwndFrom == tooltip && header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        static std::string text;
        text = CVaroPopupMenu::GetActivePopup() ? std::string() : CaptionButtonToolTip(static_cast<UINT>(header->idFrom));
        request->lpszText = text.empty() ? nullptr : text.data();
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CVaroMiniFrameWnd::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    // Bit 8 is the tooltip kind of mini frame caption buttons.
    if (!(kinds & 8))
        return 0;
    if (tooltip)
        ::DestroyWindow(tooltip);
    CreateToolTip();
    SyncToolTips();
    return 0;
}

BOOL CVaroMiniFrameWnd::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (tooltip)
            ::SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
        break;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(msg);
}

int CVaroMiniFrameWnd::CaptionButtonAt(POINT screen) const
{
    RECT window;
    GetWindowRect(&window);
    POINT inWindow = {screen.x - window.left, screen.y - window.top};
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        inWindow.x = RectWidth(window) - inWindow.x - 1;
    for (const auto& button : captionButtons) {
        const RECT rect = button->GetRect();
        if (PtInRect(&rect, inWindow))
            return button->GetHitCode();
    }
    return 0;
}

void CVaroMiniFrameWnd::TrackCaptionButtons(POINT screen)
{
    if (CVaroPopupMenu::GetActivePopup())
        return;
    const int hit = CaptionButtonAt(screen);
    if (hit == highlightedButton)
        return;
    CVaroCaptionButton* old = FindCaptionButton(highlightedButton);
    highlightedButton = hit;
    if (old) {
        old->highlighted = FALSE;
        RedrawCaptionButton(old);
    }
    if (CVaroCaptionButton* now = FindCaptionButton(hit)) {
        now->highlighted = TRUE;
        RedrawCaptionButton(now);
    }
    if (!pressedButton) {
        if (hit && ::GetCapture() != m_hWnd)
            SetCapture();
        else if (!hit && ::GetCapture() == m_hWnd && !dragging)
            ReleaseCapture();
    }
}

void CVaroMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (CVaroCaptionButton* pressed = FindCaptionButton(pressedButton)) {
        pressed->pushed = FALSE;
        RedrawCaptionButton(pressed);
    }
    if (CVaroCaptionButton* highlighted = FindCaptionButton(highlightedButton)) {
        highlighted->highlighted = FALSE;
        RedrawCaptionButton(highlighted);
    }
    if ((pressedButton || highlightedButton) && ::GetCapture() == m_hWnd && !dragging)
        ReleaseCapture();
    pressedButton = highlightedButton = 0;
}

void CVaroMiniFrameWnd::RedrawCaptionButton(CVaroCaptionButton* button)
{
    if (!button || !m_hWnd)
        return;
    buttonRepaintRect = button->GetRect();
    SendMessage(WM_NCPAINT);
    SetRectEmpty(&buttonRepaintRect);
    UpdateWindow();
}

void CVaroMiniFrameWnd::ShowCaptionMenu(int hitCode)
{
    auto* toolBar = dynamic_cast<CVaroToolBar*>(GetControlBar());
    CVaroCaptionButton* button = FindCaptionButton(VARO_HTCAPTIONMENU);
    CCustomizeButton* customize = toolBar ? toolBar->GetChevron() : nullptr;
    if (hitCode != VARO_HTCAPTIONMENU || CVaroToolBar::IsCustomizeMode() || !button || !toolBar ||
        !toolBar->m_hWnd || !customize || !customize->customizeCommand || customize->IsDisabled())
        return;
    button->pushed = TRUE;
    RedrawCaptionButton(button);

    char text[256] = {};
    toolBar->GetWindowText(text, sizeof text);
    std::string name = text;
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name.empty())
        name = CCustomizeButton::LibraryString(IDS_VARO_UNTITLED);

    // As for the docked toolbar's chevron, the frame replaces the placeholder,
    // which names the toolbar by its id, by the toolbar's buttons.
    HMENU choices = CCustomizeButton::BuildAddOrRemoveMenu({{name, std::to_string(toolBar->GetDlgCtrlID())}},
                                                           customize->customizeCommand, customize->customizeText);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(choices),
                  CCustomizeButton::LibraryString(IDS_VARO_ADD_OR_REMOVE_BUTTONS).c_str());

    RECT window;
    GetWindowRect(&window);
    const RECT rect = button->GetRect();
    auto* popup = new CVaroPopupMenu;
    popup->SuspendRecentlyUsedMenus();
    popup->customizeMenu = TRUE;
    popup->Create(this, window.left + rect.left - 2, window.top + rect.top - 9, menu);
    button->pushed = FALSE;
    RedrawCaptionButton(button);
}

void CVaroMiniFrameWnd::OnNcMouseMove(UINT, CPoint point)
{
    if (!skipNextMouseMove && !dragging)
        TrackCaptionButtons(point);
    Default();
}

// --- Hit testing and cursors -------------------------------------------------

LRESULT CVaroMiniFrameWnd::HitTest(POINT screen, BOOL wantCaption) const
{
    CVaroBaseControlBar* bar = GetControlBar();
    const BOOL toolBarFrame = bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar));
    if (CVaroToolBar::IsCustomizeMode() && !toolBarFrame)
        return HTNOWHERE;
    RECT window, client = {};
    GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return HTNOWHERE;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (PtInRect(&client, screen))
        return HTCLIENT;
    RECT border;
    GetBorderSize(border);
    const RECT caption = {window.left + border.left, window.top + border.top, window.right - border.right,
                          window.top + border.top + captionHeight};
    if (PtInRect(&caption, screen)) {
        if (wantCaption)
            return HTCAPTION;
        const int button = CaptionButtonAt(screen);
        return button ? button : HTCLIENT;
    }
    const POINT& p = screen;
    if (toolBarFrame) {
        if (p.y < window.top + border.top)
            return HTTOP;
        if (p.x < window.left + border.left)
            return HTLEFT;
        if (p.y >= window.bottom - border.bottom)
            return HTBOTTOM;
        if (p.x >= window.right - border.right)
            return HTRIGHT;
        return ::DefWindowProcA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    }
    const int a = GetSystemMetrics(SM_CXCURSOR) / 2, b = GetSystemMetrics(SM_CYCURSOR) / 2;
    const BOOL left = p.x < window.left + a, right = p.x >= window.right - a;
    const BOOL top = p.y < window.top + b, bottom = p.y >= window.bottom - b;
    if (left && top)
        return HTTOPLEFT;
    if (p.y < window.top + border.top)
        return right ? HTTOPRIGHT : HTTOP;
    if (right && top)
        return HTTOPRIGHT;
    if (p.x >= window.right - border.right)
        return bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (right && bottom)
        return HTBOTTOMRIGHT;
    if (p.y >= window.bottom - border.bottom)
        return left ? HTBOTTOMLEFT : HTBOTTOM;
    if (left && bottom)
        return HTBOTTOMLEFT;
    if (p.x < window.left + border.left)
        return HTLEFT;
    return ::DefWindowProcA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

LRESULT CVaroMiniFrameWnd::OnNcHitTest(CPoint point)
{
    return HitTest(point, FALSE);
}

BOOL CVaroMiniFrameWnd::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    LPCSTR cursor = nullptr;
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT:
        cursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        cursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        cursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        cursor = IDC_SIZENESW;
        break;
    default:
        return static_cast<BOOL>(Default());
    }
    ::SetCursor(::LoadCursorA(nullptr, cursor));
    return TRUE;
}

// --- Non-client painting ------------------------------------------------------

void CVaroMiniFrameWnd::OnNcPaint()
{
    CVaroDockManager* manager = GetDockManager();
    if (!manager || manager->IsLocked())
        return;
    RECT window;
    GetWindowRect(&window);
    const int width = RectWidth(window), height = RectHeight(window);
    CWindowDC windowDc(this);
    if (!windowDc.GetSafeHdc())
        return;
    RECT client = {};
    GetClientRect(&client);
    ClientToScreen(&client);
    OffsetRect(&client, -window.left, -window.top);
    ::ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);
    if (!IsRectEmpty(&buttonRepaintRect))
        ::IntersectClipRect(windowDc, buttonRepaintRect.left, buttonRepaintRect.top, buttonRepaintRect.right,
                            buttonRepaintRect.bottom);

    MemoryDcHandle memory(::CreateCompatibleDC(windowDc));
    BitmapHandle bitmap(memory ? ::CreateCompatibleBitmap(windowDc, width, height) : nullptr);
    if (!bitmap) {
        PaintNonClient(windowDc);
        return;
    }
    SelectedObject selection(memory, bitmap);
    RegionHandle clip(::CreateRectRgn(0, 0, 0, 0));
    if (clip && ::GetClipRgn(windowDc, clip) == 1)
        ::SelectClipRgn(memory, clip);
    PaintNonClient(memory);
    RECT box;
    const int kind = ::GetClipBox(windowDc, &box);
    if (kind == COMPLEXREGION)
        box = {0, 0, width, height};
    if (kind != NULLREGION && kind != ERROR)
        ::BitBlt(windowDc, box.left, box.top, RectWidth(box), RectHeight(box), memory, box.left, box.top, SRCCOPY);
}

int CVaroMiniFrameWnd::CaptionWidth() const
{
    RECT border;
    GetBorderSize(border);
    const std::string title = GetCaptionText();
    MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    SelectedObject font(dc, uiGlobals.fontBold);
    SIZE text = {};
    ::GetTextExtentPoint32A(dc, title.c_str(), static_cast<int>(title.size()), &text);
    // The text keeps 2 pixels to either side, as it is drawn.
    int width = border.left + border.right + text.cx + 4;
    for (const auto& button : captionButtons)
        if (!button->hidden)
            width += CVaroCaptionButton::GetSize().cx + 2;
    return width;
}

void CVaroMiniFrameWnd::PaintNonClient(HDC dc)
{
    DrawBorders(dc);
    RECT caption;
    GetCaptionRect(caption);
    const COLORREF text = GetVisualManager()->OnFillMiniFrameCaption(dc, caption, this, focusInside);
    for (const auto& button : captionButtons)
        button->foreground = text;

    RECT textRect = caption;
    for (const auto& button : captionButtons) {
        if (button->hidden)
            continue;
        if (button->leftAlign)
            textRect.left = std::max<LONG>(textRect.left, button->GetRect().right + 2);
        else
            textRect.right = std::min<LONG>(textRect.right, button->GetRect().left);
    }
    textRect.left += 2;
    textRect.right -= 2;
    const std::string title = GetCaptionText();
    {
        SelectedObject font(dc, uiGlobals.fontBold);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColor = ::SetTextColor(dc, text);
        ::DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &textRect,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        ::SetTextColor(dc, oldColor);
        ::SetBkMode(dc, oldMode);
    }
    ::SelectClipRgn(dc, nullptr);
    DrawCaptionButtons(dc);
}

void CVaroMiniFrameWnd::DrawBorders(HDC dc)
{
    CVaroDockManager* manager = GetDockManager();
    if (manager && manager->IsLocked())
        return;
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, -window.left, -window.top);
    RECT border;
    GetBorderSize(border);
    CVaroBaseControlBar* bar = GetControlBar();
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar))) {
        ::FillRect(dc, &window, uiGlobals.brushBarFace);
        GetVisualManager()->OnDrawFloatingToolbarBorder(dc, bar, window, border);
    } else {
        GetVisualManager()->OnDrawMiniFrameBorder(dc, this, window, border);
    }
}

void CVaroMiniFrameWnd::DrawCaptionButtons(HDC dc)
{
    for (const auto& button : captionButtons) {
        if (CVaroToolBar::IsCustomizeMode())
            button->enabled = TRUE;
        button->OnDraw(dc, TRUE, TRUE, button->GetHitCode() == VARO_HTAUTOHIDE && pinned, !button->enabled);
        button->foreground = static_cast<COLORREF>(-1);
    }
}

