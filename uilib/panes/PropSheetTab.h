#pragma once
// The library tab window as the navigator of a property sheet: switching
// tabs switches pages, unless the active page refuses to be left.
#include <windows.h>

#include "frames/TabWnd.h"

class CVaroPropertySheet;

class CVaroPropSheetTab : public CVaroTabWnd
{
    DECLARE_DYNAMIC(CVaroPropSheetTab)
public:
    CVaroPropSheetTab();
    BOOL SetActiveTab(int index) override;

    CVaroPropertySheet* sheet = nullptr;
};
