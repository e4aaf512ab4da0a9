// What a popup menu does when its items do not fit: scroll arrows that scroll
// one row every 80 ms while the mouse rests on them, a scroll bar in list
// mode, the mouse wheel, and keeping the highlighted item in view.
#include <algorithm>

#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

namespace {

constexpr UINT scrollPeriod = 80;
constexpr UINT scrollBarId = 1;

} // namespace

RECT CVaroPopupMenu::ItemsArea() const
{
    RECT area;
    GetClientRect(&area);
    if (!CVaroToolBar::IsCustomizeMode()) {
        area.left += MenuLeft();
        area.right -= shadowDepth - MenuLeft();
        area.bottom -= shadowDepth;
    }
    const int border = GetBorderSize();
    InflateRect(&area, -border, -border);
    if (logoSize > 0) {
        switch (logoLocation) {
        case LogoLeft: area.left += logoSize; break;
        case LogoRight: area.right -= logoSize; break;
        case LogoTop: area.top += logoSize; break;
        default: area.bottom -= logoSize; break;
        }
    }
    if (HasTearOffCaption())
        area.top += tearOffCaptionHeight;
    if (resizable)
        (gripperAtTop ? area.top : area.bottom) += (gripperAtTop ? 1 : -1) * GripperHeight(minResizeWidth);
    return area;
}

BOOL CVaroPopupMenu::IsScrollUpAvailable() const
{
    return GetMenuBar()->firstVisibleRow > 0;
}

BOOL CVaroPopupMenu::IsScrollDownAvailable() const
{
    const int count = GetMenuBar()->GetCount();
    if (count == 0)
        return FALSE;
    RECT last;
    GetMenuBar()->GetItemRect(count - 1, last);
    return GetMenuBar()->GetRowHeight() + visibleItemsHeight < last.bottom;
}

BOOL CVaroPopupMenu::AdjustScrollButtons(BOOL force)
{
    if (!m_hWnd || !GetMenuBar()->m_hWnd)
        return FALSE;
    const RECT oldUp = scrollUpRect, oldDown = scrollDownRect;
    scrollUpRect = scrollDownRect = {};
    RECT items = ItemsArea();
    if (scrollable) {
        if (listMode) {
            items.right -= GetSystemMetrics(SM_CXVSCROLL);
        } else {
            const int border = GetBorderSize();
            if (IsScrollUpAvailable()) {
                scrollUpRect = {items.left, items.top + border, items.right, items.top + border + scrollArrowHeight};
                items.top = scrollUpRect.bottom;
            }
            if (IsScrollDownAvailable()) {
                scrollDownRect = {items.left, items.bottom - scrollArrowHeight, items.right, items.bottom};
                items.bottom -= border + scrollArrowHeight;
            }
        }
    } else if (!animationDone) {
        GetMenuBar()->SetWindowPos(nullptr, items.left, items.top, items.right - items.left, items.bottom - items.top,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        KillTimer(scrollTimer);
        scrollDirection = 0;
    }
    const BOOL changed = !EqualRect(&oldUp, &scrollUpRect) || !EqualRect(&oldDown, &scrollDownRect);
    if (!force && !changed) {
        GetMenuBar()->AdjustLayout();
    } else {
        GetMenuBar()->SetWindowPos(nullptr, items.left, items.top, items.right - items.left, items.bottom - items.top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        visibleItemsHeight = items.bottom - items.top;
    }
    if (changed) {
        for (const RECT arrow : {oldUp, oldDown, scrollUpRect, scrollDownRect})
            if (!IsRectEmpty(&arrow))
                InvalidateRect(&arrow);
        UpdateWindow();
    }
    return changed;
}

void CVaroPopupMenu::SetupScrollBar()
{
    if (!scrollable || !listMode || !m_hWnd)
        return;
    const RECT items = ItemsArea();
    const RECT strip = {items.right - GetSystemMetrics(SM_CXVSCROLL), items.top, items.right, items.bottom};
    if (!scrollBar.m_hWnd) {
        if (!scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, strip, this, scrollBarId))
            return;
    } else {
        scrollBar.SetWindowPos(nullptr, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SCROLLINFO info = {sizeof info, SIF_ALL};
    const int rowHeight = GetMenuBar()->GetRowHeight();
    const int count = GetMenuBar()->GetCount();
    GetMenuBar()->rowsPerPage = 0;
    if (count > 0 && rowHeight >= 1) {
        info.nPage = 1;
        info.nMax = (rowHeight * count - visibleItemsHeight) / rowHeight + 1;
        // A list sized while scrolled keeps its place (the range clamps it).
        info.nPos = GetMenuBar()->firstVisibleRow;
        GetMenuBar()->rowsPerPage = visibleItemsHeight / rowHeight;
    }
    scrollBar.SetScrollInfo(&info, TRUE);
    scrollBar.EnableScrollBar(info.nMax < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

void CVaroPopupMenu::DrawScrollArrows(HDC dc)
{
    struct Arrow
    {
        const RECT& rect;
        BOOL available;
        int glyph;
        int direction;
    };
    for (const Arrow& arrow : {Arrow{scrollUpRect, IsScrollUpAvailable(), CVaroMenuImages::ArrowUp, -1},
                               Arrow{scrollDownRect, IsScrollDownAvailable(), CVaroMenuImages::ArrowDown, 1}}) {
        if (IsRectEmpty(&arrow.rect) || !arrow.available)
            continue;
        RECT fill = arrow.rect;
        fill.top -= 2;
        FillRect(dc, &fill, uiGlobals.brushBarFace.Get());
        CVaroMenuImages::DrawCentered(dc, arrow.glyph, arrow.rect);
        if (scrollDirection == arrow.direction) {
            const RECT& r = arrow.rect;
            HBRUSH light = uiGlobals.sysBrushButtonHighlight, shadow = uiGlobals.sysBrushButtonShadow;
            const RECT top = {r.left, r.top, r.right, r.top + 1}, left = {r.left, r.top, r.left + 1, r.bottom};
            const RECT bottom = {r.left, r.bottom - 1, r.right, r.bottom}, right = {r.right - 1, r.top, r.right, r.bottom};
            FillRect(dc, &top, light);
            FillRect(dc, &left, light);
            FillRect(dc, &bottom, shadow);
            FillRect(dc, &right, shadow);
        }
    }
}

void CVaroPopupMenu::OnMouseMove(UINT, CPoint point)
{
    if (tearOffPressed) {
        if (!PtInRect(&tearOffRect, point)) {
            ReleaseCapture();
            tearOffPressed = FALSE;
            POINT screen = point;
            ClientToScreen(&screen);
            TearOff(screen);
        }
        return;
    }
    Default();
    if (!scrollable || scrollDirection != 0)
        return;
    if (PtInRect(&scrollUpRect, point) && IsScrollUpAvailable()) {
        scrollDirection = -1;
        InvalidateRect(&scrollUpRect);
    } else if (PtInRect(&scrollDownRect, point) && IsScrollDownAvailable()) {
        scrollDirection = 1;
        InvalidateRect(&scrollDownRect);
    }
    if (scrollDirection != 0)
        SetTimer(scrollTimer, scrollPeriod);
}

void CVaroPopupMenu::OnScrollTimer()
{
    int open = -1;
    if (CVaroToolbarMenuButton* item = GetMenuBar()->GetDroppedDownMenuButton(open))
        item->OnCancelMode();
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (scrollDirection == -1 && PtInRect(&scrollUpRect, cursor) && IsScrollUpAvailable()) {
        GetMenuBar()->SetScrollOffset(GetMenuBar()->firstVisibleRow - 1);
        AdjustScrollButtons(FALSE);
    } else if (scrollDirection == 1 && PtInRect(&scrollDownRect, cursor) && IsScrollDownAvailable()) {
        GetMenuBar()->SetScrollOffset(GetMenuBar()->firstVisibleRow + 1);
        AdjustScrollButtons(FALSE);
    } else {
        KillTimer(scrollTimer);
        scrollDirection = 0;
        InvalidateRect(&scrollUpRect);
        InvalidateRect(&scrollDownRect);
    }
}

void CVaroPopupMenu::ScrollBy(UINT code, int position)
{
    const int current = GetMenuBar()->firstVisibleRow;
    SCROLLINFO info = {sizeof info, SIF_ALL};
    if (scrollBar.m_hWnd)
        scrollBar.GetScrollInfo(&info);
    else
        // Without a scroll bar the arrows bound the scrolling.
        info.nMax = current + (IsScrollDownAvailable() ? 1 : 0);
    int wanted;
    switch (code) {
    case SB_LINEUP: wanted = current - 1; break;
    case SB_LINEDOWN: wanted = current + 1; break;
    case SB_PAGEUP: wanted = current - static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: wanted = current + static_cast<int>(info.nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: wanted = position; break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = info.nMax; break;
    default: return;
    }
    wanted = std::clamp(wanted, 0, std::max(info.nMax, 0));
    if (wanted == current)
        return;
    GetMenuBar()->SetScrollOffset(wanted);
    GetMenuBar()->AdjustLayout();
    if (scrollBar.m_hWnd)
        scrollBar.SetScrollPos(wanted);
    AdjustScrollButtons(FALSE);
}

void CVaroPopupMenu::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar && scrollBar.m_hWnd && bar->m_hWnd == scrollBar.m_hWnd)
        ScrollBy(code, static_cast<int>(position));
    else
        Default();
}

BOOL CVaroPopupMenu::OnMouseWheel(UINT, short delta, CPoint)
{
    if (this != activePopup || !scrollable)
        return TRUE;
    for (int steps = std::abs(delta) / WHEEL_DELTA; steps > 0; --steps)
        ScrollBy(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return TRUE;
}

void CVaroPopupMenu::OnSize(UINT, int, int)
{
    Default();
    if (!GetMenuBar()->m_hWnd)
        return;
    AdjustScrollButtons(TRUE);
    SetupScrollBar();
    if (const RECT logo = LogoRect(); !IsRectEmpty(&logo))
        RedrawWindow(&logo, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroPopupMenu::ScrollToHotItem()
{
    CVaroToolbarButton* hot = GetMenuBar()->GetHotButton();
    const int rowHeight = GetMenuBar()->GetRowHeight();
    if (!scrollable || !hot || rowHeight < 1)
        return;
    RECT client;
    GetMenuBar()->GetClientRect(&client);
    int row = GetMenuBar()->firstVisibleRow;
    if (hot->rect.top < client.top)
        row -= (client.top - hot->rect.top) / rowHeight + 1;
    else if (hot->rect.bottom > client.bottom)
        row += (hot->rect.bottom - client.bottom) / rowHeight + 1;
    else
        return;
    RECT window;
    GetWindowRect(&window);
    const int last = GetMenuBar()->GetCount() - (window.bottom - window.top) / rowHeight + 1;
    GetMenuBar()->SetScrollOffset(std::clamp(row, 0, std::max(last, 0)));
    AdjustScrollButtons(FALSE);
    if (scrollBar.m_hWnd)
        scrollBar.SetScrollPos(GetMenuBar()->firstVisibleRow);
}
