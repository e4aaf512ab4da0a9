#pragma once
// The navigation bar inside a tool box: a page change and a click on its
// scroll buttons go to the tool box.
#include <windows.h>

#include "panes/OutlookBar.h"

class CVaroToolBoxBar : public CVaroOutlookBar
{
    DECLARE_DYNCREATE(CVaroToolBoxBar)
public:
    void OnActiveTabChanged(int index) override;
    void OnScrollButtonClick(BOOL down) override;
};
