#include <array>
#include <utility>

#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/TagManager.h"
#include "theme/VisualManager2007.h"
#include "panes/ToolTipCtrl.h"

// Loading the look's style: the style text is read section by section, every
// element into its member; what the text lacks keeps its default.

namespace {

// The element's content as a reader of its own; empty when it is missing, so
// that the defaults set before each read still apply.
CVaroTagManager Child(CVaroTagManager& parent, const char* name) {
    std::string content;
    parent.ExtractTag(name, content);
    return CVaroTagManager(content.c_str());
}

BOOL Section(CVaroTagManager& parent, const char* name, CVaroTagManager& child) {
    std::string content;
    if (!parent.ExtractTag(name, content))
        return FALSE;
    child.SetBuffer(content.c_str());
    return TRUE;
}

BOOL ReadColor(CVaroTagManager& reader, const char* name, COLORREF& color) {
    return reader.ReadColor(name, color);
}

// Reads a colour that starts from a preset, taken just before the read.
BOOL ReadColor(CVaroTagManager& reader, const char* name, COLORREF& color, COLORREF preset) {
    color = preset;
    return reader.ReadColor(name, color);
}

// The colours of a tasks pane group: caption dark and light, normal and
// highlighted, the caption texts, and the area's dark and light.
struct TaskGroupColors {
    COLORREF *captionDark, *captionLight, *captionDarkHot, *captionLightHot, *text, *textHot, *areaDark, *areaLight;
};

void ReadTaskGroup(CVaroTagManager& group, const TaskGroupColors& c) {
    CVaroTagManager caption = Child(group, "CAPTION"), area = Child(group, "AREA");
    ReadColor(caption, "DarkNormal", *c.captionDark);
    ReadColor(caption, "LightNormal", *c.captionLight);
    ReadColor(caption, "DarkHighlighted", *c.captionDarkHot);
    ReadColor(caption, "LightHighlighted", *c.captionLightHot);
    ReadColor(caption, "TextNormal", *c.text);
    ReadColor(caption, "TextHighlighted", *c.textHot);
    ReadColor(area, "DarkNormal", *c.areaDark);
    ReadColor(area, "LightNormal", *c.areaLight);
}

// A drop-down button's colours, in the order of these names. Without a skin
// of its own the state colours are read too; with one they keep their
// defaults. The disabled border has no default and the pressed one defaults
// to the highlighted one.
constexpr const char* dropButtonNames[12] = {
    "GradientStartNormal",     "GradientFinishNormal",   "BtnBorderNormal",       "GradientStartHighlighted",
    "GradientFinishHighlighted", "GradientStartDisabled", "GradientFinishDisabled", "GradientStartPressed",
    "GradientFinishPressed",   "BtnBorderHighlighted",   "BtnBorderDisabled",     "BtnBorderPressed"};

void ReadDropButton(CVaroTagManager& button, CVaroControlRenderer& image, const std::array<COLORREF*, 12>& colors,
                    const std::array<COLORREF, 10>& defaults) {
    for (int i = 0; i < 3; ++i)
        ReadColor(button, dropButtonNames[i], *colors[i], defaults[i]);
    if (button.ReadControlRenderer("IMAGE", image, 18002)) {
        for (int i = 3; i < 10; ++i)
            *colors[i] = defaults[i];
        *colors[11] = *colors[9];
        return;
    }
    for (int i = 3; i < 10; ++i)
        ReadColor(button, dropButtonNames[i], *colors[i], defaults[i]);
    ReadColor(button, dropButtonNames[10], *colors[10]);
    ReadColor(button, dropButtonNames[11], *colors[11], *colors[9]);
}

void RebuildPen(PenHandle& pen, COLORREF color) {
    pen.Reset(CreatePen(PS_SOLID, 1, color));
}

void RebuildBrush(BrushHandle& brush, COLORREF color) {
    brush.Reset(CreateSolidBrush(color));
}

} // namespace

void CVaroVisualManager2007::OnUpdateSystemColors() {
    ResetStyle();
    CVaroVisualManager2003::OnUpdateSystemColors();
    if (uiGlobals.isWin9x || !uiGlobals.isAlphaBlendSupported || uiGlobals.IsHighContrastMode() ||
        uiGlobals.bitsPerPixel <= 8)
        return;

    m_popupBorderSize = 1;
    CVaroTagManager reader;
    if (reader.LoadFromResource(styleResourceId, "STYLE_XML"))
        LoadStyleText(reader.GetBuffer());
}

void CVaroVisualManager2007::LoadStyleText(const std::string& text)
{
    CVaroTagManager reader(text.c_str());
    CVaroTagManager style = Child(reader, "STYLE");

    m_nVersionType = 20;
    if (CVaroTagManager version; Section(style, "VERSION", version)) {
        int number = 0;
        version.ReadInt("NUMBER", number);
        if (number == 2007) {
            version.ReadInt("TYPE", m_nVersionType);
            if (m_nVersionType < 10)
                m_nVersionType *= 10;
            m_bStyleLoaded = TRUE;
        }
    }
    if (!m_bStyleLoaded)
        return;

    if (CVaroTagManager section; Section(style, "GLOBALS", section))
        LoadGlobals(section);
    if (CVaroTagManager section; Section(style, "MAINWND", section))
        LoadMainWindow(section);
    if (CVaroTagManager section; Section(style, "MENU", section))
        LoadMenu(section);
    if (CVaroTagManager section; Section(style, "BARS", section))
        LoadBars(section);
    if (m_clrMenuRarely == noneMarker)
        m_clrMenuRarely = m_clrBarBkgnd;
    RebuildBrush(m_brMenuRarely, m_clrMenuRarely);
    // These sections' defaults apply also when the section is missing.
    CVaroTagManager edit = Child(style, "EDIT"), combo = Child(style, "COMBO"), task = Child(style, "TASK"),
                    ribbon = Child(style, "RIBBON"), grid = Child(style, "GRID"), outlook = Child(style, "OUTLOOK"),
                    popup = Child(style, "POPUP");
    LoadEdit(edit);
    LoadCombo(combo);
    LoadTask(task);
    if (CVaroTagManager section; Section(style, "TABS", section))
        LoadTabs(section);
    if (CVaroTagManager section; Section(style, "HEADER", section))
        LoadHeader(section);
    LoadRibbon(ribbon);
    if (CVaroTagManager section; Section(style, "PLANNER", section))
        LoadPlanner(section);
    LoadGrid(grid);
    LoadOutlook(outlook);
    LoadPopup(popup);
}

void CVaroVisualManager2007::LoadCaptionFont(CVaroTagManager& caption) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = CCSIZEOF_STRUCT(NONCLIENTMETRICSA, lfMessageFont);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return;
    caption.ReadFont("FONT", metrics.lfCaptionFont);
    m_fontAppCaption.Reset(CreateFontIndirectA(&metrics.lfCaptionFont));
}

void CVaroVisualManager2007::LoadCaptionButtons(CVaroTagManager& buttons, int size) {
    CVaroTagManager section;
    if (!Section(buttons, size == 0 ? "NORMAL" : "SMALL", section))
        return;
    section.ReadSize("ConstSize", m_szCaptionButton[size]);
    if (SIZE icon{}; section.ReadSize("IconSize", icon)) {
        const std::pair<CVaroToolBarImages*, UINT> strips[] = {{&m_imgCaptionButtonClose[size], 18047u + size},
                                                               {&m_imgCaptionButtonMaximize[size], 18049u + size},
                                                               {&m_imgCaptionButtonMinimize[size], 18051u + size},
                                                               {&m_imgCaptionButtonRestore[size], 18053u + size}};
        for (const auto& [strip, id] : strips) {
            strip->Clear();
            strip->SetImageSize(icon);
            strip->Load(id);
        }
    }
    CVaroTagManager::ParseControlRenderer(section.GetBuffer(), m_ctrlCaptionButtonBack[size], 18045);
}

void CVaroVisualManager2007::ResetStyleMembers() {

    for (CVaroControlRenderer* renderer : {&m_ctrlMainBorderCaption,
                                           &m_ctrlMainBorder,
                                           &m_ctrlMenuItemBack,
                                           &m_ctrlMenuItemShowAll,
                                           &m_ctrlMenuHighlighted,
                                           &m_ctrlMenuHighlightedDisabled,
                                           &m_ctrlMenuButtonBorder,
                                           &m_ctrlToolBarButton,
                                           &m_ctrlToolBarBorder,
                                           &m_ctrlMenuBarButton,
                                           &m_ctrlPopupBarBorder,
                                           &m_ctrlMenuResizeBarBack,
                                           &m_ctrlStatusBarBack,
                                           &m_ctrlStatusBarBackExt,
                                           &m_ctrlComboBtnImage,
                                           &m_ctrlTaskPaneScrollButton,
                                           &m_ctrlRibbonCategoryBack,
                                           &m_ctrlRibbonCategoryTabButton,
                                           &m_ctrlRibbonCategoryTabSeparator,
                                           &m_ctrlRibbonPanelBackTop,
                                           &m_ctrlRibbonPanelBackBottom,
                                           &m_ctrlRibbonPanelCaptionLaunchBtn,
                                           &m_ctrlRibbonPanelQAT,
                                           &m_ctrlRibbonBtnGroupF,
                                           &m_ctrlRibbonBtnGroupM,
                                           &m_ctrlRibbonBtnGroupL,
                                           &m_ctrlRibbonBtnGroupS,
                                           &m_ctrlRibbonBtnGroupMenuFC,
                                           &m_ctrlRibbonBtnGroupMenuFM,
                                           &m_ctrlRibbonBtnGroupMenuMC,
                                           &m_ctrlRibbonBtnGroupMenuMM,
                                           &m_ctrlRibbonBtnGroupMenuLC,
                                           &m_ctrlRibbonBtnGroupMenuLM,
                                           &m_ctrlRibbonBtnNormalS,
                                           &m_ctrlRibbonBtnNormalB,
                                           &m_ctrlRibbonBtnDefault,
                                           &m_ctrlRibbonBtnDefaultIcon,
                                           &m_ctrlRibbonBtnDefaultQAT,
                                           &m_ctrlRibbonBtnDefaultQATIcon,
                                           &m_ctrlRibbonBtnMenuHC,
                                           &m_ctrlRibbonBtnMenuHM,
                                           &m_ctrlRibbonBtnMenuVC,
                                           &m_ctrlRibbonBtnMenuVM,
                                           &m_ctrlRibbonBtnCheck,
                                           &m_ctrlRibbonBtnPanelTop,
                                           &m_ctrlRibbonBtnPanelMiddle,
                                           &m_ctrlRibbonBtnPanelBottom,
                                           &m_ctrlRibbonEditBtnImage,
                                           &m_ctrlRibbonContextPanelBackTop,
                                           &m_ctrlRibbonContextPanelBackBottom,
                                           &m_ctrlRibbonContextSeparator,
                                           &m_ctrlRibbonMainButton,
                                           &m_ctrlRibbonMainPanelBack,
                                           &m_ctrlRibbonMainPanelBorder,
                                           &m_ctrlRibbonMainPanelButton,
                                           &m_ctrlRibbonCaptionQA,
                                           &m_ctrlRibbonCaptionQAGlass,
                                           &m_ctrlRibbonStatusBarPaneButton,
                                           &m_ctrlRibbonSliderThumb,
                                           &m_ctrlRibbonSliderPlus,
                                           &m_ctrlRibbonSliderMinus,
                                           &m_ctrlRibbonProgressBack,
                                           &m_ctrlRibbonProgressNormal,
                                           &m_ctrlRibbonProgressNormalExt,
                                           &m_ctrlRibbonProgressInfinity,
                                           &m_ctrlRibbonBorderQAT,
                                           &m_ctrlRibbonBorderFloaty,
                                           &m_ctrlRibbonKeyTipBack,
                                           &m_ctrlOutlookPageButtonBack,
                                           &m_ctrlOutlookBarBack})
        renderer->Reset();
    for (CVaroToolBarImages* images :
         {&m_imgMenuItemCheck, &m_imgMenuItemRadio, &m_imgToolBarGripper, &m_imgToolBarTear, &m_imgMenuResizeBarIconHV,
          &m_imgMenuResizeBarIconHVT, &m_imgMenuResizeBarIconV, &m_imgStatusBarPaneBorder, &m_imgStatusBarSizeBox,
          &m_imgRibbonPanelCaptionLaunchIcon, &m_imgRibbonPanelSeparator, &m_imgRibbonBtnDefaultImage})
        images->Clear();
    for (COLORREF* color : {&m_clrHighlightGradientDark,
                            &m_clrHighlightGradientLight,
                            &m_clrHighlightDnGradientDark,
                            &m_clrHighlightDnGradientLight,
                            &m_clrHighlightCheckedGradientDark,
                            &m_clrHighlightCheckedGradientLight,
                            &m_clrPressedButtonBorder,
                            &m_clrAppCaptionActiveStart,
                            &m_clrAppCaptionActiveFinish,
                            &m_clrAppCaptionInactiveStart,
                            &m_clrAppCaptionInactiveFinish,
                            &m_clrAppCaptionActiveText,
                            &m_clrAppCaptionInactiveText,
                            &m_clrAppCaptionActiveTitleText,
                            &m_clrAppCaptionInactiveTitleText,
                            &m_clrMainClientArea,
                            &m_clrMenuLight,
                            &m_clrMenuRarely,
                            &m_clrMenuSeparator1,
                            &m_clrMenuSeparator2,
                            &m_clrMenuItemBorder,
                            &m_clrMenuTextNormal,
                            &m_clrMenuTextHighlighted,
                            &m_clrMenuTextDisabled,
                            &m_clrBarBkgnd,
                            &m_clrBarGradientLight,
                            &m_clrBarGradientDark,
                            &m_clrToolBarGradientLight,
                            &m_clrToolBarGradientDark,
                            &m_clrToolBarGradientVertLight,
                            &m_clrToolBarGradientVertDark,
                            &m_clrToolBarCustomizeButtonGradientLight,
                            &m_clrToolBarCustomizeButtonGradientDark,
                            &m_clrToolBarTextNormal,
                            &m_clrToolBarTextHighlighted,
                            &m_clrToolBarTextDisabled,
                            &m_clrToolBarBottomLine,
                            &m_clrMenuBarGradientLight,
                            &m_clrMenuBarGradientDark,
                            &m_clrMenuBarGradientVertLight,
                            &m_clrMenuBarGradientVertDark,
                            &m_clrMenuBarTextNormal,
                            &m_clrMenuBarTextHighlighted,
                            &m_clrMenuBarTextDisabled,
                            &m_clrStatusBarTextNormal,
                            &m_clrStatusBarTextDisabled,
                            &m_clrStatusBarTextExtendedDisabled,
                            &m_clrCaptionBarGradientLight,
                            &m_clrCaptionBarGradientDark,
                            &m_clrCaptionBarTextNormal,
                            &m_clrEditBorderNormal,
                            &m_clrEditBorderHighlighted,
                            &m_clrEditBorderDisabled,
                            &m_clrEditSelection,
                            &m_clrComboBorderNormal,
                            &m_clrComboBorderHighlighted,
                            &m_clrComboBorderDisabled,
                            &m_clrComboBorderPressed,
                            &m_clrComboSelection,
                            &m_clrComboBtnGradientStartNormal,
                            &m_clrComboBtnGradientFinishNormal,
                            &m_clrComboBtnBorderNormal,
                            &m_clrComboBtnGradientStartHighlighted,
                            &m_clrComboBtnGradientFinishHighlighted,
                            &m_clrComboBtnGradientStartDisabled,
                            &m_clrComboBtnGradientFinishDisabled,
                            &m_clrComboBtnGradientStartPressed,
                            &m_clrComboBtnGradientFinishPressed,
                            &m_clrComboBtnBorderHighlighted,
                            &m_clrComboBtnBorderDisabled,
                            &m_clrComboBtnBorderPressed,
                            &m_clrTaskPaneGradientDark,
                            &m_clrTaskPaneGradientLight,
                            &m_clrTaskGroupCaptionDarkNormal,
                            &m_clrTaskGroupCaptionLightNormal,
                            &m_clrTaskGroupCaptionDarkHighlighted,
                            &m_clrTaskGroupCaptionLightHighlighted,
                            &m_clrTaskGroupCaptionTextNormal,
                            &m_clrTaskGroupCaptionTextHighlighted,
                            &m_clrTaskGroupAreaDarkNormal,
                            &m_clrTaskGroupAreaLightNormal,
                            &m_clrTaskGroupSpecialCaptionDarkNormal,
                            &m_clrTaskGroupSpecialCaptionLightNormal,
                            &m_clrTaskGroupSpecialCaptionDarkHighlighted,
                            &m_clrTaskGroupSpecialCaptionLightHighlighted,
                            &m_clrTaskGroupSpecialCaptionTextNormal,
                            &m_clrTaskGroupSpecialCaptionTextHighlighted,
                            &m_clrTaskGroupSpecialAreaDarkNormal,
                            &m_clrTaskGroupSpecialAreaLightNormal,
                            &m_clrTaskGroupBorder,
                            &m_clrTabTextActive,
                            &m_clrTabTextInactive,
                            &m_clrTabFlatBlack,
                            &m_clrTabFlatHighlight,
                            &m_clrHeaderNormalStart,
                            &m_clrHeaderNormalFinish,
                            &m_clrHeaderNormalBorder,
                            &m_clrHeaderHighlightedStart,
                            &m_clrHeaderHighlightedFinish,
                            &m_clrHeaderHighlightedBorder,
                            &m_clrHeaderPressedStart,
                            &m_clrHeaderPressedFinish,
                            &m_clrHeaderPressedBorder,
                            &m_clrRibbonCategoryTabTextNormal,
                            &m_clrRibbonCategoryTabTextHighlighted,
                            &m_clrRibbonPanelCaptionTextNormal,
                            &m_clrRibbonPanelCaptionTextHighlighted,
                            &m_clrRibbonEditNormal,
                            &m_clrRibbonEditHighlighted,
                            &m_clrRibbonEditDisabled,
                            &m_clrRibbonEditPressed,
                            &m_clrRibbonEditBorderNormal,
                            &m_clrRibbonEditBorderHighlighted,
                            &m_clrRibbonEditBorderDisabled,
                            &m_clrRibbonEditBorderPressed,
                            &m_clrRibbonEditSelection,
                            &m_clrRibbonEditBtnGradientStartNormal,
                            &m_clrRibbonEditBtnGradientFinishNormal,
                            &m_clrRibbonEditBtnBorderNormal,
                            &m_clrRibbonEditBtnGradientStartHighlighted,
                            &m_clrRibbonEditBtnGradientFinishHighlighted,
                            &m_clrRibbonEditBtnGradientStartDisabled,
                            &m_clrRibbonEditBtnGradientFinishDisabled,
                            &m_clrRibbonEditBtnGradientStartPressed,
                            &m_clrRibbonEditBtnGradientFinishPressed,
                            &m_clrRibbonEditBtnBorderHighlighted,
                            &m_clrRibbonEditBtnBorderDisabled,
                            &m_clrRibbonEditBtnBorderPressed,
                            &m_clrRibbonPanelTextNormal,
                            &m_clrRibbonPanelTextHighlighted,
                            &m_clrRibbonContextPanelCaptionTextNormal,
                            &m_clrRibbonContextPanelCaptionTextHighlighted,
                            &m_clrRibbonContextPanelTextNormal,
                            &m_clrRibbonContextPanelTextHighlighted,
                            &m_clrRibbonKeyTipTextNormal,
                            &m_clrRibbonKeyTipTextDisabled,
                            &m_clrRibbonHyperlinkInactive,
                            &m_clrRibbonHyperlinkActive,
                            &m_clrRibbonHyperlinkStatusbarInactive,
                            &m_clrRibbonHyperlinkStatusbarActive,
                            &m_clrPlannerWork,
                            &m_clrPlannerNcArea,
                            &m_clrPlannerNcLine,
                            &m_clrPlannerNcText,
                            &m_clrPlannerTodayCaption1Start,
                            &m_clrPlannerTodayCaption1Finish,
                            &m_clrPlannerTodayCaption2Start,
                            &m_clrPlannerTodayCaption2Finish,
                            &m_clrPlannerTodayBorder,
                            &m_clrGridHeaderNormalStart,
                            &m_clrGridHeaderNormalFinish,
                            &m_clrGridHeaderNormalBorder,
                            &m_clrGridHeaderPressedStart,
                            &m_clrGridHeaderPressedFinish,
                            &m_clrGridHeaderPressedBorder,
                            &m_clrGridLeftOffset,
                            &m_clrGridGroupLine,
                            &m_clrGridGroupSubLine,
                            &m_clrOutlookCaptionTextNormal,
                            &m_clrOutlookPageButtonTextNormal,
                            &m_clrOutlookPageButtonTextHighlighted,
                            &m_clrOutlookPageButtonTextPressed,
                            &m_clrPopupGradientFillLight,
                            &m_clrPopupGradientFillDark})
        *color = none;
    for (PenHandle* pen :
         {&m_penMenuSeparator1, &m_penMenuSeparator2, &m_penMenuItemBorder, &m_penToolBarBottomLine,
          &m_penTaskGroupBorder, &m_penGridSeparator, &m_penGridExpandBoxLight, &m_penGridExpandBoxDark})
        pen->Reset();
    for (BrushHandle* brush : {&m_brFloatToolBarBorder, &m_brMainClientArea, &m_brMenuLight, &m_brMenuRarely,
                               &m_brBarBkgnd, &m_brPlannerWork})
        brush->Reset();
    for (int i = 0; i < 2; ++i) {
        m_ctrlCaptionButtonBack[i].Reset();
        m_ctrlTab3D[i].Reset();
        m_ctrlTabFlat[i].Reset();
        for (CVaroToolBarImages* images : {&m_imgCaptionButtonClose[i], &m_imgCaptionButtonRestore[i],
                                           &m_imgCaptionButtonMaximize[i], &m_imgCaptionButtonMinimize[i]})
            images->Clear();
        m_penTabFlatInner[i].Reset();
        m_penTabFlatOuter[i].Reset();
    }
    for (RibbonContextSkin& skin : m_RibbonContextSkins) {
        for (CVaroControlRenderer* renderer : {&skin.captionBack, &skin.categoryBack, &skin.tab, &skin.defaultButton})
            renderer->Reset();
        skin.captionText = skin.tabTextNormal = skin.tabTextHighlighted = none;
    }
    for (CBitmapCache* cache : Caches())
        cache->RemoveAll();
    m_fontAppCaption.Reset();
    m_penToolBarSeparatorLight.Reset();
    m_penSeparatorWhite.Reset();
    m_clrTabFlatBlack = m_clrTabFlatHighlight = m_clrTabTextActive = m_clrTabTextInactive = noneMarker;
    m_clrPlannerTodayCaption1Start = RGB(247, 208, 112);
    m_clrPlannerTodayCaption1Finish = RGB(251, 230, 148);
    m_clrPlannerTodayCaption2Start = RGB(239, 155, 30);
    m_clrPlannerTodayCaption2Finish = RGB(250, 224, 139);
    m_clrPlannerTodayBorder = RGB(238, 147, 17);
    m_clrPlannerNcArea = uiGlobals.colorButtonFace;
    m_clrPlannerNcLine = uiGlobals.colorButtonShadow;
    m_clrPlannerNcText = uiGlobals.colorButtonText;
    m_clrCaptionBarTextNormal = uiGlobals.colorBarWindow;
    RebuildPen(m_penGridSeparator, uiGlobals.colorBarShadow);
    m_clrGridLeftOffset = uiGlobals.colorBarFace;
    m_bToolTipParamsRead = FALSE;
    m_ToolTipParams = CVaroToolTipParams();
    m_activeWindows.clear();
    m_bPlannerBlack = FALSE;
    m_nVersionType = 20;
}

void CVaroVisualManager2007::LoadGlobals(CVaroTagManager& r0) {
    ReadColor(r0, "BarText", uiGlobals.colorBarText);
    if (ReadColor(r0, "BarFace", uiGlobals.colorBarFace)) {
        uiGlobals.brushBarFace.Reset(CreateSolidBrush(uiGlobals.colorBarFace));
        m_clrMenuShadow = uiGlobals.colorBarFace;
    }
    if (ReadColor(r0, "ActiveCaption", uiGlobals.colorActiveCaption)) {
        uiGlobals.colorInactiveCaption = uiGlobals.colorActiveCaption;
        uiGlobals.brushActiveCaption.Reset(CreateSolidBrush(uiGlobals.colorActiveCaption));
    }
    if (ReadColor(r0, "CaptionText", uiGlobals.colorCaptionText))
        uiGlobals.colorInactiveCaptionText = uiGlobals.colorCaptionText;
    ReadColor(r0, "InactiveCaption", uiGlobals.colorInactiveCaption);
    uiGlobals.brushInactiveCaption.Reset(CreateSolidBrush(uiGlobals.colorInactiveCaption));
    ReadColor(r0, "InactiveCaptionText", uiGlobals.colorInactiveCaptionText);
    ReadColor(r0, "BarShadow", uiGlobals.colorBarShadow);
    ReadColor(r0, "BarDkShadow", uiGlobals.colorBarDarkShadow);
    ReadColor(r0, "BarLight", uiGlobals.colorBarLight);
    if (COLORREF border; ReadColor(r0, "FloatToolBarBorder", border))
        RebuildBrush(m_brFloatToolBarBorder, border);
    ReadColor(r0, "HighlightGradientDark", m_clrHighlightGradientDark);
    ReadColor(r0, "HighlightGradientLight", m_clrHighlightGradientLight);
    ReadColor(r0, "HighlightDnGradientDark", m_clrHighlightDnGradientDark, m_clrHighlightGradientLight);
    ReadColor(r0, "HighlightDnGradientLight", m_clrHighlightDnGradientLight, m_clrHighlightGradientDark);
    ReadColor(r0, "HighlightCheckedGradientDark", m_clrHighlightCheckedGradientDark, m_clrHighlightDnGradientLight);
    ReadColor(r0, "HighlightCheckedGradientLight", m_clrHighlightCheckedGradientLight, m_clrHighlightDnGradientDark);
    ReadColor(r0, "PressedButtonBorder", m_clrPressedButtonBorder);
    COLORREF highlight, highlightText;
    const BOOL hasHighlight = ReadColor(r0, "Highlight", highlight);
    if (ReadColor(r0, "HighlightText", highlightText) && hasHighlight) {
        uiGlobals.colorHighlight = highlight;
        uiGlobals.colorHighlightText = highlightText;
        uiGlobals.brushHighlight.Reset(CreateSolidBrush(highlight));
    }
    ReadColor(r0, "MenuShadowColor", m_clrMenuShadow);
    m_bToolTipParamsRead = r0.ReadToolTipParams("TOOLTIP", m_ToolTipParams);
}

void CVaroVisualManager2007::LoadMainWindow(CVaroTagManager& r0) {
    {
        CVaroTagManager r1 = Child(r0, "CAPTION");
        LoadCaptionFont(r1);
        ReadColor(r1, "ActiveStart", m_clrAppCaptionActiveStart);
        ReadColor(r1, "ActiveFinish", m_clrAppCaptionActiveFinish);
        ReadColor(r1, "InactiveStart", m_clrAppCaptionInactiveStart);
        ReadColor(r1, "InactiveFinish", m_clrAppCaptionInactiveFinish);
        ReadColor(r1, "ActiveText", m_clrAppCaptionActiveText);
        ReadColor(r1, "InactiveText", m_clrAppCaptionInactiveText);
        ReadColor(r1, "ActiveTitleText", m_clrAppCaptionActiveTitleText);
        ReadColor(r1, "InactiveTitleText", m_clrAppCaptionInactiveTitleText);
        r1.ReadBool("TextCenter", m_bAppCaptionTextCenter);
        r1.ReadControlRenderer("BORDER", m_ctrlMainBorderCaption, 18005);
        m_szCaptionButton[0] = {GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)};
        m_szCaptionButton[1] = {GetSystemMetrics(SM_CXSMSIZE), GetSystemMetrics(SM_CYSMSIZE)};
        if (CVaroTagManager r2; Section(r1, "BUTTONS", r2))
            for (int i = 0; i < 2; ++i)
                LoadCaptionButtons(r2, i);
    }
    r0.ReadControlRenderer("BORDER", m_ctrlMainBorder, 18004);
    if (ReadColor(r0, "MainClientArea", m_clrMainClientArea))
        RebuildBrush(m_brMainClientArea, m_clrMainClientArea);
}

void CVaroVisualManager2007::LoadMenu(CVaroTagManager& r0) {
    if (ReadColor(r0, "Light", m_clrMenuLight))
        RebuildBrush(m_brMenuLight, m_clrMenuLight);
    ReadColor(r0, "Rarely", m_clrMenuRarely, noneMarker);
    if (ReadColor(r0, "Separator1", m_clrMenuSeparator1))
        RebuildPen(m_penMenuSeparator1, m_clrMenuSeparator1);
    if (ReadColor(r0, "Separator2", m_clrMenuSeparator2))
        RebuildPen(m_penMenuSeparator2, m_clrMenuSeparator2);
    if (ReadColor(r0, "ItemBorder", m_clrMenuItemBorder))
        RebuildPen(m_penMenuItemBorder, m_clrMenuItemBorder);
    r0.ReadInt("BorderSize", m_popupBorderSize);
    r0.ReadControlRenderer("ItemBack", m_ctrlMenuItemBack, 18008);
    r0.ReadToolBarImages("ItemCheck", m_imgMenuItemCheck, 18009);
    r0.ReadToolBarImages("ItemRadio", m_imgMenuItemRadio, 18010);
    r0.ReadControlRenderer("ItemShowAll", m_ctrlMenuItemShowAll, 18011);
    r0.ReadControlRenderer("Highlighted", m_ctrlMenuHighlighted, 18006);
    r0.ReadControlRenderer("HighlightedDisabled", m_ctrlMenuHighlightedDisabled, 18007);
    r0.ReadControlRenderer("ButtonBorder", m_ctrlMenuButtonBorder, 18216);
    ReadColor(r0, "TextNormal", m_clrMenuTextNormal);
    ReadColor(r0, "TextHighlighted", m_clrMenuTextHighlighted);
    ReadColor(r0, "TextDisabled", m_clrMenuTextDisabled);
    COLORREF glyphs = m_clrMenuTextNormal;
    if (CVaroTagManager r1; Section(r0, "COLORS", r1)) {
        ReadColor(r1, "Black", glyphs);
        CVaroMenuImages::SetColor(CVaroMenuImages::Black, glyphs);
        ReadColor(r1, "Black2", glyphs);
        CVaroMenuImages::SetColor(CVaroMenuImages::Custom, glyphs);
        const std::pair<const char*, int> others[] = {{"Gray", CVaroMenuImages::Gray},
                                                      {"LtGray", CVaroMenuImages::LtGray},
                                                      {"White", CVaroMenuImages::White},
                                                      {"DkGray", CVaroMenuImages::DkGray}};
        for (const auto& [name, state] : others)
            if (COLORREF color; ReadColor(r1, name, color))
                CVaroMenuImages::SetColor(state, color);
    } else {
        ReadColor(r0, "ImagesColor", glyphs);
        CVaroMenuImages::SetColor(CVaroMenuImages::Black, glyphs);
        CVaroMenuImages::SetColor(CVaroMenuImages::Custom, glyphs);
    }
}

void CVaroVisualManager2007::LoadBars(CVaroTagManager& r0) {
    if (CVaroTagManager r1; Section(r0, "DEFAULT", r1)) {
        if (ReadColor(r1, "Bkgnd", m_clrBarBkgnd))
            RebuildBrush(m_brBarBkgnd, m_clrBarBkgnd);
        ReadColor(r1, "GradientLight", m_clrBarGradientLight);
        ReadColor(r1, "GradientDark", m_clrBarGradientDark, m_clrBarGradientLight);
    }
    if (CVaroTagManager r1; Section(r0, "TOOLBAR", r1)) {
        m_clrToolBarGradientMix =
            CVaroDrawManager::MixColorsHsv(m_clrBarGradientDark, m_clrBarGradientLight, 1.0, 1, 1);
        ReadColor(r1, "GradientLight", m_clrToolBarGradientLight, m_clrBarGradientLight);
        ReadColor(r1, "GradientDark", m_clrToolBarGradientDark, m_clrBarGradientDark);
        ReadColor(r1, "GradientVertLight", m_clrToolBarGradientVertLight, m_clrToolBarGradientLight);
        ReadColor(r1, "GradientVertDark", m_clrToolBarGradientVertDark, m_clrToolBarGradientDark);
        ReadColor(r1, "CustomizeButtonGradientLight", m_clrToolBarCustomizeButtonGradientLight);
        ReadColor(r1, "CustomizeButtonGradientDark", m_clrToolBarCustomizeButtonGradientDark);
        r1.ReadToolBarImages("GRIPPER", m_imgToolBarGripper, 18003);
        r1.ReadToolBarImages("TEAR", m_imgToolBarTear, 18057);
        r1.ReadControlRenderer("BUTTON", m_ctrlToolBarButton, 18058);
        r1.ReadControlRenderer("BORDER", m_ctrlToolBarBorder, 18059);
        ReadColor(r1, "TextNormal", m_clrToolBarTextNormal, uiGlobals.colorBarText);
        ReadColor(r1, "TextHighlighted", m_clrToolBarTextHighlighted, uiGlobals.colorBarText);
        ReadColor(r1, "TextDisabled", m_clrToolBarTextDisabled);
        if (ReadColor(r1, "BottomLineColor", m_clrToolBarBottomLine))
            RebuildPen(m_penToolBarBottomLine, m_clrToolBarBottomLine);
        RebuildPen(m_penToolBarSeparatorLight,
                   CVaroDrawManager::BlendColors(m_clrToolBarBottomLine, RGB(255, 255, 255), 95));
        RebuildPen(m_penSeparatorWhite, RGB(255, 255, 255));
    }
    if (CVaroTagManager r1; Section(r0, "MENUBAR", r1)) {
        ReadColor(r1, "GradientLight", m_clrMenuBarGradientLight, m_clrToolBarGradientLight);
        ReadColor(r1, "GradientDark", m_clrMenuBarGradientDark, m_clrToolBarGradientDark);
        ReadColor(r1, "GradientVertLight", m_clrMenuBarGradientVertLight, m_clrMenuBarGradientLight);
        ReadColor(r1, "GradientVertDark", m_clrMenuBarGradientVertDark, m_clrMenuBarGradientDark);
        ReadColor(r1, "TextNormal", m_clrMenuBarTextNormal, m_clrToolBarTextNormal);
        ReadColor(r1, "TextHighlighted", m_clrMenuBarTextHighlighted, m_clrToolBarTextHighlighted);
        ReadColor(r1, "TextDisabled", m_clrMenuBarTextDisabled, m_clrToolBarTextDisabled);
        r1.ReadControlRenderer("BUTTON", m_ctrlMenuBarButton, 18012);
    }
    if (CVaroTagManager r1; Section(r0, "POPUPBAR", r1)) {
        r1.ReadControlRenderer("BORDER", m_ctrlPopupBarBorder, 18013);
        if (CVaroTagManager r2; Section(r1, "RESIZEBAR", r2)) {
            r2.ReadControlRenderer("BACK", m_ctrlMenuResizeBarBack, 18212);
            r2.ReadToolBarImages("ICON_HV", m_imgMenuResizeBarIconHV, 18213);
            r2.ReadToolBarImages("ICON_HVT", m_imgMenuResizeBarIconHVT, 18218);
            r2.ReadToolBarImages("ICON_V", m_imgMenuResizeBarIconV, 18214);
        }
    }
    if (CVaroTagManager r1; Section(r0, "STATUSBAR", r1)) {
        r1.ReadControlRenderer("BACK", m_ctrlStatusBarBack, 18065);
        r1.ReadControlRenderer("BACK_EXT", m_ctrlStatusBarBackExt, 18066);
        r1.ReadToolBarImages("PANEBORDER", m_imgStatusBarPaneBorder, 18043);
        r1.ReadToolBarImages("SIZEBOX", m_imgStatusBarSizeBox, 18044);
        ReadColor(r1, "TextNormal", m_clrStatusBarTextNormal, m_clrMenuBarTextNormal);
        ReadColor(r1, "TextDisabled", m_clrStatusBarTextDisabled, m_clrMenuBarTextDisabled);
        ReadColor(r1, "TextExtendedDisabled", m_clrStatusBarTextExtendedDisabled, m_clrMenuBarTextDisabled);
    }
    if (CVaroTagManager r1; Section(r0, "CAPTIONBAR", r1)) {
        ReadColor(r1, "GradientLight", m_clrCaptionBarGradientLight);
        ReadColor(r1, "GradientDark", m_clrCaptionBarGradientDark);
        ReadColor(r1, "TextNormal", m_clrCaptionBarTextNormal);
    }
}

void CVaroVisualManager2007::LoadEdit(CVaroTagManager& r0) {
    ReadColor(r0, "BorderNormal", m_clrEditBorderNormal, uiGlobals.colorWindow);
    ReadColor(r0, "BorderHighlighted", m_clrEditBorderHighlighted, m_clrMenuItemBorder);
    ReadColor(r0, "BorderDisabled", m_clrEditBorderDisabled, uiGlobals.colorButtonShadow);
    ReadColor(r0, "Selection", m_clrEditSelection, uiGlobals.colorHighlight);
}

void CVaroVisualManager2007::LoadCombo(CVaroTagManager& r0) {
    ReadColor(r0, "BorderNormal", m_clrComboBorderNormal, uiGlobals.colorWindow);
    ReadColor(r0, "BorderHighlighted", m_clrComboBorderHighlighted, m_clrMenuItemBorder);
    ReadColor(r0, "BorderDisabled", m_clrComboBorderDisabled, uiGlobals.colorButtonShadow);
    ReadColor(r0, "BorderPressed", m_clrComboBorderPressed, m_clrComboBorderHighlighted);
    ReadColor(r0, "Selection", m_clrComboSelection, uiGlobals.colorHighlight);
    CVaroTagManager button = Child(r0, "BUTTON");
    ReadDropButton(button, m_ctrlComboBtnImage,
                   {&m_clrComboBtnGradientStartNormal, &m_clrComboBtnGradientFinishNormal, &m_clrComboBtnBorderNormal,
                    &m_clrComboBtnGradientStartHighlighted, &m_clrComboBtnGradientFinishHighlighted,
                    &m_clrComboBtnGradientStartDisabled, &m_clrComboBtnGradientFinishDisabled,
                    &m_clrComboBtnGradientStartPressed, &m_clrComboBtnGradientFinishPressed,
                    &m_clrComboBtnBorderHighlighted, &m_clrComboBtnBorderDisabled, &m_clrComboBtnBorderPressed},
                   {m_clrToolBarGradientDark, m_clrToolBarGradientLight, uiGlobals.colorWindow,
                    m_clrHighlightGradientDark, m_clrHighlightGradientLight, uiGlobals.colorButtonFace,
                    uiGlobals.colorButtonFace, m_clrHighlightDnGradientDark, m_clrHighlightDnGradientLight,
                    m_clrMenuItemBorder});
}

void CVaroVisualManager2007::LoadTask(CVaroTagManager& r0) {
    ReadColor(r0, "GradientDark", m_clrTaskPaneGradientDark, m_clrBarGradientLight);
    ReadColor(r0, "GradientLight", m_clrTaskPaneGradientLight, m_clrBarGradientLight);
    {
        CVaroTagManager r1 = Child(r0, "GROUP");
        CVaroTagManager normal = Child(r1, "NORMAL"), special = Child(r1, "SPECIAL");
        ReadTaskGroup(normal, {&m_clrTaskGroupCaptionDarkNormal, &m_clrTaskGroupCaptionLightNormal,
                               &m_clrTaskGroupCaptionDarkHighlighted, &m_clrTaskGroupCaptionLightHighlighted,
                               &m_clrTaskGroupCaptionTextNormal, &m_clrTaskGroupCaptionTextHighlighted,
                               &m_clrTaskGroupAreaDarkNormal, &m_clrTaskGroupAreaLightNormal});
        ReadTaskGroup(special, {&m_clrTaskGroupSpecialCaptionDarkNormal, &m_clrTaskGroupSpecialCaptionLightNormal,
                                &m_clrTaskGroupSpecialCaptionDarkHighlighted,
                                &m_clrTaskGroupSpecialCaptionLightHighlighted,
                                &m_clrTaskGroupSpecialCaptionTextNormal, &m_clrTaskGroupSpecialCaptionTextHighlighted,
                                &m_clrTaskGroupSpecialAreaDarkNormal, &m_clrTaskGroupSpecialAreaLightNormal});
        if (ReadColor(r1, "BORDER", m_clrTaskGroupBorder))
            RebuildPen(m_penTaskGroupBorder, m_clrTaskGroupBorder);
    }
    r0.ReadControlRenderer("SCROLL_BUTTON", m_ctrlTaskPaneScrollButton, 18056);
}

void CVaroVisualManager2007::LoadTabs(CVaroTagManager& r0) {
    ReadColor(r0, "TextColorActive", m_clrTabTextActive);
    ReadColor(r0, "TextColorInactive", m_clrTabTextInactive);
    // Each tab skin in two copies: as drawn, and flipped for tabs at the bottom.
    auto readPair = [](CVaroTagManager& section, CVaroControlRenderer(&pair)[2], UINT bitmap) {
        CVaroControlRendererParams params;
        params.ResourceId = bitmap;
        if (section.ReadControlRendererParams("BUTTON", params)) {
            pair[0].Create(params);
            pair[1].Create(params, TRUE);
        }
    };
    if (CVaroTagManager r1; Section(r0, "3D", r1))
        readPair(r1, m_ctrlTab3D, 18055);
    if (CVaroTagManager r1; Section(r0, "FLAT", r1)) {
        readPair(r1, m_ctrlTabFlat, 18069);
        ReadColor(r1, "Black", m_clrTabFlatBlack);
        ReadColor(r1, "Highlight", m_clrTabFlatHighlight);
        const std::pair<const char*, PenHandle*> pens[] = {{"BorderInnerNormal", &m_penTabFlatInner[0]},
                                                           {"BorderInnerActive", &m_penTabFlatInner[1]},
                                                           {"BorderOuterNormal", &m_penTabFlatOuter[0]},
                                                           {"BorderOuterActive", &m_penTabFlatOuter[1]}};
        for (const auto& [name, pen] : pens)
            if (COLORREF color; ReadColor(r1, name, color))
                RebuildPen(*pen, color);
    }
}

void CVaroVisualManager2007::LoadHeader(CVaroTagManager& r0) {
    ReadColor(r0, "NormalStart", m_clrHeaderNormalStart);
    ReadColor(r0, "NormalFinish", m_clrHeaderNormalFinish);
    ReadColor(r0, "NormalBorder", m_clrHeaderNormalBorder);
    ReadColor(r0, "HighlightedStart", m_clrHeaderHighlightedStart);
    ReadColor(r0, "HighlightedFinish", m_clrHeaderHighlightedFinish);
    ReadColor(r0, "HighlightedBorder", m_clrHeaderHighlightedBorder);
    ReadColor(r0, "PressedStart", m_clrHeaderPressedStart);
    ReadColor(r0, "PressedFinish", m_clrHeaderPressedFinish);
    ReadColor(r0, "PressedBorder", m_clrHeaderPressedBorder);
}

void CVaroVisualManager2007::LoadRibbon(CVaroTagManager& r0) {
    {
        CVaroTagManager r1 = Child(r0, "CATEGORY");
        r1.ReadControlRenderer("BACK", m_ctrlRibbonCategoryBack, 18037);
        {
            CVaroTagManager r2 = Child(r1, "TAB");
            r2.ReadControlRenderer("BUTTON", m_ctrlRibbonCategoryTabButton, 18038);
            ReadColor(r2, "TextNormal", m_clrRibbonCategoryTabTextNormal, m_clrMenuBarTextNormal);
            ReadColor(r2, "TextHighlighted", m_clrRibbonCategoryTabTextHighlighted, m_clrMenuBarTextHighlighted);
        }
        r1.ReadControlRenderer("TAB_SEPARATOR", m_ctrlRibbonCategoryTabSeparator, 18039);
    }
    {
        CVaroTagManager r1 = Child(r0, "PANEL");
        {
            CVaroTagManager r2 = Child(r1, "BACK");
            r2.ReadControlRenderer("TOP", m_ctrlRibbonPanelBackTop, 18041);
            r2.ReadControlRenderer("BOTTOM", m_ctrlRibbonPanelBackBottom, 18040);
        }
        {
            CVaroTagManager r2 = Child(r1, "CAPTION");
            r2.ReadControlRenderer("LAUNCH_BTN", m_ctrlRibbonPanelCaptionLaunchBtn, 18027);
            r2.ReadToolBarImages("LAUNCH_ICON", m_imgRibbonPanelCaptionLaunchIcon, 18028);
            ReadColor(r2, "TextNormal", m_clrRibbonPanelCaptionTextNormal, m_clrToolBarTextNormal);
            ReadColor(r2, "TextHighlighted", m_clrRibbonPanelCaptionTextHighlighted, m_clrToolBarTextHighlighted);
        }
        r1.ReadToolBarImages("SEPARATOR", m_imgRibbonPanelSeparator, 18042);
        r1.ReadControlRenderer("QAT", m_ctrlRibbonPanelQAT, 18064);
        {
            CVaroTagManager r2 = Child(r1, "BUTTONS");
            r2.ReadControlRenderer("BUTTON_GROUP_F", m_ctrlRibbonBtnGroupF, 18017);
            r2.ReadControlRenderer("BUTTON_GROUP_M", m_ctrlRibbonBtnGroupM, 18019);
            r2.ReadControlRenderer("BUTTON_GROUP_L", m_ctrlRibbonBtnGroupL, 18018);
            r2.ReadControlRenderer("BUTTON_GROUP_S", m_ctrlRibbonBtnGroupS, 18020);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_F_C", m_ctrlRibbonBtnGroupMenuFC, 18021);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_F_M", m_ctrlRibbonBtnGroupMenuFM, 18022);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_M_C", m_ctrlRibbonBtnGroupMenuMC, 18025);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_M_M", m_ctrlRibbonBtnGroupMenuMM, 18026);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_L_C", m_ctrlRibbonBtnGroupMenuLC, 18023);
            r2.ReadControlRenderer("BUTTON_GROUPMENU_L_M", m_ctrlRibbonBtnGroupMenuLM, 18024);
            r2.ReadControlRenderer("BUTTON_NORMAL_S", m_ctrlRibbonBtnNormalS, 18035);
            r2.ReadControlRenderer("BUTTON_NORMAL_B", m_ctrlRibbonBtnNormalB, 18034);
            r2.ReadControlRenderer("BUTTON_DEFAULT", m_ctrlRibbonBtnDefault, 18015);
            r2.ReadControlRenderer("BUTTON_DEFAULT_ICON", m_ctrlRibbonBtnDefaultIcon, 18016);
            r2.ReadToolBarImages("BUTTON_DEFAULT_IMAGE", m_imgRibbonBtnDefaultImage, 18215);
            r2.ReadControlRenderer("BUTTON_DEFAULT_QAT", m_ctrlRibbonBtnDefaultQAT, 18208);
            if (!m_ctrlRibbonBtnDefaultQAT.IsLoaded())
                r2.ReadControlRenderer("BUTTON_DEFAULT_QAT_ICON", m_ctrlRibbonBtnDefaultQATIcon, 18063);
            r2.ReadControlRenderer("BUTTON_MENU_H_C", m_ctrlRibbonBtnMenuHC, 18030);
            r2.ReadControlRenderer("BUTTON_MENU_H_M", m_ctrlRibbonBtnMenuHM, 18031);
            r2.ReadControlRenderer("BUTTON_MENU_V_C", m_ctrlRibbonBtnMenuVC, 18032);
            r2.ReadControlRenderer("BUTTON_MENU_V_M", m_ctrlRibbonBtnMenuVM, 18033);
            r2.ReadControlRenderer("BUTTON_CHECK", m_ctrlRibbonBtnCheck, 18014);
            r2.ReadControlRenderer("BUTTON_PNL_T", m_ctrlRibbonBtnPanelTop, 18070);
            r2.ReadControlRenderer("BUTTON_PNL_M", m_ctrlRibbonBtnPanelMiddle, 18071);
            r2.ReadControlRenderer("BUTTON_PNL_B", m_ctrlRibbonBtnPanelBottom, 18072);
        }
        {
            CVaroTagManager r2 = Child(r1, "EDIT");
            ReadColor(r2, "Normal", m_clrRibbonEditNormal, uiGlobals.colorBarLight);
            ReadColor(r2, "Highlighted", m_clrRibbonEditHighlighted, uiGlobals.colorWindow);
            ReadColor(r2, "Disabled", m_clrRibbonEditDisabled, uiGlobals.colorButtonFace);
            ReadColor(r2, "Pressed", m_clrRibbonEditPressed, uiGlobals.colorWindow);
            ReadColor(r2, "BorderNormal", m_clrRibbonEditBorderNormal, m_clrEditBorderNormal);
            ReadColor(r2, "BorderHighlighted", m_clrRibbonEditBorderHighlighted, m_clrEditBorderHighlighted);
            ReadColor(r2, "BorderDisabled", m_clrRibbonEditBorderDisabled, m_clrEditBorderDisabled);
            ReadColor(r2, "BorderPressed", m_clrRibbonEditBorderPressed, m_clrEditBorderHighlighted);
            ReadColor(r2, "Selection", m_clrRibbonEditSelection, m_clrEditSelection);
            // The combo box's button colours are the defaults of the ribbon edit's.
            CVaroTagManager button = Child(r2, "BUTTON");
            ReadDropButton(
                button, m_ctrlRibbonEditBtnImage,
                {&m_clrRibbonEditBtnGradientStartNormal, &m_clrRibbonEditBtnGradientFinishNormal,
                 &m_clrRibbonEditBtnBorderNormal, &m_clrRibbonEditBtnGradientStartHighlighted,
                 &m_clrRibbonEditBtnGradientFinishHighlighted, &m_clrRibbonEditBtnGradientStartDisabled,
                 &m_clrRibbonEditBtnGradientFinishDisabled, &m_clrRibbonEditBtnGradientStartPressed,
                 &m_clrRibbonEditBtnGradientFinishPressed, &m_clrRibbonEditBtnBorderHighlighted,
                 &m_clrRibbonEditBtnBorderDisabled, &m_clrRibbonEditBtnBorderPressed},
                {m_clrComboBtnGradientStartNormal, m_clrComboBtnGradientFinishNormal, m_clrComboBtnBorderNormal,
                 m_clrComboBtnGradientStartHighlighted, m_clrComboBtnGradientFinishHighlighted,
                 m_clrComboBtnGradientStartDisabled, m_clrComboBtnGradientFinishDisabled,
                 m_clrComboBtnGradientStartPressed, m_clrComboBtnGradientFinishPressed,
                 m_clrComboBtnBorderHighlighted});
        }
        ReadColor(r1, "TextNormal", m_clrRibbonPanelTextNormal, m_clrToolBarTextNormal);
        ReadColor(r1, "TextHighlighted", m_clrRibbonPanelTextHighlighted, m_clrToolBarTextHighlighted);
    }
    {
        CVaroTagManager r1 = Child(r0, "CONTEXT");
        {
            CVaroTagManager r2 = Child(r1, "CATEGORY");
            // Read once, applied to each of the seven context colours with its own bitmaps.
            CVaroControlRendererParams back, tab, captionBack, defaultButton;
            COLORREF tabText = m_clrRibbonCategoryTabTextNormal,
                     tabTextHighlighted = m_clrRibbonCategoryTabTextHighlighted,
                     captionText = m_clrRibbonCategoryTabTextNormal;
            r2.ReadControlRendererParams("BACK", back);
            {
                CVaroTagManager r3 = Child(r2, "TAB");
                r3.ReadControlRendererParams("BUTTON", tab);
                ReadColor(r3, "TextNormal", tabText);
                ReadColor(r3, "TextHighlighted", tabTextHighlighted);
            }
            {
                CVaroTagManager r3 = Child(r2, "CAPTION");
                r3.ReadControlRendererParams("BACK", captionBack);
                ReadColor(r3, "TextNormal", captionText);
            }
            r2.ReadControlRendererParams("BUTTON_DEFAULT", defaultButton);
            UINT base = 18080;
            for (RibbonContextSkin& skin : m_RibbonContextSkins) {
                const std::pair<CVaroControlRenderer*, CVaroControlRendererParams*> renderers[] = {
                    {&skin.defaultButton, &defaultButton},
                    {&skin.tab, &tab},
                    {&skin.captionBack, &captionBack},
                    {&skin.categoryBack, &back}};
                for (UINT offset = 0; offset < 4; ++offset) {
                    CVaroControlRendererParams params = *renderers[offset].second;
                    params.ResourceId = base + offset;
                    renderers[offset].first->Create(params);
                }
                skin.tabTextNormal = tabText;
                skin.tabTextHighlighted = tabTextHighlighted;
                skin.captionText = captionText;
                base += 10;
            }
        }
        {
            CVaroTagManager r2 = Child(r1, "PANEL");
            {
                CVaroTagManager r3 = Child(r2, "BACK");
                r3.ReadControlRenderer("TOP", m_ctrlRibbonContextPanelBackTop, 18074);
                r3.ReadControlRenderer("BOTTOM", m_ctrlRibbonContextPanelBackBottom, 18073);
            }
            {
                CVaroTagManager r3 = Child(r2, "CAPTION");
                ReadColor(r3, "TextNormal", m_clrRibbonContextPanelCaptionTextNormal);
                ReadColor(r3, "TextHighlighted", m_clrRibbonContextPanelCaptionTextHighlighted);
            }
            ReadColor(r2, "TextNormal", m_clrRibbonContextPanelTextNormal);
            ReadColor(r2, "TextHighlighted", m_clrRibbonContextPanelTextHighlighted);
        }
        r1.ReadControlRenderer("SEPARATOR", m_ctrlRibbonContextSeparator, 18075);
    }
    r0.ReadControlRenderer("MAIN_BUTTON", m_ctrlRibbonMainButton, 18029);
    {
        CVaroTagManager r1 = Child(r0, "MAIN");
        r1.ReadControlRenderer("BACK", m_ctrlRibbonMainPanelBack, 18060);
        r1.ReadControlRenderer("BORDER", m_ctrlRibbonMainPanelBorder, 18061);
        r1.ReadControlRenderer("BUTTON", m_ctrlRibbonMainPanelButton, 18062);
    }
    {
        CVaroTagManager r1 = Child(r0, "CAPTION");
        r1.ReadControlRenderer("QA", m_ctrlRibbonCaptionQA, 18036);
        r1.ReadControlRenderer("QA_GLASS", m_ctrlRibbonCaptionQAGlass, 18211);
    }
    {
        CVaroTagManager r1 = Child(r0, "STATUS");
        r1.ReadControlRenderer("PANE_BUTTON", m_ctrlRibbonStatusBarPaneButton, 18200);
        {
            CVaroTagManager r2 = Child(r1, "SLIDER");
            r2.ReadControlRenderer("THUMB", m_ctrlRibbonSliderThumb, 18201);
            r2.ReadControlRenderer("PLUS", m_ctrlRibbonSliderPlus, 18202);
            r2.ReadControlRenderer("MINUS", m_ctrlRibbonSliderMinus, 18203);
        }
        {
            CVaroTagManager r2 = Child(r1, "PROGRESS");
            r2.ReadControlRenderer("BACK", m_ctrlRibbonProgressBack, 18204);
            r2.ReadControlRenderer("NORMAL", m_ctrlRibbonProgressNormal, 18205);
            r2.ReadControlRenderer("NORMAL_EXT", m_ctrlRibbonProgressNormalExt, 18206);
            r2.ReadControlRenderer("INFINITY", m_ctrlRibbonProgressInfinity, 18207);
        }
    }
    {
        CVaroTagManager r1 = Child(r0, "BORDERS");
        r1.ReadControlRenderer("QAT", m_ctrlRibbonBorderQAT, 18209);
        r1.ReadControlRenderer("FLOATY", m_ctrlRibbonBorderFloaty, 18210);
    }
    {
        CVaroTagManager r1 = Child(r0, "KEYTIP");
        r1.ReadControlRenderer("BACK", m_ctrlRibbonKeyTipBack, 18217);
        ReadColor(r1, "TextNormal", m_clrRibbonKeyTipTextNormal);
        BOOL systemText = FALSE;
        if (m_clrRibbonKeyTipTextNormal == none) {
            systemText = !(m_bToolTipParamsRead && m_ToolTipParams.textColor != none);
            m_clrRibbonKeyTipTextNormal = systemText ? GetSysColor(COLOR_INFOTEXT) : m_ToolTipParams.textColor;
        }
        ReadColor(r1, "TextDisabled", m_clrRibbonKeyTipTextDisabled);
        if (m_clrRibbonKeyTipTextDisabled == none)
            m_clrRibbonKeyTipTextDisabled =
                systemText ? uiGlobals.colorGrayText
                           : CVaroDrawManager::BlendColors(m_clrRibbonKeyTipTextNormal, uiGlobals.colorWindow, 50);
    }
    {
        CVaroTagManager r1 = Child(r0, "HYPERLINK");
        ReadColor(r1, "Inactive", m_clrRibbonHyperlinkInactive);
        ReadColor(r1, "Active", m_clrRibbonHyperlinkActive);
        ReadColor(r1, "StatusbarInactive", m_clrRibbonHyperlinkStatusbarInactive);
        ReadColor(r1, "StatusbarActive", m_clrRibbonHyperlinkStatusbarActive);
    }
}

void CVaroVisualManager2007::LoadPlanner(CVaroTagManager& r0) {
    r0.ReadBool("BLACK", m_bPlannerBlack);
    if (ReadColor(r0, "WorkColor", m_clrPlannerWork))
        RebuildBrush(m_brPlannerWork, m_clrPlannerWork);
    ReadColor(r0, "NcAreaColor", m_clrPlannerNcArea, uiGlobals.colorButtonFace);
    ReadColor(r0, "NcLineColor", m_clrPlannerNcLine, uiGlobals.colorButtonShadow);
    ReadColor(r0, "NcTextColor", m_clrPlannerNcText, uiGlobals.colorButtonText);
    {
        CVaroTagManager r1 = Child(r0, "TODAY");
        ReadColor(r1, "Caption1Start", m_clrPlannerTodayCaption1Start);
        ReadColor(r1, "Caption1Finish", m_clrPlannerTodayCaption1Finish);
        ReadColor(r1, "Caption2Start", m_clrPlannerTodayCaption2Start);
        ReadColor(r1, "Caption2Finish", m_clrPlannerTodayCaption2Finish);
        ReadColor(r1, "BorderColor", m_clrPlannerTodayBorder);
    }
}

void CVaroVisualManager2007::LoadGrid(CVaroTagManager& r0) {
    m_clrGridHeaderNormalStart = m_clrHeaderNormalStart;
    m_clrGridHeaderNormalFinish = m_clrHeaderNormalFinish;
    m_clrGridHeaderNormalBorder = m_clrHeaderNormalBorder;
    m_clrGridHeaderPressedStart = m_clrHeaderPressedStart;
    m_clrGridHeaderPressedFinish = m_clrHeaderPressedFinish;
    m_clrGridHeaderPressedBorder = m_clrHeaderPressedBorder;
    m_clrGridLeftOffset = uiGlobals.colorBarFace;
    m_clrGridGroupLine = uiGlobals.colorBarShadow;
    if (CVaroTagManager r1; Section(r0, "HEADER", r1)) {
        ReadColor(r1, "NormalStart", m_clrGridHeaderNormalStart);
        ReadColor(r1, "NormalFinish", m_clrGridHeaderNormalFinish);
        ReadColor(r1, "NormalBorder", m_clrGridHeaderNormalBorder);
        ReadColor(r1, "PressedStart", m_clrGridHeaderPressedStart, m_clrGridHeaderNormalFinish);
        ReadColor(r1, "PressedFinish", m_clrGridHeaderPressedFinish, m_clrGridHeaderNormalStart);
        ReadColor(r1, "PressedBorder", m_clrGridHeaderPressedBorder, m_clrGridHeaderNormalBorder);
        if (COLORREF color; ReadColor(r1, "Separator", color))
            RebuildPen(m_penGridSeparator, color);
    }
    if (COLORREF color = uiGlobals.colorButtonLight; ReadColor(r0, "ExpandBoxLight", color))
        RebuildPen(m_penGridExpandBoxLight, color);
    if (COLORREF color = uiGlobals.colorButtonShadow; ReadColor(r0, "ExpandBoxDark", color))
        RebuildPen(m_penGridExpandBoxDark, color);
    ReadColor(r0, "LeftOffset", m_clrGridLeftOffset);
    ReadColor(r0, "GroupLine", m_clrGridGroupLine);
    ReadColor(r0, "GroupSubLine", m_clrGridGroupSubLine, m_clrGridGroupLine);
}

void CVaroVisualManager2007::LoadOutlook(CVaroTagManager& r0) {
    {
        CVaroTagManager r1 = Child(r0, "CAPTION");
        ReadColor(r1, "TextNormal", m_clrOutlookCaptionTextNormal, m_clrCaptionBarTextNormal);
    }
    {
        CVaroTagManager r1 = Child(r0, "PAGEBUTTON");
        r1.ReadControlRenderer("BACK", m_ctrlOutlookPageButtonBack, 18067);
        ReadColor(r1, "TextNormal", m_clrOutlookPageButtonTextNormal, m_clrCaptionBarTextNormal);
        ReadColor(r1, "TextHighlighted", m_clrOutlookPageButtonTextHighlighted, m_clrCaptionBarTextNormal);
        ReadColor(r1, "TextPressed", m_clrOutlookPageButtonTextPressed, m_clrOutlookPageButtonTextNormal);
    }
    {
        CVaroTagManager r1 = Child(r0, "BAR");
        r1.ReadControlRenderer("BACK", m_ctrlOutlookBarBack, 18068);
    }
}

void CVaroVisualManager2007::LoadPopup(CVaroTagManager& r0) {
    ReadColor(r0, "GradientFillLight", m_clrPopupGradientFillLight, m_clrBarGradientLight);
    ReadColor(r0, "GradientFillDark", m_clrPopupGradientFillDark, m_clrBarGradientDark);
}
