// The docking pane's window: creation, the caption in the non-client area
// with its close, pin and window-position buttons, their hot tracking,
// pressing and tooltips, dragging the pane off by its caption, and the
// focus state the caption shows.
#include "docking/DockingControlBar.h"

#include <algorithm>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/Menu.h"
#include "classlib/gdi/WindowDC.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "commandbars/TooltipManager.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/PaintHelpers.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroDockingControlBar, CVaroControlBar, VERSIONABLE_SCHEMA | 2)

namespace {

const UINT updateToolTipsMessage = CVaroTooltipManager::UpdateMessage();

// Caption bits of a window style; a pane draws its own caption instead.
constexpr DWORD captionStyle = WS_CAPTION;
// The caption tooltip's tools, one per caption button.
constexpr int captionToolCount = 3;

// The window rectangle in the window's own coordinates.
RECT WindowBounds(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    return rect;
}

std::string LibraryString(UINT id)
{
    char text[256] = {};
    CVaroLocalResource scope;
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

} // namespace

UINT VaroPressCloseButtonMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_PRESS_CLOSE_BUTTON");
    return message;
}

BEGIN_MESSAGE_MAP(CVaroDockingControlBar, CVaroControlBar)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SETTINGCHANGE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
    ON_REGISTERED_MESSAGE(updateToolTipsMessage, OnUpdateToolTips)
END_MESSAGE_MAP()

CVaroDockingControlBar::CVaroDockingControlBar() : tabbedBarClass(RUNTIME_CLASS(CVaroTabbedControlBar)) {}

CVaroDockingControlBar::~CVaroDockingControlBar() = default;

BOOL CVaroDockingControlBar::CreateWithSize(const char* windowName, CWnd* parent, SIZE size, BOOL caption, UINT id,
                                            DWORD style, DWORD tabStyle, DWORD controlBarStyle)
{
    return CreateEx(0, windowName, parent, {0, 0, size.cx, size.cy}, caption, id, style, tabStyle, controlBarStyle);
}

BOOL CVaroDockingControlBar::Create(const char* windowName, CWnd* parent, const RECT& rect, BOOL caption, UINT id,
                                    DWORD style, DWORD tabStyle, DWORD controlBarStyle, CCreateContext* context)
{
    return CreateEx(0, windowName, parent, rect, caption, id, style, tabStyle, controlBarStyle, context);
}

BOOL CVaroDockingControlBar::CreateEx(DWORD exStyle, const char* windowName, CWnd* parent, const RECT& rect,
                                      BOOL caption, UINT id, DWORD style, DWORD tabStyle, DWORD controlBarStyle,
                                      CCreateContext*)
{
    if (style & VARO_CBRS_FLOAT_MULTI)
        floatingFrameClass = RUNTIME_CLASS(CVaroMultiMiniFrameWnd);
    // Outlook-style tabs (0x40) have no bar class in this library: such panes keep the class they were built with.
    if (!(tabStyle & VARO_CBRS_OUTLOOK_TABS) && (tabStyle & VARO_CBRS_TABBED))
        tabbedBarClass = RUNTIME_CLASS(CVaroTabbedControlBar);
    if ((style & captionStyle) || caption) {
        hasCaption = TRUE;
        style &= ~captionStyle;
        caption = TRUE;
    }
    // The low word and the multi-pane bit are the bar's own style; the rest is the window's.
    barStyle = style & 0xFFFF;
    const std::string className = uiGlobals.RegisterWindowClass("VaroControlBar");
    // The title is there at WM_CREATE, where panes take it as their caption.
    if (!CreateBarWindow(exStyle, className.c_str(), windowName, (style & 0xFFFF0000) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         rect, parent, id, controlBarStyle))
        return FALSE;
    TakeCreationPlace(rect, parent);
    rememberedRect = rect;
    SetAlignment(style & VARO_CBRS_ALIGN_ANY);
    ShowCaption(caption);
    if (windowName)
        SetWindowText(windowName);
    return TRUE;
}

int CVaroDockingControlBar::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CVaroControlBar::OnCreate(createStruct) == -1)
        return -1;
    SetCaptionButtons();
    CreateCaptionToolTip();
    return 0;
}

void CVaroDockingControlBar::CreateCaptionToolTip()
{
    // Without a tooltip the buttons work all the same.
    if (!CVaroTooltipManager::CreateToolTip(captionToolTip, this, VARO_TOOLTIP_TYPE_DOCKBAR))
        return;
    const RECT empty = {};
    for (int tool = 1; tool <= captionToolCount; ++tool)
        captionToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &empty, tool);
}

void CVaroDockingControlBar::ShowCaption(BOOL show)
{
    captionHeight = show && hasCaption ? uiGlobals.textHeight + 2 * captionVerticalMargin + 1 : 0;
    if (m_hWnd)
        SetWindowPosDeferred(nullptr, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, nullptr);
}

int CVaroDockingControlBar::GetCaptionHeight() const
{
    if (IsFloating() || IsHostedInMDIChild() || captionHeight == 0)
        return 0;
    return captionHeight + GetVisualManager()->GetDockingBarCaptionExtraHeight();
}

RECT CVaroDockingControlBar::CaptionRect() const
{
    RECT window = WindowBounds(m_hWnd);
    window.top += 1;
    window.bottom = window.top + GetCaptionHeight();
    return window;
}

int CVaroDockingControlBar::HitTest(POINT screen, BOOL detectCaption) const
{
    RECT window;
    GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return 0;
    CVaroDockManager* manager = GetDockManager();
    if (manager && !manager->IsPrintPreviewValid())
        if (CVaroCaptionButton* button = CaptionButtonFromPoint(screen))
            return button->GetHitCode();
    RECT client;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (PtInRect(&client, screen))
        return HTCLIENT;
    if (!IsDocked())
        return -2;
    RECT caption = CaptionRect();
    OffsetRect(&caption, window.left, window.top);
    if (PtInRect(&caption, screen))
        return detectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CVaroDockingControlBar::OnNcHitTest(CPoint point)
{
    const int hit = HitTest(point, FALSE);
    return hit == -2 ? Default() : hit;
}

void CVaroDockingControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    const RECT window = params->rgrc[0];
    Default();
    RECT& client = params->rgrc[0];
    if (IsFloating()) {
        for (const auto& button : captionButtons)
            button->hidden = TRUE;
        return;
    }
    const int height = GetCaptionHeight();
    const int captionTop = client.top;
    client.top += height;
    const SIZE size = CVaroCaptionButton::GetSize();
    int left = client.left + captionButtonMargin;
    int right = client.right - captionButtonMargin - size.cx;
    const int top = captionTop + (height - size.cy) / 2 - buttonVerticalOffset;
    for (const auto& button : captionButtons) {
        button->Release();
        const int code = button->GetHitCode();
        BOOL hide = hideDisabledCaptionButtons &&
                    ((code == VARO_HTAUTOHIDE && !CanAutoHide()) || (code == VARO_HTCLOSE && !CanBeClosed()));
        if (code == VARO_HTMENU && !showCaptionMenuButton)
            hide = TRUE;
        const int x = button->leftAlign ? left : right;
        button->Move({x - window.left, top - window.top}, hide || height <= 0);
        if (!button->hidden)
            (button->leftAlign ? left : right) += button->leftAlign ? size.cx + 2 : -(size.cx + 2);
    }
    for (const auto& button : captionButtons)
        if (button->leftAlign && button->rect.left + window.left >= right + size.cx)
            button->hidden = TRUE;
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    UpdateTooltipRects();
}

void CVaroDockingControlBar::OnNcPaint()
{
    CWindowDC windowDc(this);
    HDC dc = windowDc.GetSafeHdc();
    const RECT window = WindowBounds(m_hWnd);
    RECT client;
    GetClientRect(&client);
    ClientToScreen(&client);
    RECT screen;
    GetWindowRect(&screen);
    OffsetRect(&client, -screen.left, -screen.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    if (!IsRectEmpty(&redrawnButtonRect))
        IntersectClipRect(dc, redrawnButtonRect.left, redrawnButtonRect.top, redrawnButtonRect.right,
                          redrawnButtonRect.bottom);

    // Off-screen when a bitmap of the window's size can be made.
    MemoryDcHandle memory(CreateCompatibleDC(dc));
    BitmapHandle bitmap(memory ? CreateCompatibleBitmap(dc, window.right, window.bottom) : nullptr);
    HDC target = bitmap ? memory.Get() : dc;
    SelectedObject selected(target, bitmap ? bitmap.Get() : nullptr);
    GetVisualManager()->OnFillBarBackground(target, this, window, window, TRUE);
    if (GetCaptionHeight() > 0) {
        RECT caption = {client.left, window.top, window.right, GetCaptionHeight() - 2};
        caption.bottom = window.top + GetCaptionHeight() - 2 + 1;
        DrawCaption(target, caption);
        for (const auto& button : captionButtons) {
            const int code = button->GetHitCode();
            const BOOL checked = code == VARO_HTMENU || (code == VARO_HTAUTOHIDE && autoHideMode);
            button->OnDraw(target, focused, IsHorizontal(), checked, FALSE);
            button->foreground = static_cast<COLORREF>(-1);
        }
    }
    if (bitmap)
        BitBlt(dc, 0, 0, window.right, window.bottom, target, 0, 0, SRCCOPY);
}

void CVaroDockingControlBar::DrawCaption(HDC dc, RECT caption)
{
    RECT text = caption;
    RECT buttonsArea = {caption.right, caption.top, caption.right, caption.bottom};
    for (auto it = captionButtons.rbegin(); it != captionButtons.rend(); ++it)
        if (!(*it)->leftAlign && !(*it)->hidden) {
            text.right = (*it)->rect.left;
            buttonsArea.left = (*it)->rect.left;
            break;
        }
    for (auto it = captionButtons.rbegin(); it != captionButtons.rend(); ++it)
        if ((*it)->leftAlign && !(*it)->hidden) {
            text.left = (*it)->rect.right;
            break;
        }
    const COLORREF textColor = GetVisualManager()->OnDrawControlBarCaption(dc, this, focused, caption, buttonsArea);
    for (const auto& button : captionButtons)
        button->foreground = textColor;

    char title[256] = {};
    GetWindowText(title, sizeof title);
    OffsetRect(&text, 0, 1);
    InflateRect(&text, -2 * captionButtonMargin, 0);
    SelectedObject font(dc, uiGlobals.fontRegular.Get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, textColor);
    DrawTextA(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CVaroDockingControlBar::OnPaint()
{
    // The client area belongs to the pane's child window.
    ValidateRect(nullptr);
}

void CVaroDockingControlBar::SetCaptionButtons()
{
    RemoveCaptionButtons();
    for (int code : {VARO_HTCLOSE, VARO_HTAUTOHIDE, VARO_HTMENU})
        captionButtons.push_back(std::make_unique<CVaroCaptionButton>(code));
}

void CVaroDockingControlBar::RemoveCaptionButtons()
{
    captionButtons.clear();
}

CVaroCaptionButton* CVaroDockingControlBar::FindCaptionButton(int hitCode) const
{
    for (const auto& button : captionButtons)
        if (button->GetHitCode() == hitCode)
            return button.get();
    return nullptr;
}

void CVaroDockingControlBar::EnableCaptionButton(int hitCode, BOOL enable)
{
    if (CVaroCaptionButton* button = FindCaptionButton(hitCode))
        button->enabled = enable;
}

CVaroCaptionButton* CVaroDockingControlBar::CaptionButtonFromPoint(POINT screen) const
{
    RECT window;
    GetWindowRect(&window);
    for (const auto& button : captionButtons) {
        RECT rect = button->GetRect();
        OffsetRect(&rect, window.left, window.top);
        if (PtInRect(&rect, screen))
            return button.get();
    }
    return nullptr;
}

void CVaroDockingControlBar::RedrawCaptionButton(CVaroCaptionButton* button)
{
    if (!button || button->hidden)
        return;
    redrawnButtonRect = button->GetRect();
    SendMessage(WM_NCPAINT);
    SetRectEmpty(&redrawnButtonRect);
    UpdateWindow();
}

void CVaroDockingControlBar::UpdateTooltipRects()
{
    if (!captionToolTip || !captionToolTip->m_hWnd)
        return;
    const int tools = std::min<int>(captionToolTip->GetToolCount(), static_cast<int>(captionButtons.size()));
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    for (int index = 0; index < tools; ++index) {
        // Tool rectangles are in client coordinates, the buttons lie above the client area.
        RECT rect = captionButtons[index]->GetRect();
        OffsetRect(&rect, window.left - client.left, window.top - client.top);
        captionToolTip->SetToolRect(this, index + 1, &rect);
    }
}

void CVaroDockingControlBar::TrackCaptionButtons(POINT screen)
{
    if (CVaroToolBar::IsCustomizeMode())
        return;
    CVaroCaptionButton* hit = CaptionButtonFromPoint(screen);
    const int code = hit ? hit->GetHitCode() : 0;
    if (hit)
        hit->highlighted = pressedButton == 0 || pressedButton == code;
    if (code != hotButton) {
        CVaroCaptionButton* old = FindCaptionButton(hotButton);
        if (old)
            old->highlighted = FALSE;
        hotButton = code;
        RedrawCaptionButton(hit);
        RedrawCaptionButton(old);
    }
    if (pressedButton)
        return;
    if (hit && !buttonCapture) {
        SetCapture();
        buttonCapture = TRUE;
    } else if (!hit && buttonCapture) {
        buttonCapture = FALSE;
        ReleaseCapture();
    }
}

void CVaroDockingControlBar::StopCaptionButtonsTracking()
{
    if (CVaroCaptionButton* pressed = FindCaptionButton(pressedButton)) {
        pressedButton = 0;
        pressed->pushed = FALSE;
        ReleaseCapture();
        RedrawCaptionButton(pressed);
    }
    if (CVaroCaptionButton* hot = FindCaptionButton(hotButton)) {
        hotButton = 0;
        hot->highlighted = FALSE;
        ReleaseCapture();
        RedrawCaptionButton(hot);
    }
    buttonCapture = FALSE;
}

void CVaroDockingControlBar::OnNcMouseMove(UINT hitTest, CPoint point)
{
    if (!captionDragging)
        TrackCaptionButtons(point);
    Default();
    (void)hitTest;
}

void CVaroDockingControlBar::OnNcLButtonDown(UINT, CPoint)
{
    // A docked pane's non-client area is its caption and buttons, handled on the client messages.
    if (!IsDocked())
        Default();
}

void CVaroDockingControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (CVaroCaptionButton* hot = FindCaptionButton(hotButton)) {
        SetFocus();
        pressedButton = hotButton;
        hot->pushed = TRUE;
        RedrawCaptionButton(hot);
        return;
    }
    if (CWnd* child = GetWindow(GW_CHILD); child && !child->GetWindow(GW_HWNDNEXT))
        child->SetFocus();
    if (!autoHideMode && !IsTabbed()) {
        captionDragging = CanFloat();
        CVaroControlBar::OnLButtonDown(flags, point);
        if (captionDragging) {
            // The press itself is inside: a quick drag whose first move
            // already left a narrow pane still tears it off. The press point
            // counts, not where the cursor is by the time this runs.
            dragBeganInside = TRUE;
            dragStart = point;
            ClientToScreen(&dragStart);
        }
    }
    SetFocus();
}

void CVaroDockingControlBar::OnLButtonUp(UINT flags, CPoint point)
{
    captionDragging = FALSE;
    if (!pressedButton) {
        CVaroControlBar::OnLButtonUp(flags, point);
        return;
    }
    const int pressed = pressedButton;
    const BOOL released = hotButton == pressed;
    StopCaptionButtonsTracking();
    if (released)
        ClickCaptionButton(pressed);
    Default();
}

void CVaroDockingControlBar::ClickCaptionButton(int hitCode)
{
    switch (hitCode) {
    case VARO_HTMENU:
        if (showCaptionMenuButton)
            ShowWindowPositionMenu();
        break;
    case VARO_HTAUTOHIDE:
        ClickPin();
        break;
    case VARO_HTCLOSE:
        // Every frame of this library lets its panes close.
        OnCloseButtonClick();
        break;
    default:
        OnCaptionButtonClick(hitCode);
        break;
    }
}

void CVaroDockingControlBar::ClickPin()
{
    CVaroSlider* slider = GetDefaultSlider();
    const DWORD side = slider ? slider->GetCurrentAlignment() : GetCurrentAlignment();
    if (!CVaroGlobalUtils::IsCtrlHeld() || !CanAutoHideAll()) {
        CVaroDockManager* manager = GetDockManager();
        if (manager && (manager->GetEnabledAutoHideAlignment() & side))
            SetAutoHideMode(!autoHideMode, side, nullptr, TRUE);
        return;
    }
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame)
        frame->SetRedraw(FALSE);
    if (autoHideMode) {
        if (CVaroAutoHideDockBar* dockBar = autoHideStrip ? autoHideStrip->GetAutoHideDockBar() : nullptr)
            dockBar->UnSetAutoHideModeForGroup(nullptr);
    } else {
        for (CVaroDockingControlBar* pane : SliderGroup())
            if (pane->CanAutoHideAll())
                pane->SetAutoHideMode(TRUE, side, nullptr, FALSE);
    }
    if (frame && ::IsWindow(frame->m_hWnd)) {
        frame->SetRedraw(TRUE);
        frame->RecalcLayout();
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

std::vector<CVaroDockingControlBar*> CVaroDockingControlBar::SliderGroup() const
{
    std::vector<CVaroDockingControlBar*> group;
    if (CVaroSlider* slider = GetDefaultSlider())
        slider->GetVisibleBars(group);
    return group;
}

void CVaroDockingControlBar::ShowWindowPositionMenu()
{
    CVaroCaptionButton* button = FindCaptionButton(VARO_HTMENU);
    if (!button)
        return;
    button->pushed = TRUE;
    RedrawCaptionButton(button);
    RECT window;
    GetWindowRect(&window);
    const RECT rect = button->GetRect();
    const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const HWND self = m_hWnd;
    // The menu drops from the button's lower corner on the reading side.
    TrackBarMenu({window.left + (rtl ? rect.right : rect.left), window.top + rect.bottom + 1}, rtl);
    if (!::IsWindow(self))
        return;
    if (CVaroCaptionButton* after = FindCaptionButton(VARO_HTMENU)) {
        after->pushed = FALSE;
        RedrawCaptionButton(after);
    }
}

void CVaroDockingControlBar::OnMouseMove(UINT flags, CPoint point)
{
    // Whether the button was still down when the mouse moved, not now: on
    // a busy program the release may already wait behind this move.
    const DWORD mode = GetDockMode();
    if ((mode & VARO_DOCK_MODE_IMMEDIATE) && !buttonCapture && !(flags & MK_LBUTTON)) {
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        captionDragging = FALSE;
    }
    if (captionDragging) {
        POINT cursor;
        GetCursorPos(&cursor);
        RECT window;
        GetWindowRect(&window);
        if (!dragBeganInside && PtInRect(&window, cursor))
            dragBeganInside = TRUE;
        const BOOL withinDragDistance = abs(cursor.x - dragStart.x) <= GetSystemMetrics(SM_CXDRAG) &&
                                        abs(cursor.y - dragStart.y) <= GetSystemMetrics(SM_CYDRAG);
        // In outline mode an outline follows and the pane floats where it is let go.
        if (DragsOutline()) {
            if (!withinDragDistance || !IsRectEmpty(&outlineRect))
                CVaroControlBar::OnMouseMove(flags, point);
            return;
        }
        OffsetFullSizeRect(cursor.x - dragStart.x, cursor.y - dragStart.y);
        if (withinDragDistance || !dragBeganInside)
            return;
        captionDragging = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        CVaroControlBar::LeaveDragMode();
        if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar())
            tabbed->GetTabWindow()->DetachTab(CVaroBaseTabWnd::DetachByMouse, tabbed->GetTabWindow()->GetActiveTab(), TRUE);
        else
            FloatBar(recentDockInfo.recentFloatingRect, 1, TRUE);
        return;
    }
    POINT screen = point;
    ClientToScreen(&screen);
    TrackCaptionButtons(screen);
}

void CVaroDockingControlBar::EnterDragMode(BOOL)
{
    // A drag handed over from a frame just docked: the cursor may be
    // anywhere, and the pane waits for it to come in.
    captionDragging = TRUE;
    dragBeganInside = FALSE;
    GetCursorPos(&dragStart);
    CVaroControlBar::EnterDragMode();
}

BOOL CVaroDockingControlBar::OnBeforeFloat(RECT&, int method)
{
    if (method == 1)
        captionDragging = FALSE;
    return TRUE;
}

void CVaroDockingControlBar::OnCancelMode()
{
    StopCaptionButtonsTracking();
    captionDragging = FALSE;
    CVaroControlBar::OnCancelMode();
}

void CVaroDockingControlBar::OnContextMenu(CWnd* window, CPoint point)
{
    if (captionDragging)
        return;
    if (buttonCapture)
        StopCaptionButtonsTracking();
    CVaroControlBar::OnContextMenu(window, point);
}

void CVaroDockingControlBar::OnRButtonDown(UINT, CPoint)
{
    SetFocus();
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
        popup->SendMessage(WM_CLOSE);
    Default();
}

BOOL CVaroDockingControlBar::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (captionToolTip && captionToolTip->m_hWnd)
            captionToolTip->RelayEvent(msg);
        break;
    default:
        break;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        if (captionDragging && DragsOutline()) {
            PostMessage(WM_CANCELMODE);
            return TRUE;
        }
        if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar(); tabbed && tabbed->IsCaptionDragging()) {
            tabbed->PostMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    return CVaroBaseControlBar::PreTranslateMessage(msg);
}

BOOL CVaroDockingControlBar::OnNeedTipText(UINT, NMHDR* header, LRESULT*)
{
    if (!captionToolTip || header->hwndFrom != captionToolTip->m_hWnd)
        return FALSE;
    // One buffer for every pane: the tooltip reads the text after the notification returns.
    static std::string text;
    switch (header->idFrom) {
    case 1:
        text = LibraryString(IDS_VARO_CLOSE_BAR);
        break;
    case 2:
        text = LibraryString(CVaroGlobalUtils::IsCtrlHeld() && CanAutoHideAll() ? IDS_VARO_AUTOHIDE_ALL : IDS_VARO_AUTO_HIDE);
        break;
    case 3:
        text = LibraryString(IDS_VARO_MENU_BAR_BUTTON);
        break;
    default:
        return FALSE;
    }
    reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = text.data();
    return TRUE;
}

LRESULT CVaroDockingControlBar::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    if (kinds & VARO_TOOLTIP_TYPE_DOCKBAR) {
        CreateCaptionToolTip();
        UpdateTooltipRects();
    }
    return 0;
}

void CVaroDockingControlBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
    const HWND focus = ::GetFocus();
    const BOOL nowFocused = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (nowFocused != focused) {
        focused = nowFocused;
        SendMessage(WM_NCPAINT);
    }
}

void CVaroDockingControlBar::OnSetFocus(CWnd*)
{
    Default();
    if (auto* multi = dynamic_cast<CVaroMultiMiniFrameWnd*>(GetParentMiniFrame()))
        multi->lastFocusedPane = m_hWnd;
}

LRESULT CVaroDockingControlBar::OnSetText(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (CVaroBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
        const int index = tabs ? tabs->GetTabFromHwnd(m_hWnd) : -1;
        char title[256] = {};
        GetWindowText(title, sizeof title);
        std::string label;
        if (index >= 0 && tabs->GetTabLabel(index, label) && label != title)
            tabs->SetTabLabel(index, title);
    } else if (GetParentMiniFrame()) {
        GetParentMiniFrame()->SetWindowPos(nullptr, 0, 0, 0, 0,
                                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                               SWP_FRAMECHANGED);
    } else if (autoHideMode && autoHideStrip) {
        autoHideStrip->Invalidate();
        AdjustDockingLayout();
    } else {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return result;
}

void CVaroDockingControlBar::OnSettingChange(UINT flags, LPCSTR section)
{
    CVaroBaseControlBar::OnSettingChange(flags, section);
    if (captionHeight > 0)
        ShowCaption(TRUE);
}

void CVaroDockingControlBar::OnClose()
{
    DestroyWindow();
}
