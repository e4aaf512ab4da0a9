#pragma once
// Where a dialog opens: over its owner, whole on the owner's screen.
#include <windows.h>

// Moves a top-level window over the middle of its owner (of the program's
// main window when it has no owner or the owner is hidden or minimised),
// then into the work area of that owner's monitor, so that all of it shows
// there. A window larger than the work area keeps its top-left corner in it.
// The size and the Z order stay.
void PlaceOverOwner(HWND hWnd);
