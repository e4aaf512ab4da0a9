// The bitmap look: the ribbon's categories, tabs, panels, application button
// and menu, context captions, quick access toolbar, key tips, slider and status
// bar, and the caches that keep its large surfaces pre-rendered.
#include <algorithm>
#include <cctype>

#include "commandbars/PopupMenu.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

// An element shown in a popup that the quick access toolbar opened keeps the plain skins.
bool OpenedFromQuickAccess(const CVaroBaseRibbonElement* owner)
{
    return owner && owner->quickAccess;
}

} // namespace

int CVaroVisualManager2007::ImageAlignment()
{
    return uiGlobals.imageScalingEnabled && uiGlobals.imageScale != 1.0 ? 3 : 1;
}

void CVaroVisualManager2007::DrawCachedStretched(HDC dc, CVaroControlRenderer& skin, CBitmapCache& cache, RECT rect,
                                                 UINT state)
{
    const int height = RectHeight(rect);
    int index = cache.FindSize({skin.GetCellWidth(), height});
    if (index < 0)
        index = cache.AddEntryForHeight(height, skin);
    CBitmapCache::CBitmapCacheItem* item = cache.GetEntry(index);
    if (!item || int(state) >= item->GetCount()) {
        skin.Draw(dc, rect, state);
        return;
    }
    const RECT& interior = skin.GetParams().Interior;
    item->DrawStretched(dc, rect, interior.left, skin.GetCellWidth() - interior.right, state);
}

void CVaroVisualManager2007::DrawCachedExact(HDC dc, CVaroControlRenderer& skin, CBitmapCache& cache, RECT rect,
                                             UINT state)
{
    const SIZE size{RectWidth(rect), RectHeight(rect)};
    int index = cache.FindSize(size);
    if (index < 0)
        index = cache.AddEntry(size, skin);
    CBitmapCache::CBitmapCacheItem* item = cache.GetEntry(index);
    if (!item || int(state) >= item->GetCount()) {
        skin.Draw(dc, rect, state);
        return;
    }
    item->DrawState(dc, rect, state);
}

std::vector<CBitmapCache*> CVaroVisualManager2007::Caches()
{
    std::vector<CBitmapCache*> caches = {
        &m_cacheRibbonCategoryBack,      &m_cacheRibbonPanelBackTop,         &m_cacheRibbonPanelBackBottom,
        &m_cacheRibbonContextPanelBackTop, &m_cacheRibbonContextPanelBackBottom, &m_cacheRibbonBtnGroupF,
        &m_cacheRibbonBtnGroupM,         &m_cacheRibbonBtnGroupL,            &m_cacheRibbonBtnGroupS,
        &m_cacheRibbonBtnGroupMenuFC,    &m_cacheRibbonBtnGroupMenuFM,       &m_cacheRibbonBtnGroupMenuMC,
        &m_cacheRibbonBtnGroupMenuMM,    &m_cacheRibbonBtnGroupMenuLC,       &m_cacheRibbonBtnGroupMenuLM,
        &m_cacheRibbonBtnDefault};
    for (RibbonContextSkin& skin : m_RibbonContextSkins) {
        caches.push_back(&skin.backCache);
        caches.push_back(&skin.buttonCache);
    }
    return caches;
}

COLORREF CVaroVisualManager2007::OnDrawRibbonTabsFrame(HDC dc, CVaroRibbonBar* bar, RECT tabs)
{
    return CanDrawImage() ? m_clrRibbonCategoryTabTextNormal : CVaroVisualManager2003::OnDrawRibbonTabsFrame(dc, bar, tabs);
}

void CVaroVisualManager2007::OnDrawRibbonApplicationButton(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonApplicationButton(dc, button);
        return;
    }
    const BOOL hot = button->IsHighlighted(), pressed = button->IsPressed(), dropped = button->IsDroppedDown();
    const int state = dropped || (hot && pressed) ? 2 : hot ? 1 : 0;
    const RECT rect = button->GetRect();
    const bool small = RectWidth(rect) < m_ctrlRibbonMainButton.GetCellWidth() ||
                       RectHeight(rect) < m_ctrlRibbonMainButton.GetCellHeight();
    m_ctrlRibbonMainButton.FillCentre(dc, rect, small ? 3 : 1, small ? 3 : 1, state);
}

void CVaroVisualManager2007::OnFillRibbonCategory(HDC dc, CVaroRibbonCategory* category, RECT rect)
{
    if (!CanDrawImage() || !category) {
        CVaroVisualManager2003::OnFillRibbonCategory(dc, category, rect);
        return;
    }
    CVaroControlRenderer* skin = &m_ctrlRibbonCategoryBack;
    CBitmapCache* cache = &m_cacheRibbonCategoryBack;
    if (IsContextColor(category->contextColor) && !OpenedFromQuickAccess(category->GetParentMenuOwner())) {
        RibbonContextSkin& context = m_RibbonContextSkins[category->contextColor - 1];
        skin = &context.categoryBack;
        cache = &context.backCache;
    }
    if (const CVaroRibbonPanelMenuBar* menuBar = category->menuBar) {
        if (menuBar->category && (rect.left < 0 || rect.top < 0)) {
            look::Gradient(dc, rect, m_clrBarGradientDark, m_clrBarGradientLight, TRUE);
            return;
        }
        if (menuBar->panel && m_nVersionType < 20) {
            skin->FillCentreStretched(dc, rect, 0);
            return;
        }
    }
    DrawCachedStretched(dc, *skin, *cache, rect, 0);
}

COLORREF CVaroVisualManager2007::OnDrawRibbonCategoryTab(HDC dc, CVaroRibbonTab* tab, BOOL active)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnDrawRibbonCategoryTab(dc, tab, active);
    CVaroRibbonCategory* category = tab->category;
    const CVaroRibbonBar* ribbon = category ? category->parentRibbon : nullptr;
    if (ribbon && ribbon->IsMinimized() && !tab->IsDroppedDown())
        active = FALSE;
    const int isActive = active ? 1 : 0;
    const int hot = tab->IsHighlighted() && !tab->IsDroppedDown() ? 1 : 0;
    const int state = tab->IsPressed() ? (hot ? isActive + hot + 1 : isActive * 3) : hot + isActive * 3;

    CVaroControlRenderer* skin = &m_ctrlRibbonCategoryTabButton;
    COLORREF normalText = m_clrRibbonCategoryTabTextNormal, activeText = m_clrRibbonCategoryTabTextHighlighted;
    const int context = category ? category->contextColor : 0;
    if (IsContextColor(context) || tab->IsFocusedTab()) {
        RibbonContextSkin& contextSkin = m_RibbonContextSkins[tab->IsFocusedTab() || state == 4 ? 1 : context - 1];
        skin = &contextSkin.tab;
        normalText = contextSkin.tabTextNormal;
        activeText = contextSkin.tabTextHighlighted;
    }

    const RECT rect = tab->GetRect();
    const int level = ribbon ? ribbon->tabSeparatorLevel : 0;
    const bool separator = m_nVersionType >= 20 && m_ctrlRibbonCategoryTabSeparator.IsLoaded() && level > 0;
    skin->Draw(dc, {separator ? rect.left + 1 : rect.left, rect.top, rect.right, rect.bottom + 1}, UINT(state));
    if (separator)
        m_ctrlRibbonCategoryTabSeparator.Draw(dc, {rect.right, rect.top, rect.right + 1, rect.bottom}, 0,
                                              BYTE(std::min(level * 255 / 100, 255)));
    return active ? activeText : normalText;
}

COLORREF CVaroVisualManager2007::OnDrawRibbonPanel(HDC dc, CVaroRibbonPanel* panel, RECT panelRect, RECT captionRect)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnDrawRibbonPanel(dc, panel, panelRect, captionRect);
    if (panel->IsKindOf(RUNTIME_CLASS(CVaroRibbonMainPanel))) {
        const int border = GetPopupMenuBorderSize();
        m_ctrlRibbonMainPanelBack.Draw(dc, Inflated(panelRect, border, border), 0);
        return m_clrRibbonPanelTextNormal;
    }
    const UINT state = panel->highlighted ? 1 : 0;
    const bool context = panel->category && panel->category->contextColor != 0 &&
                         !OpenedFromQuickAccess(panel->GetParentMenuOwner());
    CVaroControlRenderer& top = context ? m_ctrlRibbonContextPanelBackTop : m_ctrlRibbonPanelBackTop;
    CVaroControlRenderer& bottom = context ? m_ctrlRibbonContextPanelBackBottom : m_ctrlRibbonPanelBackBottom;
    CBitmapCache& topCache = context ? m_cacheRibbonContextPanelBackTop : m_cacheRibbonPanelBackTop;
    CBitmapCache& bottomCache = context ? m_cacheRibbonContextPanelBackBottom : m_cacheRibbonPanelBackBottom;
    const COLORREF text = context ? (state ? m_clrRibbonContextPanelTextHighlighted : m_clrRibbonContextPanelTextNormal)
                                  : (state ? m_clrRibbonPanelTextHighlighted : m_clrRibbonPanelTextNormal);
    if (panel->IsCollapsed() || RectHeight(captionRect) < 1 || !top.IsLoaded())
        return text;
    RECT topPart = panelRect;
    if (bottom.IsLoaded()) {
        topPart.bottom = panelRect.bottom - RectHeight(captionRect);
        DrawCachedStretched(dc, top, topCache, topPart, state);
        DrawCachedStretched(dc, bottom, bottomCache, {panelRect.left, topPart.bottom, panelRect.right, panelRect.bottom},
                            state);
    } else {
        DrawCachedStretched(dc, top, topCache, topPart, state);
    }
    return text;
}

int CVaroVisualManager2007::GetRibbonQuickAccessToolbarRightMargin()
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetRibbonQuickAccessToolbarRightMargin();
    return m_ctrlRibbonCaptionQA.IsLoaded() ? m_ctrlRibbonCaptionQA.GetParams().Sides.right : 0;
}

COLORREF CVaroVisualManager2007::OnDrawRibbonButtonsGroup(HDC dc, CVaroBaseRibbonElement* group, RECT rect)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnDrawRibbonButtonsGroup(dc, group, rect);
    // Only a toolbar shown below the ribbon gets a background of its own.
    const auto* ribbon = DYNAMIC_DOWNCAST(CVaroRibbonBar, group->parentBar);
    if (group->IsKindOf(RUNTIME_CLASS(CVaroRibbonQuickAccessToolbar)) && m_ctrlRibbonPanelQAT.IsLoaded() && ribbon &&
        !ribbon->IsQuickAccessToolbarHidden() && !ribbon->IsQuickAccessToolbarOnTop())
        m_ctrlRibbonPanelQAT.Draw(dc, rect, 0);
    return none;
}

void CVaroVisualManager2007::OnDrawRibbonMainPanelButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonMainPanelButtonBorder(dc, button);
        return;
    }
    if (m_nVersionType >= 20) {
        const RECT rect = button->GetRect();
        m_ctrlRibbonMainPanelBorder.DrawBorder(dc, {rect.left, rect.top, rect.right + 2, rect.bottom}, 0);
    }
}

void CVaroVisualManager2007::OnFillRibbonMainPanelArea(HDC dc, CVaroRibbonMainPanel* panel, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillRibbonMainPanelArea(dc, panel, rect);
        return;
    }
    FillRect(dc, &rect, m_brMenuLight);
}

void CVaroVisualManager2007::OnDrawRibbonRecentFilesFrame(HDC dc, CVaroRibbonMainPanel* panel, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonRecentFilesFrame(dc, panel, rect);
        return;
    }
    rect.right += 2;
    FillRect(dc, &rect, m_brBarBkgnd);
    DrawStyleSeparator(dc, {rect.left, rect.top, rect.left + 2, rect.bottom}, FALSE);
}

COLORREF CVaroVisualManager2007::OnFillRibbonContextCaption(HDC dc, CVaroRibbonContextCaption* caption)
{
    if (!CanDrawImage() || !IsContextColor(caption->contextColor))
        return CVaroVisualManager2003::OnFillRibbonContextCaption(dc, caption);
    RibbonContextSkin& context = m_RibbonContextSkins[caption->contextColor - 1];
    const RECT rect = caption->GetRect();
    context.captionBack.Draw(dc, rect, 0);
    const auto* ribbon = DYNAMIC_DOWNCAST(CVaroRibbonBar, caption->parentBar);
    if (ribbon && ribbon->activeCategory) {
        const RECT& category = ribbon->activeCategory->rect;
        m_ctrlRibbonContextSeparator.DrawBorder(dc, {rect.left, category.top, rect.right, category.bottom}, 0);
    }
    return context.captionText;
}

COLORREF CVaroVisualManager2007::OnDrawRibbonStatusBarPaneBorder(HDC dc, CVaroRibbonStatusBar* bar,
                                                                 CVaroBaseRibbonElement* pane)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnDrawRibbonStatusBarPaneBorder(dc, bar, pane);
    const BOOL hot = pane->IsHighlighted(), pressed = pane->IsPressed(), checked = pane->IsChecked();
    if (hot || checked) {
        const UINT state = (pressed && hot) || (!pressed && checked && !hot) ? 1 : 0;
        m_ctrlRibbonStatusBarPaneButton.Draw(dc, Inflated(pane->GetRect(), -1, -1), state);
    }
    if (pane->IsDisabled())
        return bar && bar->IsExtendedElement(pane) ? m_clrStatusBarTextExtendedDisabled : m_clrStatusBarTextDisabled;
    return hot ? m_clrToolBarTextHighlighted : m_clrStatusBarTextNormal;
}

void CVaroVisualManager2007::OnDrawRibbonSliderZoomButton(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL zoomOut,
                                                          BOOL highlighted, BOOL pressed, BOOL disabled)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderZoomButton(dc, slider, rect, zoomOut, highlighted, pressed, disabled);
        return;
    }
    const int align = ImageAlignment();
    (zoomOut ? m_ctrlRibbonSliderMinus : m_ctrlRibbonSliderPlus)
        .FillCentre(dc, rect, align, align, highlighted ? (pressed ? 2 : 1) : 0);
}

void CVaroVisualManager2007::OnDrawRibbonSliderChannel(HDC dc, CVaroRibbonSlider* slider, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderChannel(dc, slider, rect);
        return;
    }
    DrawDoubleLine(dc, rect, m_penToolBarSeparatorLight, m_penMenuSeparator2, TRUE);
    const int x = rect.left + RectWidth(rect) / 2 - 1;
    DrawDoubleLine(dc, {x, rect.top - 2, x + 2, rect.bottom + 2}, m_penToolBarSeparatorLight, m_penMenuSeparator2,
                   FALSE);
}

void CVaroVisualManager2007::OnDrawRibbonSliderThumb(HDC dc, CVaroRibbonSlider* slider, RECT rect, BOOL highlighted,
                                                     BOOL pressed, BOOL disabled)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonSliderThumb(dc, slider, rect, highlighted, pressed, disabled);
        return;
    }
    const int align = ImageAlignment();
    m_ctrlRibbonSliderThumb.FillCentre(dc, rect, align, align, pressed ? 2 : highlighted ? 1 : 0);
}

void CVaroVisualManager2007::OnFillRibbonPanelMenuBar(HDC dc, CVaroBaseControlBar* bar, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillRibbonPanelMenuBar(dc, bar, rect);
        return;
    }
    if (m_ctrlRibbonBorderQAT.IsLoaded())
        m_ctrlRibbonBorderQAT.FillCentreStretched(dc, rect, 0);
    else
        look::Gradient(dc, rect, m_clrBarGradientDark, m_clrBarGradientLight, TRUE);
}

int CVaroVisualManager2007::GetRibbonPopupBorderSize(const CVaroPopupMenu* popup) const
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetRibbonPopupBorderSize(popup);
    const auto* bar = popup ? DYNAMIC_DOWNCAST(CVaroRibbonPanelMenuBar, popup->GetMenuBar()) : nullptr;
    const bool mainPanel = bar && bar->panel && bar->panel->IsKindOf(RUNTIME_CLASS(CVaroRibbonMainPanel));
    if (!bar || mainPanel || bar->menuMode)
        return GetPopupMenuBorderSize();
    if (bar->quickAccess) {
        if (m_ctrlRibbonBorderQAT.IsLoaded())
            return m_ctrlRibbonBorderQAT.GetParams().Sides.left;
    } else if (bar->category) {
        return 0;
    } else if (bar->floaty) {
        if (m_ctrlRibbonBorderFloaty.IsLoaded())
            return m_ctrlRibbonBorderFloaty.GetParams().Sides.left;
    } else if (bar->panel && m_nVersionType != 10) {
        return 0;
    }
    return GetPopupMenuBorderSize();
}

void CVaroVisualManager2007::OnDrawRibbonKeyTip(HDC dc, CVaroBaseRibbonElement* element, RECT rect, std::string text)
{
    if (!CanDrawImage() || !m_ctrlRibbonKeyTipBack.IsLoaded()) {
        CVaroVisualManager2003::OnDrawRibbonKeyTip(dc, element, rect, text);
        return;
    }
    m_ctrlRibbonKeyTipBack.Draw(dc, rect, 0);
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::toupper((unsigned char)c)); });
    look::DrawTextWith(dc, text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                       static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)),
                       element && element->IsDisabled() ? m_clrRibbonKeyTipTextDisabled : m_clrRibbonKeyTipTextNormal);
}

COLORREF CVaroVisualManager2007::GetRibbonStatusBarTextColor(CVaroRibbonStatusBar* bar,
                                                             CVaroBaseRibbonElement* element)
{
    if (!CanDrawImage() || element->IsDisabled())
        return CVaroVisualManager2003::GetRibbonStatusBarTextColor(bar, element);
    const BOOL hot = element->IsHighlighted();
    COLORREF color = hot ? m_clrRibbonHyperlinkActive : m_clrRibbonHyperlinkInactive;
    const auto* statusBar = DYNAMIC_DOWNCAST(CVaroRibbonStatusBar, element->parentBar);
    if (m_clrRibbonHyperlinkStatusbarActive != none && m_clrRibbonHyperlinkStatusbarInactive != none && statusBar &&
        !statusBar->IsExtendedElement(element))
        color = hot ? m_clrRibbonHyperlinkStatusbarActive : m_clrRibbonHyperlinkStatusbarInactive;
    return color != none ? color : CVaroVisualManager2003::GetRibbonStatusBarTextColor(bar, element);
}
