// The bitmap look: the ribbon's buttons (plain, split, grouped and the default
// button of a collapsed panel), edits, menu items, the panel launch button and
// captions, palette buttons, caption buttons and small glyphs.
#include <algorithm>
#include <cmath>

#include "ribbon/RibbonElements.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager2007.h"

namespace {

constexpr int noState = -1;

// A button's answers as the state tables read them.
struct ButtonAnswers
{
    BOOL menuMode, disabled, checked, ownChecked, dropped, pressed, highlighted, commandHot, menuHot;
};

ButtonAnswers ReadAnswers(const CVaroRibbonButton* button)
{
    ButtonAnswers b{};
    b.menuMode = button->IsMenuMode();
    b.disabled = button->IsDisabled();
    b.ownChecked = b.checked = button->IsChecked();
    b.pressed = button->IsPressed() && !b.menuMode;
    b.highlighted = button->IsHighlighted();
    b.commandHot = button->commandHot;
    b.menuHot = button->menuHot;
    // Dropped down outside a menu it shows as checked, neither pressed nor hot.
    b.dropped = button->IsDroppedDown() && !b.menuMode;
    if (b.dropped) {
        b.checked = TRUE;
        b.pressed = b.highlighted = FALSE;
    }
    return b;
}

struct PartStates
{
    int command, menu;
};

// The command and menu parts of a split button in a group; current = style type 20 or more.
PartStates GroupedSplitStates(const ButtonAnswers& b, bool current)
{
    if (b.disabled)
        return b.checked && current ? PartStates{5, 4} : PartStates{0, 0};
    if (b.dropped)
        return {b.ownChecked ? 3 : current ? 6 : 0, 3};
    if (b.pressed && b.commandHot)
        return {2, current && !b.menuHot ? 5 : 1};
    if (current) {
        if (b.commandHot || b.menuHot)
            return {b.checked ? (b.commandHot ? 4 : 3) : (b.commandHot ? 1 : 6), b.menuHot ? 1 : 5};
        return {b.checked ? 3 : 0, b.checked ? 5 : 0};
    }
    if (b.pressed)
        return {b.checked ? 3 : 0, 0};
    if (b.highlighted)
        return {b.checked ? 4 : 1, 1};
    return {b.checked ? 3 : 0, 0};
}

// The command and menu parts of a split button on its own; noState draws nothing.
PartStates StandaloneSplitStates(const ButtonAnswers& b, bool current)
{
    if (b.disabled) {
        if (b.checked)
            return current ? PartStates{4, 3} : PartStates{2, 2};
        return current ? PartStates{3, 3} : PartStates{noState, noState};
    }
    if (b.dropped)
        return {b.ownChecked ? 2 : current ? 5 : 4, 2};
    if (current) {
        if (b.pressed && b.commandHot)
            return {1, b.menuHot ? 0 : 4};
        if (b.commandHot || b.menuHot)
            return {b.checked ? (b.commandHot ? 3 : 2) : (b.commandHot ? 0 : 5), b.menuHot ? 0 : 4};
        return {b.checked ? 2 : noState, 4};
    }
    if (b.pressed && b.highlighted) {
        if (b.commandHot)
            return {1, b.checked ? 2 : 0};
        return {b.checked ? 2 : 0, b.checked ? 2 : 0};
    }
    if (b.highlighted)
        return {b.checked ? 3 : 0, b.checked ? 3 : 0};
    return {b.checked ? 2 : noState, b.checked ? 2 : noState};
}

// Normal, hot and pressed as most ribbon skins number them.
UINT HotState(const CVaroBaseRibbonElement* element)
{
    return element->IsHighlighted() ? (element->IsPressed() ? 2 : 1) : 0;
}

} // namespace

COLORREF CVaroVisualManager2007::OnFillRibbonButton(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillRibbonButton(dc, button);
    ButtonAnswers b = ReadAnswers(button);
    const RECT rect = button->GetRect();
    if (button->IsKindOf(RUNTIME_CLASS(CVaroRibbonEdit))) {
        const COLORREF fill = b.disabled                   ? m_clrRibbonEditDisabled
                              : b.checked || b.highlighted ? m_clrRibbonEditHighlighted
                                                           : m_clrRibbonEditNormal;
        CVaroDrawManager(dc).DrawRect(rect, fill, none);
        return none;
    }
    if (b.menuMode)
        b.checked = FALSE;
    const bool split = !RectIsEmpty(button->GetMenuRect());
    const bool current = m_nVersionType >= 20;

    if (button->groupPosition != 0 && button->groupSkin) {
        struct Skin
        {
            CVaroControlRenderer& renderer;
            CBitmapCache& cache;
        };
        // By position: alone, first, last, middle.
        const int row = button->groupPosition == 1 ? 0 : button->groupPosition == 2 ? 1 : button->groupPosition == 3 ? 2 : 3;
        if (!split) {
            Skin plain[] = {{m_ctrlRibbonBtnGroupS, m_cacheRibbonBtnGroupS},
                            {m_ctrlRibbonBtnGroupF, m_cacheRibbonBtnGroupF},
                            {m_ctrlRibbonBtnGroupL, m_cacheRibbonBtnGroupL},
                            {m_ctrlRibbonBtnGroupM, m_cacheRibbonBtnGroupM}};
            const UINT state = b.disabled ? 0 : !b.highlighted ? (b.checked ? 3 : 0) : b.pressed ? 2 : b.checked ? 4 : 1;
            DrawCachedExact(dc, plain[row].renderer, plain[row].cache, rect, state);
            return b.disabled ? m_clrToolBarTextDisabled : m_clrToolBarTextHighlighted;
        }
        Skin commands[] = {{m_ctrlRibbonBtnGroupMenuFC, m_cacheRibbonBtnGroupMenuFC},
                           {m_ctrlRibbonBtnGroupMenuFC, m_cacheRibbonBtnGroupMenuFC},
                           {m_ctrlRibbonBtnGroupMenuLC, m_cacheRibbonBtnGroupMenuLC},
                           {m_ctrlRibbonBtnGroupMenuMC, m_cacheRibbonBtnGroupMenuMC}};
        Skin menus[] = {{m_ctrlRibbonBtnGroupMenuLM, m_cacheRibbonBtnGroupMenuLM},
                        {m_ctrlRibbonBtnGroupMenuFM, m_cacheRibbonBtnGroupMenuFM},
                        {m_ctrlRibbonBtnGroupMenuLM, m_cacheRibbonBtnGroupMenuLM},
                        {m_ctrlRibbonBtnGroupMenuMM, m_cacheRibbonBtnGroupMenuMM}};
        const PartStates states = GroupedSplitStates(b, current);
        DrawCachedExact(dc, commands[row].renderer, commands[row].cache, button->GetCommandRect(), UINT(states.command));
        DrawCachedExact(dc, menus[row].renderer, menus[row].cache, button->GetMenuRect(), UINT(states.menu));
        return none;
    }

    if (CVaroRibbonPanel* panel = button->GetParentPanel(); panel && !button->quickAccess) {
        CVaroControlRenderer* skin = &m_ctrlRibbonBtnDefault;
        CBitmapCache* cache = &m_cacheRibbonBtnDefault;
        const int context = panel->category ? panel->category->contextColor : 0;
        if (IsContextColor(context)) {
            skin = &m_RibbonContextSkins[context - 1].defaultButton;
            cache = &m_RibbonContextSkins[context - 1].buttonCache;
        }
        const UINT state = b.pressed ? (b.highlighted ? 2 : 0) : b.highlighted ? 1 : b.checked ? 2 : 0;
        DrawCachedStretched(dc, *skin, *cache, rect, state);
        return m_clrToolBarTextHighlighted;
    }

    if (b.disabled && !button->IsFocused())
        return m_clrToolBarTextDisabled;
    if (!b.disabled && !b.pressed && !b.checked && !b.highlighted)
        return none;
    if (split) {
        CVaroControlRenderer& command = button->large ? m_ctrlRibbonBtnMenuVC : m_ctrlRibbonBtnMenuHC;
        CVaroControlRenderer& menu = button->large ? m_ctrlRibbonBtnMenuVM : m_ctrlRibbonBtnMenuHM;
        const PartStates states = StandaloneSplitStates(b, current);
        if (states.command != noState) {
            command.Draw(dc, button->GetCommandRect(), UINT(states.command));
            if (states.menu != noState)
                menu.Draw(dc, button->GetMenuRect(), UINT(states.menu));
        }
        return none;
    }
    const bool big = m_ctrlRibbonBtnNormalB.IsLoaded() && 2 * RectHeight(rect) > 3 * m_ctrlRibbonBtnNormalS.GetCellHeight();
    CVaroControlRenderer& skin = big ? m_ctrlRibbonBtnNormalB : m_ctrlRibbonBtnNormalS;
    int state = noState;
    if (b.disabled)
        state = skin.GetStateCount() >= 5 ? 4 : 0;
    else if (!b.highlighted)
        state = b.checked ? 2 : noState;
    else
        state = b.pressed ? 1 : b.checked ? 3 : 0;
    if (state != noState)
        skin.Draw(dc, rect, UINT(state));
    return b.disabled ? m_clrToolBarTextDisabled : state != noState ? m_clrToolBarTextHighlighted : none;
}

void CVaroVisualManager2007::OnFillRibbonEdit(HDC dc, CVaroRibbonEdit* edit, RECT rect, BOOL highlighted,
                                              BOOL paneHighlighted, BOOL disabled, COLORREF& text,
                                              COLORREF& selectionBack, COLORREF& selectionText)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillRibbonEdit(dc, edit, rect, highlighted, paneHighlighted, disabled, text,
                                                 selectionBack, selectionText);
        return;
    }
    const COLORREF fill = disabled ? m_clrRibbonEditDisabled : highlighted ? m_clrRibbonEditHighlighted
                                                                           : m_clrRibbonEditNormal;
    CVaroDrawManager(dc).DrawRect(rect, fill, none);
    if (disabled) {
        text = uiGlobals.colorGrayText;
        return;
    }
    text = selectionText = m_clrMenuTextNormal;
    selectionBack = m_clrRibbonEditSelection;
}

void CVaroVisualManager2007::OnDrawRibbonButtonBorder(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage())
        CVaroVisualManager2003::OnDrawRibbonButtonBorder(dc, button);
    if (!button->IsKindOf(RUNTIME_CLASS(CVaroRibbonEdit)))
        return;
    const COLORREF color = button->IsDisabled()      ? m_clrRibbonEditBorderDisabled
                           : button->IsDroppedDown() ? m_clrRibbonEditBorderPressed
                           : button->IsHighlighted() ? m_clrRibbonEditBorderHighlighted
                                                     : m_clrRibbonEditBorderNormal;
    // Without a style there is no border colour to draw with.
    if (color != none)
        DrawColorBorder(dc, button->GetRect(), color);
}

COLORREF CVaroVisualManager2007::OnFillRibbonMenuFrame(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillRibbonMenuFrame(dc, button);
    m_ctrlRibbonMainPanelButton.Draw(dc, button->GetRect(), HotState(button));
    return button->IsHighlighted() ? m_clrMenuTextHighlighted
           : button->IsDisabled()  ? m_clrMenuTextDisabled
                                   : m_clrMenuTextNormal;
}

void CVaroVisualManager2007::OnDrawRibbonMenuFrame(HDC dc, CVaroRibbonButton* button)
{
    if (!CanDrawImage())
        CVaroVisualManager2003::OnDrawRibbonMenuFrame(dc, button);
}

void CVaroVisualManager2007::OnDrawRibbonLaunchButton(HDC dc, CVaroRibbonButton* button, CVaroRibbonPanel* panel)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonLaunchButton(dc, button, panel);
        return;
    }
    RECT rect = button->GetRect();
    if (m_nVersionType > 19) {
        --rect.right;
        --rect.bottom;
    }
    const int images = m_imgRibbonPanelCaptionLaunchIcon.GetCount();
    const UINT state = button->IsDisabled() ? (images >= 4 ? 3 : 0) : HotState(button);
    if (m_ctrlRibbonPanelCaptionLaunchBtn.IsLoaded())
        m_ctrlRibbonPanelCaptionLaunchBtn.Draw(dc, rect, state);
    if (images == 0)
        return;
    if (ImageAlignment() == 3) {
        const SIZE image = m_imgRibbonPanelCaptionLaunchIcon.GetImageSize();
        const int cx = int(std::lround(image.cx * uiGlobals.imageScale)),
                  cy = int(std::lround(image.cy * uiGlobals.imageScale));
        const int x = rect.left + (RectWidth(rect) - cx) / 2, y = rect.top + (RectHeight(rect) - cy) / 2;
        m_imgRibbonPanelCaptionLaunchIcon.DrawEx(dc, {x, y, x + cx, y + cy}, int(state), 3, 3);
    } else {
        m_imgRibbonPanelCaptionLaunchIcon.DrawEx(dc, rect, int(state), 1, 1);
    }
}

void CVaroVisualManager2007::OnDrawRibbonDefaultPaneButtonIndicator(HDC dc, CVaroRibbonButton* button, RECT rect,
                                                                    BOOL selected, BOOL highlighted)
{
    if (!CanDrawImage() || !m_ctrlRibbonBtnDefaultIcon.IsLoaded()) {
        CVaroVisualManager2003::OnDrawRibbonDefaultPaneButtonIndicator(dc, button, rect, selected, highlighted);
        return;
    }
    rect.left = rect.right - m_ctrlRibbonBtnDefaultIcon.GetCellWidth();
    m_ctrlRibbonBtnDefaultIcon.Draw(dc, rect, 0);
    DrawShadedDropArrow(dc, rect);
}

void CVaroVisualManager2007::OnDrawRibbonCaptionButton(HDC dc, CVaroRibbonCaptionButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonCaptionButton(dc, button);
        return;
    }
    const bool onTabRow = button->mdiChild != nullptr;
    const auto* ribbon = DYNAMIC_DOWNCAST(CVaroRibbonBar, button->parentBar);
    const BOOL active = onTabRow || IsWindowActive(ribbon ? ribbon->parentFrame : nullptr);
    const int state = button->IsHighlighted() ? (button->IsPressed() ? 1 : 2) : 0;
    DrawCaptionButtonImage(dc, button->GetRect(), button->systemCommand, state, FALSE, active, onTabRow);
}

void CVaroVisualManager2007::OnDrawDefaultRibbonImage(HDC dc, RECT rect, BOOL disabled, BOOL pressed, BOOL highlighted)
{
    if (!CanDrawImage() || m_imgRibbonBtnDefaultImage.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawDefaultRibbonImage(dc, rect, disabled, pressed, highlighted);
        return;
    }
    m_imgRibbonBtnDefaultImage.DrawEx(dc, rect, disabled ? 1 : 0, 1, 1);
}

void CVaroVisualManager2007::OnDrawRibbonPaletteButton(HDC dc, CVaroRibbonPaletteIcon* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonPaletteButton(dc, button);
        return;
    }
    CVaroControlRenderer& skin = button->IsMenuIcon()       ? m_ctrlRibbonBtnPanelBottom
                                 : button->IsScrollUpIcon() ? m_ctrlRibbonBtnPanelTop
                                                            : m_ctrlRibbonBtnPanelMiddle;
    skin.Draw(dc, button->GetRect(), button->IsDisabled() ? 3 : HotState(button));
}

void CVaroVisualManager2007::OnDrawRibbonPaletteBorder(HDC dc, CVaroBaseRibbonElement* palette, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonPaletteBorder(dc, palette, rect);
        return;
    }
    rect.right -= 5;
    Draw3dRect(dc, rect, uiGlobals.colorBarShadow, uiGlobals.colorBarShadow);
}

void CVaroVisualManager2007::OnDrawRibbonMenuArrow(HDC dc, CVaroBaseRibbonElement* element, int image, RECT rect)
{
    if (!CanDrawImage() || m_imgMenuItemCheck.GetCount() == 0) {
        CVaroVisualManager2003::OnDrawRibbonMenuArrow(dc, element, image, rect);
        return;
    }
    const int align = ImageAlignment();
    if (align == 3)
        InflateRect(&rect, -5, -5);
    m_imgMenuItemCheck.DrawEx(dc, rect, 0, align, align);
}

void CVaroVisualManager2007::OnDrawRibbonPanelCaption(HDC dc, CVaroRibbonPanel* panel, RECT caption)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonPanelCaption(dc, panel, caption);
        return;
    }
    if (panel->IsKindOf(RUNTIME_CLASS(CVaroRibbonMainPanel)) || panel->name.empty())
        return;
    if (panel->hasLaunchButton)
        caption.right = panel->launchRect.left;
    InflateRect(&caption, -1, -1);
    OffsetRect(&caption, 0, -1);
    const COLORREF color = panel->highlighted ? m_clrRibbonPanelCaptionTextHighlighted : m_clrRibbonPanelCaptionTextNormal;
    const COLORREF old = SetTextColor(dc, color);
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, panel->name.c_str(), -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, mode);
    SetTextColor(dc, old);
}

void CVaroVisualManager2007::OnDrawRibbonDefaultPaneButton(HDC dc, CVaroRibbonDefaultPanelButton* button)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawRibbonDefaultPaneButton(dc, button);
        return;
    }
    OnFillRibbonButton(dc, button);
    const RECT rect = button->GetRect();
    const SIZE arrow = CVaroMenuImages::Size();
    if (button->quickAccess) {
        if (m_ctrlRibbonBtnDefaultQAT.IsLoaded()) {
            m_ctrlRibbonBtnDefaultQAT.Draw(dc, rect, button->IsDroppedDown() ? 2 : HotState(button));
        } else if (m_ctrlRibbonBtnDefaultQATIcon.IsLoaded()) {
            const int height = std::min<int>(m_ctrlRibbonBtnDefaultQATIcon.GetCellHeight(), RectHeight(rect) / 2);
            m_ctrlRibbonBtnDefaultQATIcon.Draw(dc, {rect.left + 1, rect.bottom - height, rect.right - 1, rect.bottom}, 0);
        }
        if (m_ctrlRibbonBtnDefaultQAT.IsLoaded())
            return;
        button->DrawLargeImage(dc, {rect.left, rect.top, rect.right, rect.top + arrow.cy});
        OnDrawRibbonButtonBorder(dc, button);
        return;
    }

    const int middle = rect.top + RectHeight(rect) / 2;
    if (m_ctrlRibbonBtnDefaultIcon.IsLoaded()) {
        // The skin's interior centred on the middle of the button's upper half.
        const int cx = m_ctrlRibbonBtnDefaultIcon.GetCellWidth(), cy = m_ctrlRibbonBtnDefaultIcon.GetCellHeight();
        const RECT& interior = m_ctrlRibbonBtnDefaultIcon.GetParams().Interior;
        const int centreX = rect.left + RectWidth(rect) / 2, centreY = rect.top + (middle - rect.top) / 2;
        const int x = centreX - (interior.left + interior.right) / 2, y = centreY - (interior.top + interior.bottom) / 2;
        m_ctrlRibbonBtnDefaultIcon.Draw(dc, {x, y, x + cx, y + cy}, 0);
    }
    button->DrawLargeImage(dc, {rect.left, rect.top, rect.right, middle});

    const COLORREF old =
        SetTextColor(dc, button->IsHighlighted() ? m_clrRibbonPanelTextHighlighted : m_clrRibbonPanelTextNormal);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
    RECT label{rect.left, middle, rect.right, rect.bottom}, measured = label;
    DrawTextA(dc, button->name.c_str(), -1, &measured, format | DT_CALCRECT);
    DrawTextA(dc, button->name.c_str(), -1, &label, format);
    SetBkMode(dc, mode);
    RECT arrowRect;
    if (button->labelLines <= 1) {
        const int top = middle + RectHeight(measured);
        arrowRect = {rect.left, top, rect.right, top + arrow.cy};
    } else {
        arrowRect = {rect.right - arrow.cx - 2, rect.bottom - arrow.cy - 2, rect.right - 2, rect.bottom - 2};
    }
    DrawShadedDropArrow(dc, arrowRect);
    SetTextColor(dc, old);
}
