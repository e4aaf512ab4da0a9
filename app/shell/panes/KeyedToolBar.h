#pragma once
// A toolbar whose saved state is kept under its toolbar resource as well as
// its control id: the Transport and Channels toolbars carry the ids of the
// status bar and of the menu bar, whose saved states they must not take.
#include "commandbars/ToolBar.h"

class CKeyedToolBar : public CVaroToolBar
{
public:
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;

private:
    UINT StateId(int index, UINT id) const;
};
