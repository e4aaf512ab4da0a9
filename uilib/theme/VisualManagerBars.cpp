// The default look: bars, toolbar buttons, popup menus and the customisation lists.

#include <windows.h>
#include <commctrl.h>

#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/ReBar.h"
#include "panes/OutlookBarPane.h"
#include "panes/Panes.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

namespace {

struct EdgeColors
{
    COLORREF light, dark;
};

EdgeColors BarEdges(const CVaroBaseControlBar* bar)
{
    if (bar && bar->buttonColors)
        return {uiGlobals.colorButtonHighlight, uiGlobals.colorButtonShadow};
    return {uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow};
}

// The bar is a rebar, or lies in the window of one.
bool IsOnRebar(CVaroBaseControlBar* bar)
{
    if (bar->IsKindOf(RUNTIME_CLASS(CVaroReBar)))
        return true;
    char className[64] = {};
    HWND parent = bar->m_hWnd ? GetParent(bar->m_hWnd) : nullptr;
    return parent && GetClassNameA(parent, className, sizeof className) && lstrcmpiA(className, REBARCLASSNAMEA) == 0;
}

} // namespace

void CVaroVisualManager::OnFillBarBackground(HDC dc, CVaroBaseControlBar* bar, RECT client, RECT clip, BOOL)
{
    if (IsOnRebar(bar)) {
        FillRebarPaneWinXP(dc, bar, client);
        return;
    }
    if (auto* page = DYNAMIC_DOWNCAST(CVaroOutlookBarPane, bar)) {
        page->FillWorkArea(dc, client);
        return;
    }
    if (auto* captionBar = DYNAMIC_DOWNCAST(CVaroCaptionBar, bar)) {
        FillSolidRect(dc, clip, captionBar->background == (COLORREF)-1 ? uiGlobals.colorBarShadow : captionBar->background);
        return;
    }
    if (auto* menuBar = DYNAMIC_DOWNCAST(CVaroPopupMenuBar, bar); menuBar && menuBar->paletteMode) {
        FillRect(dc, &clip, uiGlobals.brushWindow);
        return;
    }
    const RECT area = RectIsEmpty(clip) ? client : clip;
    FillRect(dc, &area, bar->buttonColors ? uiGlobals.brushButtonFace : uiGlobals.brushBarFace);
}

void CVaroVisualManager::OnDrawBarBorder(HDC dc, CVaroBaseControlBar* bar, RECT& rect)
{
    const DWORD style = bar->GetBarStyle();
    if (bar->IsFloating() || !(style & VARO_CBRS_BORDER_ANY))
        return;
    const EdgeColors edges = BarEdges(bar);
    const COLORREF oldBack = GetBkColor(dc);
    const int width = RectWidth(rect), height = RectHeight(rect);
    const int x = rect.left, y = rect.top;
    if (style & VARO_CBRS_BORDER_LEFT)
        FillSolidRect(dc, x, y, 1, height - 1, edges.light);
    if (style & VARO_CBRS_BORDER_TOP)
        FillSolidRect(dc, x, y, width - 1, 1, edges.light);
    if (style & VARO_CBRS_BORDER_RIGHT)
        FillSolidRect(dc, rect.right - 1, y, 1, height, edges.dark);
    if (style & VARO_CBRS_BORDER_BOTTOM)
        FillSolidRect(dc, x, rect.bottom - 1, width - 1, 1, edges.dark);
    if (!bar->CanFloat()) {
        FillSolidRect(dc, x, y, width, 1, edges.dark);
        FillSolidRect(dc, x, y + 1, width, 1, edges.light);
    }
    if (style & VARO_CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & VARO_CBRS_BORDER_TOP)
        ++rect.top;
    if (style & VARO_CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & VARO_CBRS_BORDER_BOTTOM)
        --rect.bottom;
    SetBkColor(dc, oldBack);
}

void CVaroVisualManager::OnDrawBarGripper(HDC dc, RECT gripper, BOOL horizontal, CVaroBaseControlBar* bar)
{
    const EdgeColors edges = BarEdges(bar);
    const int k = m_look2000 ? 0 : 1;
    const int bars = m_look2000 ? 1 : 2;
    if (horizontal) {
        gripper.top += 3 - k;
        gripper.bottom -= 3 - k;
        int left = (gripper.left + gripper.right) / 2 - k - 1;
        for (int i = 0; i < bars; ++i, left += 4) {
            const RECT grip = {left, gripper.top, left + 3, gripper.bottom};
            Draw3dRect(dc, grip, edges.light, edges.dark);
            if (k == 1)
                SetPixel(dc, grip.left, grip.bottom - 1, edges.light);
        }
    } else {
        gripper.top += k;
        gripper.left += 3 - k;
        gripper.right -= 3 - k;
        int top = (gripper.top + gripper.bottom) / 2 - k - 1;
        for (int i = 0; i < bars; ++i, top += 4) {
            const RECT grip = {gripper.left, top, gripper.right, top + 3};
            Draw3dRect(dc, grip, edges.light, edges.dark);
            if (k == 1)
                SetPixel(dc, grip.right - 1, grip.top, edges.light);
        }
    }
}

void CVaroVisualManager::OnDrawSeparator(HDC dc, CVaroBaseControlBar* bar, RECT rect, BOOL horizontal)
{
    const EdgeColors edges = BarEdges(bar);
    RECT line = rect;
    if (horizontal) {
        line.left = rect.left + RectWidth(rect) / 2 - 1;
        line.right = line.left + 2;
    } else {
        line.top = rect.top + RectHeight(rect) / 2 - 1;
        line.bottom = line.top + 2;
    }
    Draw3dRect(dc, line, edges.dark, edges.light);
}

void CVaroVisualManager::OnFillButtonInterior(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    if (button->IsKindOf(RUNTIME_CLASS(CVaroShowAllButton))) {
        if (state == ButtonsIsHighlighted) {
            CVaroDrawManager draw(dc);
            draw.HighlightRect(rect);
        }
        return;
    }
    auto* menuButton = DYNAMIC_DOWNCAST(CVaroToolbarMenuButton, button);
    const bool menuItem = menuButton && menuButton->parentBar && menuButton->parentBar->IsKindOf(RUNTIME_CLASS(CVaroPopupMenuBar));
    if (!m_ditheredCheckedButtons && !menuItem)
        return;
    if (button->IsKindOf(RUNTIME_CLASS(CVaroOutlookButton)) || CVaroToolBar::IsCustomizeMode() ||
        state == ButtonsIsHighlighted)
        return;
    if (button->style & (VARO_TBBS_CHECKED | VARO_TBBS_INDETERMINATE)) {
        RECT inner = Inflated(rect, -2 * GetSystemMetrics(SM_CXBORDER), -2 * GetSystemMetrics(SM_CYBORDER));
        FillRect(dc, &inner, uiGlobals.brushLight);
    }
}

void CVaroVisualManager::OnDrawButtonBorder(HDC dc, CVaroToolbarButton* button, RECT rect, VaroButtonState state)
{
    const COLORREF dark =
        button->IsKindOf(RUNTIME_CLASS(CVaroOutlookButton)) ? uiGlobals.colorBarDarkShadow : uiGlobals.colorBarShadow;
    if (state == ButtonsIsPressed)
        Draw3dRect(dc, rect, dark, uiGlobals.colorBarHighlight);
    else if (state == ButtonsIsHighlighted)
        Draw3dRect(dc, rect, uiGlobals.colorBarHighlight, dark);
}

void CVaroVisualManager::OnDrawDropDownButtonSeparator(HDC dc, CVaroToolbarButton* button, RECT rect,
                                                       VaroButtonState state, BOOL)
{
    if (m_menuFlatLook && button->IsDroppedDown())
        return;
    OnDrawButtonBorder(dc, button, rect, state);
}

COLORREF CVaroVisualManager::GetToolbarButtonTextColor(CVaroToolbarButton* button, VaroButtonState state)
{
    const bool disabled = CVaroToolBar::IsCustomizeMode() ? !button->IsEditable() : (button->style & VARO_TBBS_DISABLED) != 0;
    if (button->IsKindOf(RUNTIME_CLASS(CVaroOutlookButton))) {
        if (uiGlobals.IsHighContrastMode())
            return disabled ? uiGlobals.colorGrayText : uiGlobals.colorWindowText;
        return disabled ? uiGlobals.colorButtonFace : uiGlobals.colorWindow;
    }
    if (disabled)
        return uiGlobals.colorGrayText;
    return state == ButtonsIsHighlighted ? CVaroToolBar::GetTextColor() : uiGlobals.colorBarText;
}

void CVaroVisualManager::OnDrawMenuBorder(HDC dc, CVaroPopupMenu*, RECT rect)
{
    Draw3dRect(dc, rect, uiGlobals.colorBarLight, uiGlobals.colorBarDarkShadow);
    Draw3dRect(dc, Inflated(rect, -1, -1), uiGlobals.colorBarHighlight, uiGlobals.colorBarShadow);
}

void CVaroVisualManager::OnDrawMenuShadow(HDC dc, RECT menuRect, RECT, int depth, int minBrightness,
                                          int maxBrightness, HBITMAP* savedBottom, HBITMAP* savedRight,
                                          BOOL rightToLeft)
{
    CVaroDrawManager draw(dc);
    draw.DrawShadow(menuRect, depth, maxBrightness, minBrightness, savedBottom, savedRight, (COLORREF)-1,
                    !rightToLeft);
}

COLORREF CVaroVisualManager::OnDrawMenuLabel(HDC dc, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushButtonFace);
    const RECT line = {rect.left, rect.bottom - 2, rect.right, rect.bottom};
    Draw3dRect(dc, line, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
    return uiGlobals.colorButtonText;
}

void CVaroVisualManager::OnDrawTearOffCaption(HDC dc, RECT rect, BOOL active)
{
    FillRect(dc, &rect, uiGlobals.brushBarFace);
    const RECT inner = Inflated(rect, -2, -1);
    FillSolidRect(dc, inner, active ? uiGlobals.colorActiveCaption : uiGlobals.colorInactiveCaption);
}

void CVaroVisualManager::OnDrawMenuResizeBar(HDC dc, RECT rect, int)
{
    FillSolidRect(dc, rect, uiGlobals.colorInactiveCaption);
}

void CVaroVisualManager::OnHighlightMenuItem(HDC dc, CVaroToolbarMenuButton*, RECT rect, COLORREF&)
{
    FillRect(dc, &rect, uiGlobals.brushHighlight);
}

COLORREF CVaroVisualManager::GetHighlightedMenuItemTextColor(CVaroToolbarMenuButton* item)
{
    return item->style & VARO_TBBS_DISABLED ? uiGlobals.colorGrayText : uiGlobals.colorHighlightText;
}

COLORREF CVaroVisualManager::GetMenuItemTextColor(CVaroToolbarMenuButton*, BOOL highlighted, BOOL disabled)
{
    if (highlighted)
        return disabled ? uiGlobals.colorButtonFace : uiGlobals.colorHighlightText;
    return disabled ? uiGlobals.colorGrayText : uiGlobals.colorWindowText;
}

void CVaroVisualManager::OnHighlightRarelyUsedMenuItems(HDC dc, RECT rect)
{
    CVaroDrawManager draw(dc);
    draw.HighlightRect(rect);
    Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
}

void CVaroVisualManager::OnDrawMenuCheck(HDC dc, CVaroToolbarMenuButton* item, RECT rect, BOOL, BOOL radio)
{
    CVaroMenuImages::DrawCentered(dc, radio ? CVaroMenuImages::Radio : CVaroMenuImages::Check, rect,
                                  item->style & VARO_TBBS_DISABLED ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
}

void CVaroVisualManager::OnDrawMenuItemDivider(HDC dc, CVaroToolbarMenuButton*, RECT rect, BOOL shortLine)
{
    const int inset = shortLine ? 1 : 4;
    const RECT line = {rect.left - 1, rect.top + inset, rect.left + 1, rect.bottom - inset};
    Draw3dRect(dc, line, uiGlobals.colorBarShadow, uiGlobals.colorBarHighlight);
}

int CVaroVisualManager::GetShowAllMenuItemsHeight(HDC, SIZE)
{
    return CVaroMenuImages::Size().cy + 6;
}

void CVaroVisualManager::OnDrawShowAllMenuItems(HDC dc, RECT rect, VaroButtonState)
{
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::MoreDown, rect);
}

void CVaroVisualManager::OnDrawMenuSystemButton(HDC dc, RECT rect, UINT systemCommand, UINT style, BOOL)
{
    UINT kind;
    switch (systemCommand) {
    case SC_CLOSE: kind = DFCS_CAPTIONCLOSE; break;
    case SC_MINIMIZE: kind = DFCS_CAPTIONMIN; break;
    case SC_RESTORE: kind = DFCS_CAPTIONRESTORE; break;
    default: return;
    }
    if (style & VARO_TBBS_DISABLED)
        kind |= DFCS_INACTIVE;
    if (style & VARO_TBBS_PRESSED)
        kind |= DFCS_PUSHED;
    DrawFrameControl(dc, &rect, DFC_CAPTION, kind);
}

COLORREF CVaroVisualManager::OnFillCommandsListBackground(HDC dc, RECT rect, BOOL selected)
{
    if (!selected) {
        FillRect(dc, &rect, uiGlobals.brushBarFace);
        return uiGlobals.colorBarText;
    }
    FillRect(dc, &rect, uiGlobals.brushHighlight);
    RECT inner = Inflated(rect, -1, -1);
    --inner.right;
    --inner.bottom;
    const int w = RectWidth(inner), h = RectHeight(inner);
    PatBlt(dc, inner.left, inner.top + 1, 1, h - 1, PATINVERT);
    PatBlt(dc, inner.left, inner.top, w, 1, PATINVERT);
    PatBlt(dc, inner.right, inner.top, 1, h + 1, PATINVERT);
    PatBlt(dc, inner.left + 1, inner.bottom, w, 1, PATINVERT);
    return uiGlobals.colorHighlightText;
}

void CVaroVisualManager::OnDrawMenuArrowOnCustomizeList(HDC dc, RECT command, BOOL selected)
{
    RECT image = command;
    image.left = image.right - CVaroMenuImages::Size().cx;
    CVaroMenuImages::DrawCentered(dc, CVaroMenuImages::ArrowRightLarge, image,
                                  selected ? CVaroMenuImages::White : CVaroMenuImages::Black);
    const RECT line = {image.left - 3, command.top + 2, image.left - 1, command.bottom - 2};
    Draw3dRect(dc, line, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
}
