// Where a popup menu appears and how big it is: on the monitor that holds
// its point, beside its parent menu or under its button, flipped to the other
// side or above when there is no room, never beyond the work area.
#include <algorithm>

#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

namespace {

// A captioned popup is this much higher than its caption and borders.
constexpr int captionExtra = 5;

} // namespace

RECT CVaroPopupMenu::WorkAreaAt(POINT point)
{
    RECT work = {};
    MONITORINFO info = {sizeof info};
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoA(monitor, &info))
        work = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT CVaroPopupMenu::MapRect(const CWnd* from, const CWnd* to, RECT rect)
{
    ::MapWindowPoints(from ? from->m_hWnd : nullptr, to ? to->m_hWnd : nullptr, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    return rect;
}

RECT CVaroPopupMenu::ParentItemRectOnScreen() const
{
    if (!parentButton || !parentButton->parentBar || !parentButton->parentBar->m_hWnd)
        return {};
    return MapRect(parentButton->parentBar, nullptr, parentButton->rect);
}

void CVaroPopupMenu::RecalcLayout()
{
    if (!m_hWnd || !GetMenuBar()->m_hWnd)
        return;
    const BOOL tearOffCaption = HasTearOffCaption();
    const RECT work = WorkAreaAt(position);
    const int border = GetBorderSize();
    const int gripperHeight = resizable ? GripperHeight(minResizeWidth) : 0;
    if (resizing) {
        draggedSize.cx = std::min<int>(draggedSize.cx, work.right - 2 * border - position.x);
        draggedSize.cy = std::min<int>(draggedSize.cy, work.bottom - gripperHeight - 2 * border - position.y);
    }
    int x = std::clamp<int>(position.x, work.left, work.right);
    int y = position.y;
    if (!parentButton)
        y = std::clamp<int>(y, work.top, work.bottom);
    SIZE size = draggedSize;
    if (!resizing) {
        const SIZE items = GetMenuBar()->CalcSize(TRUE);
        size = {items.cx + 2 * border, items.cy + 2 * border};
        (logoLocation == LogoLeft || logoLocation == LogoRight ? size.cx : size.cy) += std::max(logoSize, 0);
    }
    tearOffRect = {};
    if (customizationPage) {
        size.cy += GetSystemMetrics(SM_CYSMCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER) + captionExtra;
    } else if (tearOffCaption) {
        tearOffRect = {MenuLeft() + border, border, MenuLeft() + size.cx - border, border + tearOffCaptionHeight};
        size.cy += tearOffCaptionHeight;
        CreateTearOffTip();
    }
    const int rowHeight = GetMenuBar()->GetRowHeight();
    if (maxHeight > 0 && size.cy > maxHeight && !resizing) {
        size.cy = maxHeight - (maxHeight - 2 * border) % std::max(rowHeight, 1) + 2;
        scrollable = TRUE;
    }
    size.cy += gripperHeight;
    const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (rightToLeft || rightAlign)
        x -= size.cx;
    CVaroPopupMenu* parentPopup = GetParentPopupMenu();
    auto* menuBarParent = parentButton ? dynamic_cast<CVaroMenuBar*>(parentButton->parentBar) : nullptr;
    if (menuBarParent)
        PlaceBesideFloatingItem(menuBarParent->GetFloatPopupDirection(parentButton), size, work, x, y);
    AlignWithParentItem(size, x, y);

    // No room at the right (at the left for a mirrored popup): a sub-menu
    // opens at its parent's other side, anything else moves inside the work area.
    if (rightToLeft ? x < work.left : x + size.cx > work.right) {
        if (parentPopup) {
            RECT parentWindow;
            parentPopup->GetWindowRect(&parentWindow);
            x = rightToLeft ? parentWindow.right : parentWindow.left - size.cx;
            dropDirection = rightToLeft ? 3 : 4;
        } else if (menuBarParent && !menuBarParent->IsHorizontal()) {
            const RECT item = ParentItemRectOnScreen();
            x = rightToLeft ? item.right : item.left - size.cx;
            dropDirection = 4;
        } else {
            x = rightToLeft ? work.left + 1 : work.right - size.cx - 1;
            dropDirection = 0;
        }
        if (x < work.left || x + size.cx > work.right) {
            x = x < work.left ? work.left : work.right - size.cx;
            dropDirection = 0;
        }
        animateFromLeft = FALSE;
    }

    // No room below: above the parent item when there is room there, else
    // on the larger side, cut to the work area.
    if (y + size.cy > work.bottom) {
        gripperAtTop = TRUE;
        animateDown = FALSE;
        const RECT item = ParentItemRectOnScreen();
        if (parentButton && dropDirection != 3 && dropDirection != 4) {
            // Above the item when that stays below the top of the screen.
            if (item.top - size.cy >= 0) {
                y = item.top - size.cy;
                dropDirection = menuBarParent && menuBarParent->IsHorizontal() ? 2 : 0;
            } else if (work.bottom - item.top < item.top - work.top) {
                y = work.top;
                size.cy = item.top - work.top;
                scrollable = TRUE;
            } else {
                size.cy = work.bottom - y;
                scrollable = TRUE;
                animateDown = TRUE;
            }
        } else if (alignedWithParentItem) {
            y = item.bottom - size.cy - 1;
        } else {
            y -= size.cy;
            if (parentPopup)
                y += rowHeight + 2 * border;
        }
        if (y < work.top) {
            y = work.top;
            dropDirection = 0;
        }
        if (y + size.cy > work.bottom) {
            size.cy = work.bottom - y;
            scrollable = TRUE;
        }
    }
    // Still above the work area (a floating menu bar's item opening upwards):
    // below the item that opened it, or at the top when that leaves no room.
    if (y < work.top) {
        if (parentButton && !parentPopup && parentButton->parentBar && parentButton->parentBar->m_hWnd) {
            y = ParentItemRectOnScreen().bottom;
            dropDirection = menuBarParent && menuBarParent->IsHorizontal() ? 1 : 0;
        } else {
            y = work.top;
        }
        if (y + size.cy > work.bottom) {
            y = work.top;
            if (size.cy > work.bottom - work.top) {
                size.cy = work.bottom - work.top;
                scrollable = TRUE;
            }
            dropDirection = 0;
        }
    }

    if (scrollable && listMode && !resizing)
        size.cx += GetSystemMetrics(SM_CXVSCROLL);
    if (tearOffCaption) {
        tearOffRect.right = MenuLeft() + size.cx - border;
        // A gripper at the top lies above the caption, at the menu's edge.
        if (resizable && gripperAtTop)
            OffsetRect(&tearOffRect, 0, gripperHeight);
        // The tip was made before the caption found its final place.
        if (tearOffTip.m_hWnd)
            tearOffTip.SetToolRect(this, 1, &tearOffRect);
    }
    gripperRect = {};
    if (resizable) {
        const int top = gripperAtTop ? border : size.cy - border - gripperHeight;
        gripperRect = {MenuLeft() + border, top, MenuLeft() + size.cx - border, top + gripperHeight};
    }

    finalSize = size;
    position = {x, y};
    const int shadow = CVaroToolBar::IsCustomizeMode() ? 0 : shadowDepth;
    // The user may have moved a captioned popup: it stays where it is.
    const UINT keepPlace = customizationPage ? SWP_NOMOVE : 0;
    SetWindowPos(nullptr, x, y, size.cx + shadow, size.cy + shadow, SWP_NOZORDER | SWP_NOACTIVATE | keepPlace);
    RepaintParentButtonUnderShadow();
    AdjustScrollButtons(TRUE);
    SetupScrollBar();
    GetMenuBar()->AdjustLocations();
    if (scrollable && listMode && !resizing)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVaroPopupMenu::PlaceBesideFloatingItem(int direction, SIZE size, const RECT& work, int& x, int& y)
{
    if (direction < 2)
        return;
    const RECT item = ParentItemRectOnScreen();
    if (direction == 2) {
        y = item.top - size.cy;
    } else {
        // A row's first item opens its menu at the row's start, its last at
        // the row's end; both sides are swapped in a mirrored bar.
        y = item.top;
        const BOOL towardsLeft = (direction == 4) != (rightToLeft != FALSE);
        x = towardsLeft ? item.left - size.cx : item.right;
        if (direction == 4 && (x < work.left || x + size.cx > work.right)) {
            x = x < work.left ? work.left : work.right - size.cx;
            direction = 0;
        }
    }
    dropDirection = direction;
}

void CVaroPopupMenu::AlignWithParentItem(SIZE size, int& x, int& y)
{
    alignedWithParentItem = FALSE;
    CVaroPopupMenu* parentPopup = GetParentPopupMenu();
    if (!parentPopup || !parentButton->extraArrow || !GetVisualManager()->IsMenuConnectedToParentButton())
        return;
    // The parent's item is drawn joined to this popup from now on.
    if (!(parentPopup->GetExStyle() & WS_EX_LAYOUTRTL))
        parentPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!parentPopup->quickMode || quickMode)
        return;
    alignedWithParentItem = TRUE;
    const RECT item = ParentItemRectOnScreen();
    y = item.top;
    x = dropDirection == 4 ? item.left - size.cx : item.right;
}

void CVaroPopupMenu::CreateTearOffTip()
{
    if (tearOffTip.m_hWnd || CVaroToolBar::IsCustomizeMode() || !tearOffTip.Create(this))
        return;
    tearOffTip.Activate(TRUE);
    if (uiGlobals.tooltipMaxWidth != -1)
        tearOffTip.SetMaxTipWidth(uiGlobals.tooltipMaxWidth);
    tearOffTip.AddTool(this, IDS_VARO_TEAR_OFF_TIP, &tearOffRect, 1);
}
