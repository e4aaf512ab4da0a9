#pragma once
// One labelled sheet of every drawing operation of a look in its main states,
// drawn with the current visual manager. The look gallery saves it as a
// picture; the look-switching test paints it in the windows of a test frame.
#include <windows.h>

namespace look_gallery {

// The size a sheet needs.
SIZE SheetSize();

// Draws the whole sheet at the DC's origin.
void DrawSheet(HDC dc, const char* title);

} // namespace look_gallery
