// The bitmap look: docking pane captions, menu item dividers, tabs and the
// buttons beside the tabs.
#include "commandbars/Button.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

bool IsShapedTabWnd(const CVaroBaseTabWnd* tabWnd)
{
    return tabWnd->IsSlantedTab() || tabWnd->IsLeafStyle();
}

} // namespace

COLORREF CVaroVisualManager2007::OnDrawControlBarCaption(HDC dc, CVaroBaseControlBar* bar, BOOL active, RECT caption,
                                                         RECT buttons)
{
    if (!CanDrawImage() || !bar || bar->dialogParent)
        return CVaroVisualManager2003::OnDrawControlBarCaption(dc, bar, active, caption, buttons);
    PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorBarFace));
    {
        SelectedObject selected(dc, pen);
        MoveToEx(dc, caption.left, caption.bottom + 2, nullptr);
        LineTo(dc, caption.left, caption.top);
        MoveToEx(dc, caption.left + 1, caption.top, nullptr);
        LineTo(dc, caption.right - 1, caption.top);
        MoveToEx(dc, caption.right - 1, caption.top + 1, nullptr);
        LineTo(dc, caption.right - 1, caption.bottom + 2);
    }
    const RECT fill{caption.left + 1, caption.top + 1, caption.right - 1, caption.bottom + 2};
    FillRect(dc, &fill, active ? uiGlobals.brushActiveCaption : uiGlobals.brushInactiveCaption);
    return active ? uiGlobals.colorCaptionText : uiGlobals.colorInactiveCaptionText;
}

void CVaroVisualManager2007::OnDrawMenuItemDivider(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL shortLine)
{
    if (!CanDrawImage() || !m_ctrlMenuButtonBorder.IsLoaded()) {
        CVaroVisualManager::OnDrawMenuItemDivider(dc, item, rect, shortLine);
        return;
    }
    RECT divider{rect.left - 1, rect.top + 1, rect.left + 1, rect.bottom - 1};
    if (shortLine) {
        m_ctrlMenuButtonBorder.Draw(dc, divider, 0);
        return;
    }
    divider = {divider.left, divider.top + 3, divider.left + 1, divider.bottom - 3};
    FillSolidRect(dc, divider, uiGlobals.colorButtonShadow);
}

void CVaroVisualManager2007::OnDrawTab(HDC dc, RECT tab, int index, BOOL active, CVaroBaseTabWnd* tabWnd)
{
    if (!CanDrawImage() || IsShapedTabWnd(tabWnd) || tabWnd->HasColoredTabs()) {
        CVaroVisualManager2003::OnDrawTab(dc, tab, index, active, tabWnd);
        return;
    }
    const BOOL hot = index == tabWnd->GetHighlightedTab();
    const BOOL flipped = tabWnd->GetLocation() == CVaroBaseTabWnd::LocationBottom;
    COLORREF text = tabWnd->GetTabTextColor(index);
    RECT drawn = tab;
    if (tabWnd->IsFlatTab()) {
        const int state = active || hot ? 2 : 1;
        const int l = tab.left, t = tab.top, r = tab.right, b = tab.bottom, h = b - t;
        const POINT points[4] = {flipped ? POINT{l, b + 2} : POINT{l, b + 1}, {l, t},
                                 flipped ? POINT{r + 1, t} : POINT{r - h + 1, t},
                                 flipped ? POINT{r - h, b + 2} : POINT{r + 1, b + 1}};
        SavedDcState saved(dc);
        RegionHandle clip(CreatePolygonRgn(points, 4, WINDING));
        ExtSelectClipRgn(dc, clip, RGN_AND);
        drawn = {l, flipped ? t + 1 : t, r, flipped ? b + 1 : b};
        m_ctrlTabFlat[flipped ? 1 : 0].Draw(dc, drawn, state);
        if (flipped) {
            look::PenLine(dc, m_penTabFlatOuter[active ? 1 : 0], r + 1, t, r - h, b + 1);
            look::PenLine(dc, m_penTabFlatInner[active ? 1 : 0], r - 1, t + 1, r - h, b);
        } else {
            look::PenLine(dc, m_penTabFlatOuter[active ? 1 : 0], r - h, t, r, b);
            look::PenLine(dc, m_penTabFlatInner[active ? 1 : 0], r - h, t + 1, r - 1, b);
        }
        text = uiGlobals.colorBarText;
    } else {
        if (text == none)
            text = active ? m_clrMenuBarTextHighlighted : m_clrMenuBarTextNormal;
        m_ctrlTab3D[flipped ? 1 : 0].Draw(dc, tab, (active ? 3 : 0) + (hot ? 1 : 0));
        if (tabWnd->colors2003)
            text = uiGlobals.colorButtonText;
    }
    OnDrawTabContent(dc, drawn, index, active, tabWnd, text);
}

void CVaroVisualManager2007::OnEraseTabsButton(HDC dc, RECT rect, CVaroButton* button, CVaroBaseTabWnd* tabWnd)
{
    if (!CanDrawImage() || !tabWnd->IsKindOf(RUNTIME_CLASS(CVaroTabWnd)) || tabWnd->colors2003 ||
        tabWnd->IsFlatTab() || IsShapedTabWnd(tabWnd) || tabWnd->HasColoredTabs() || !button->highlighted) {
        CVaroVisualManager2003::OnEraseTabsButton(dc, rect, button, tabWnd);
        return;
    }
    EraseTabsAreaBehind(dc, rect, button, tabWnd);
    m_ctrlToolBarButton.Draw(dc, rect, button->pushed ? 2 : 1);
}
