#pragma once
// The navigation-bar navigator of a property sheet: one button per page; a
// click brings that page forward.
#include <windows.h>

#include "panes/OutlookBarPane.h"

class CVaroPropertySheet;

class CVaroPropSheetPane : public CVaroOutlookBarPane
{
    DECLARE_DYNAMIC(CVaroPropSheetPane)
public:
    BOOL OnSendCommand(const CVaroToolbarButton* button) override;

    CVaroPropertySheet* sheet = nullptr;
};
