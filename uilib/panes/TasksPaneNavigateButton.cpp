#include "panes/TasksPaneNavigateButton.h"

IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CVaroToolbarButton, 1)

CTasksPaneNavigateButton::CTasksPaneNavigateButton(UINT command, int image, const char* label)
    : CVaroToolbarButton(command, image, label, FALSE, TRUE)
{
    // The library ships no glyph strip for these buttons: they show their names.
    showText = TRUE;
    showImage = FALSE;
}
