#pragma once
// Back, Forward, Home and Close on the tasks pane's caption toolbar.
#include <windows.h>

#include "commandbars/ToolbarButton.h"

class CTasksPaneNavigateButton : public CVaroToolbarButton
{
    DECLARE_SERIAL(CTasksPaneNavigateButton)
public:
    CTasksPaneNavigateButton() = default;
    CTasksPaneNavigateButton(UINT command, int image, const char* text);
};
