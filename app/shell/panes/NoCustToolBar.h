// A toolbar that belongs to a pane: the customisation sheet does not list
// it, so that the user cannot take the pane's own commands apart.
#pragma once

#include "commandbars/ToolBar.h"

class CNoCustToolBar : public CVaroToolBar
{
public:
    BOOL IsShownInCustomizeList() const override { return FALSE; }
};
