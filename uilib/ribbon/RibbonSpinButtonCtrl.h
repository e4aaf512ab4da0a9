#pragma once
// The spin button of a ribbon edit: the library's spin button, painted on
// glass when its edit sits in a quick access toolbar in the frame caption.
#include "panes/SpinButtonCtrl.h"

class CVaroRibbonBar;

class CVaroRibbonSpinButtonCtrl : public CVaroSpinButtonCtrl
{
    DECLARE_DYNAMIC(CVaroRibbonSpinButtonCtrl)
public:
    BOOL quickAccess = FALSE;
    CVaroRibbonBar* ribbonBar = nullptr;

    void OnDraw(HDC dc) override;
};
