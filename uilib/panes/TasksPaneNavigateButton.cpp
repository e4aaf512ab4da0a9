#include "panes/TasksPaneNavigateButton.h"

IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CVaroToolbarButton, 1)

CTasksPaneNavigateButton::CTasksPaneNavigateButton(UINT command, int image, const char* label)
    : CVaroToolbarButton(command, image, label, FALSE, TRUE)
{
}
