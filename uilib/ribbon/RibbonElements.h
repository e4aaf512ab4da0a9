#pragma once
// Every class of the ribbon, for the looks and for programs that build a
// ribbon; and the data of the ribbon classes that are not built yet (status bar, slider, progress
// bar), as far as the looks draw them.
#include <windows.h>

#include <string>

#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonBaseElement.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonButtonsGroup.h"
#include "ribbon/RibbonCaptionButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCmdUI.h"
#include "ribbon/RibbonColorButton.h"
#include "ribbon/RibbonContextCaption.h"
#include "ribbon/RibbonDefaultPanelButton.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonEditCtrl.h"
#include "ribbon/RibbonKeyTip.h"
#include "ribbon/RibbonLabel.h"
#include "ribbon/RibbonLaunchButton.h"
#include "ribbon/RibbonMainPanel.h"
#include "ribbon/RibbonPaletteButton.h"
#include "ribbon/RibbonPaletteIcon.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonPanelMenuBar.h"
#include "ribbon/RibbonQuickAccessToolbar.h"
#include "ribbon/RibbonSeparator.h"
#include "ribbon/RibbonSpinButtonCtrl.h"
#include "ribbon/RibbonTab.h"

// A ribbon-style status bar; the library keeps its area and this query.
class CVaroRibbonStatusBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroRibbonStatusBar)
public:
    // The extended area at the bar's right, in client coordinates; empty for none.
    RECT extendedArea = {};

    BOOL GetExtendedArea(RECT& area) const;
    BOOL IsExtendedElement(const CVaroBaseRibbonElement* element) const;
};

// An element drawn only by the looks.
class CVaroRibbonLookElement : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonLookElement)
public:
    SIZE GetRegularSize(HDC) override { return {rect.right - rect.left, rect.bottom - rect.top}; }
    void OnDraw(HDC) override {}
};

class CVaroRibbonSlider : public CVaroRibbonLookElement
{
    DECLARE_DYNAMIC(CVaroRibbonSlider)
};

class CVaroRibbonProgressBar : public CVaroRibbonLookElement
{
    DECLARE_DYNAMIC(CVaroRibbonProgressBar)
public:
    int position = 0, minimum = 0;
};
