#include "panes/OutlookBarPane.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "commandbars/OutlookButton.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroOutlookBarPane, CVaroToolBar, 1)

BEGIN_MESSAGE_MAP(CVaroOutlookBarPane, CVaroToolBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Timers that repeat a scroll while a scroll button is held.
constexpr UINT_PTR scrollUpTimer = 1;
constexpr UINT_PTR scrollDownTimer = 2;
constexpr UINT scrollPeriod = 200;
// Distance of a scroll button from the pane's edges.
constexpr int scrollButtonInset = 5;

SIZE ScrollButtonSize()
{
    const SIZE glyph = CVaroMenuImages::Size();
    return {glyph.cx + 6, glyph.cy + 6};
}

} // namespace

CVaroOutlookBarPane::CVaroOutlookBarPane()
{
    locked = TRUE;
    sharedImages.SetTransparentColor(RGB(255, 0, 255));
}

BOOL CVaroOutlookBarPane::Create(CWnd* parent, DWORD style, UINT id, DWORD barControlStyle)
{
    if (!CVaroToolBar::Create(parent, style, id))
        return FALSE;
    controlBarStyle = barControlStyle;
    return TRUE;
}

int CVaroOutlookBarPane::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroToolBar::OnCreate(create) == -1)
        return -1;
    SetBarStyle(GetBarStyle() & ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const SIZE size = ScrollButtonSize();
    const struct
    {
        CVaroButton& button;
        int glyph;
    } made[] = {{scrollUpButton, CVaroMenuImages::ArrowUpLarge}, {scrollDownButton, CVaroMenuImages::ArrowDownLarge}};
    for (const auto& scroll : made) {
        if (!scroll.button.Create("", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, size.cx, size.cy), this, 0))
            return -1;
        scroll.button.SetStdImage(scroll.glyph);
    }
    return 0;
}

// --- Buttons ----------------------------------------------------------------------

BOOL CVaroOutlookBarPane::AddButton(int image, const char* caption, UINT command, int position)
{
    auto made = std::make_unique<CVaroOutlookButton>();
    made->id = command;
    made->text = caption ? caption : "";
    made->SetImage(image);
    made->textBelow = showTextLabels;
    std::unique_ptr<CVaroToolbarButton> button = std::move(made);
    InsertButton(button, position);
    AdjustLayout();
    return TRUE;
}

BOOL CVaroOutlookBarPane::AddButton(HICON icon, const char* caption, UINT command, int position, BOOL alpha)
{
    ICONINFO info = {};
    SIZE size = {};
    if (GetIconInfo(icon, &info)) {
        const BitmapHandle colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap = {};
        GetObject(colour ? colour.Get() : mask.Get(), sizeof bitmap, &bitmap);
        // A monochrome icon's mask holds the AND and XOR halves one above the other.
        size = {bitmap.bmWidth, colour ? bitmap.bmHeight : bitmap.bmHeight / 2};
    }
    // Every image of the shared strip has the strip's size: an icon of
    // another size is drawn to it, or it would shift the images after it.
    if (sharedImages.GetCount() == 0)
        sharedImages.SetImageSize(size);
    // The strip keeps an icon's own alpha channel and draws any other over its transparent colour.
    return AddButton(sharedImages.AddIcon(icon, alpha), caption, command, position);
}

std::unique_ptr<CVaroToolbarButton> CVaroOutlookBarPane::CreateDroppedButton(COleDataObject* data)
{
    std::unique_ptr<CVaroToolbarButton> dropped = CVaroToolBar::CreateDroppedButton(data);
    if (!dynamic_cast<CVaroOutlookButton*>(dropped.get()))
        return nullptr;
    return dropped;
}

DROPEFFECT CVaroOutlookBarPane::OnDragOver(COleDataObject* data, DWORD keyState, POINT point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    for (const auto& [button, step] : {std::pair{&scrollUpButton, &CVaroOutlookBarPane::StepUp},
                                       std::pair{&scrollDownButton, &CVaroOutlookBarPane::StepDown}}) {
        RECT rect;
        if (button->m_hWnd && button->IsWindowVisible() && (button->GetWindowRect(&rect), PtInRect(&rect, screen))) {
            (this->*step)();
            return DROPEFFECT_NONE;
        }
    }
    return CVaroToolBar::OnDragOver(data, keyState, point);
}

BOOL CVaroOutlookBarPane::EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu)
{
    CVaroToolBar::EnableContextMenuItems(button, menu);
    for (UINT item : {16910u, 16911u, 16913u, 16914u, 16915u, 16916u, 16917u})
        EnableMenuItem(menu, item, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

SIZE CVaroOutlookBarPane::CalcFixedLayout(BOOL, BOOL)
{
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    return {client.right, client.bottom};
}

// --- Layout -----------------------------------------------------------------------

int CVaroOutlookBarPane::ButtonHeight(int index) const
{
    const CVaroToolbarButton* button = GetButton(index);
    return button ? button->rect.bottom - button->rect.top : 0;
}

void CVaroOutlookBarPane::ShowScrollButton(CVaroButton& button, BOOL show, int x, int y, BOOL onTop)
{
    if (!button.m_hWnd)
        return;
    if (!show) {
        button.ShowWindow(SW_HIDE);
        return;
    }
    button.SetWindowPos(onTop ? &CWnd::wndTop : nullptr, x, y, 0, 0,
                        SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | (onTop ? 0 : SWP_NOZORDER));
}

void CVaroOutlookBarPane::AdjustLayout()
{
    // The pane fills the page area its navigation window gives it: its buttons
    // never change the frame's layout, so the frame is not laid out again (the
    // frame's layout moves the pane, whose resizing would lay the frame out
    // once more).
    AdjustLocations();
    if (m_hWnd)
        Invalidate();
}

void CVaroOutlookBarPane::AdjustLocations()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    const SIZE scrollSize = ScrollButtonSize();
    SIZE offered = {client.right - client.left - 2, sharedImages.GetImageSize().cy};
    if (AllowsExtraButtonBorder()) {
        const SIZE extra = GetVisualManager()->GetButtonExtraBorder();
        offered.cx += extra.cx;
        offered.cy += extra.cy;
    }
    const BOOL roomForScrollButtons = client.right - client.left >= scrollSize.cx + scrollButtonInset &&
                                      client.bottom - client.top >= scrollSize.cy + scrollButtonInset;
    ShowScrollButton(scrollUpButton, firstVisible >= 1 && roomForScrollButtons,
                     client.right - scrollButtonInset - scrollSize.cx, client.top + scrollButtonInset, FALSE);

    HDC dc = ::GetDC(m_hWnd);
    const HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular);
    int y = client.top + spacing - scrollOffset;
    const int columnWidth = client.right - client.left - 1;
    for (const auto& button : buttons) {
        button->showText = showTextLabels;
        button->textBelow = showTextLabels;
        SIZE size = button->CalculateSize(dc, offered, FALSE);
        size.cx = std::min<int>(size.cx, columnWidth);
        const int left = client.left + (columnWidth - size.cx) / 2;
        const RECT placed = {left, y, left + size.cx, y + size.cy};
        if (!EqualRect(&placed, &button->rect)) {
            button->rect = placed;
            button->OnMove();
        }
        y += size.cy + spacing;
    }
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    moreBelow = client.bottom < y;
    ShowScrollButton(scrollDownButton, moreBelow && roomForScrollButtons,
                     client.right - scrollButtonInset - scrollSize.cx,
                     client.bottom - scrollButtonInset - scrollSize.cy, TRUE);
    for (CVaroButton* scroll : {&scrollUpButton, &scrollDownButton})
        if (scroll->m_hWnd)
            scroll->RedrawWindow();
    hotIndex = -1;
    UpdateTooltips();
}

void CVaroOutlookBarPane::OnSize(UINT type, int cx, int cy)
{
    CVaroBaseToolBar::OnSize(type, cx, cy);
    if (layoutInProgress)
        AdjustLocations();
    else
        AdjustLayout();
    while (GetCount() > 0 && buttons.back()->rect.bottom < cy && scrollOffset > 0)
        if (!StepUp())
            break;
}

// --- Scrolling --------------------------------------------------------------------

BOOL CVaroOutlookBarPane::StepUp()
{
    if (scrollOffset <= 0 || firstVisible <= 0) {
        scrollOffset = firstVisible = 0;
        KillTimer(scrollUpTimer);
        return FALSE;
    }
    scrollOffset -= ButtonHeight(firstVisible - 1) + spacing;
    --firstVisible;
    if (firstVisible == 0)
        scrollOffset = 0;
    AdjustLocations();
    Invalidate();
    return TRUE;
}

BOOL CVaroOutlookBarPane::StepDown()
{
    if (!moreBelow || firstVisible + 1 >= GetCount()) {
        KillTimer(scrollDownTimer);
        return FALSE;
    }
    scrollOffset += ButtonHeight(firstVisible) + spacing;
    ++firstVisible;
    AdjustLocations();
    Invalidate();
    return TRUE;
}

void CVaroOutlookBarPane::ScrollUp()
{
    StepUp();
}

void CVaroOutlookBarPane::ScrollDown()
{
    StepDown();
}

void CVaroOutlookBarPane::ScrollPageUp()
{
    RECT client;
    GetClientRect(&client);
    const int step = spacing + ButtonHeight(firstVisible);
    for (int i = step > 0 ? client.bottom / step : 0; i > 0; --i)
        StepUp();
}

void CVaroOutlookBarPane::ScrollPageDown()
{
    RECT client;
    GetClientRect(&client);
    const int step = spacing + ButtonHeight(firstVisible);
    for (int i = step > 0 ? client.bottom / step : 0; i > 0; --i)
        StepDown();
}

BOOL CVaroOutlookBarPane::PreTranslateMessage(MSG* msg)
{
    const BOOL mouse = msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP;
    if (mouse) {
        for (CVaroButton* scroll : {&scrollUpButton, &scrollDownButton}) {
            if (!scroll->m_hWnd || msg->hwnd != scroll->m_hWnd)
                continue;
            if (msg->message == WM_LBUTTONUP) {
                KillTimer(scrollUpTimer);
                KillTimer(scrollDownTimer);
            } else if (msg->message == WM_LBUTTONDOWN) {
                const BOOL down = scroll == &scrollDownButton;
                SetTimer(down ? scrollDownTimer : scrollUpTimer, scrollPeriod, nullptr);
                if (pageScroll)
                    down ? ScrollPageDown() : ScrollPageUp();
                else
                    down ? ScrollDown() : ScrollUp();
            }
            return FALSE;
        }
    }
    return CVaroToolBar::PreTranslateMessage(msg);
}

void CVaroOutlookBarPane::OnTimer(UINT_PTR id)
{
    if (id == scrollUpTimer || id == scrollDownTimer) {
        CVaroButton& button = id == scrollUpTimer ? scrollUpButton : scrollDownButton;
        if (button.IsPressed())
            id == scrollUpTimer ? StepUp() : StepDown();
        return;
    }
    Default();
}

// --- Background and painting ------------------------------------------------------

void CVaroOutlookBarPane::SetBackColor(COLORREF color)
{
    background = color;
    if (m_hWnd)
        Invalidate();
}

void CVaroOutlookBarPane::LoadBackImage()
{
    backImage.Clear();
    if (backImageId == 0)
        return;
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(backImageId), IMAGE_BITMAP,
                                                   0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (!bitmap)
        return;
    BITMAP info = {};
    GetObject(bitmap, sizeof info, &info);
    backImage.SetImageSize({info.bmWidth, info.bmHeight});
    backImage.AddImage(bitmap);
    DeleteObject(bitmap);
}

void CVaroOutlookBarPane::SetBackImage(UINT bitmapId)
{
    if (bitmapId == backImageId)
        return;
    backImageId = bitmapId;
    LoadBackImage();
    backImageHighColor = uiGlobals.bitsPerPixel > 8;
    if (m_hWnd)
        Invalidate();
}

void CVaroOutlookBarPane::OnSysColorChange()
{
    background = static_cast<COLORREF>(-1);
    LoadBackImage();
    Invalidate();
}

void CVaroOutlookBarPane::FillWorkArea(HDC dc, RECT rect)
{
    if (backImage.GetCount() > 0) {
        const SIZE tile = backImage.GetImageSize();
        if (tile.cx > 0 && tile.cy > 0) {
            CVaroDrawState state;
            if (backImage.PrepareDraw(state)) {
                for (int y = rect.top; y < rect.bottom; y += tile.cy)
                    for (int x = rect.left; x < rect.right; x += tile.cx)
                        backImage.Draw(dc, x, y, 0);
                backImage.EndDraw(state);
                return;
            }
        }
    }
    BrushHandle brush(CreateSolidBrush(background == static_cast<COLORREF>(-1) ? uiGlobals.colorBarShadow : background));
    FillRect(dc, &rect, brush);
}

void CVaroOutlookBarPane::DoPaint(HDC paintDc)
{
    RECT client, clip;
    GetClientRect(&client);
    GetClipBox(paintDc, &clip);
    CVaroMemDC memory(paintDc, m_hWnd);
    const HDC dc = memory.GetDC();
    GetVisualManager()->OnFillBarBackground(dc, this, client, clip, FALSE);
    if (buttons.empty())
        return;
    ::SetTextColor(dc, uiGlobals.colorButtonText);
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(dc, uiGlobals.fontRegular);
    CVaroDrawState state;
    CVaroToolBarImages* images = sharedImages.GetCount() > 0 && sharedImages.PrepareDraw(state) ? &sharedImages : nullptr;
    const BOOL customizing = IsCustomizeMode() && !locked;
    for (int i = 0; i < GetCount(); ++i) {
        CVaroToolbarButton* button = buttons[i].get();
        RECT overlap;
        if (!IntersectRect(&overlap, &button->rect, &client))
            continue;
        const BOOL highlighted = !customizing && (i == pressedIndex || (pressedIndex < 0 && i == hotIndex));
        button->OnDraw(dc, button->rect, images, FALSE, customizing, highlighted, TRUE, TRUE);
    }
    if (images)
        images->EndDraw(state);
    SelectObject(dc, oldFont);
}
