// Draws a picture whose magenta pixels (0xFF00FF) let the background show
// through: the recording window's channel toggles.
#pragma once

#include "classlib/gdi/DC.h"

// Draws the bitmap at (x, y) of the context in its own size. The bitmap
// itself is left unchanged.
void DrawTransparentBitmap(CDC* pDC, HBITMAP hBitmap, int x, int y);
