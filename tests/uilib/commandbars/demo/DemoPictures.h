#pragma once
// Pictures for the demo programs and the look gallery: strips of square
// pictures, each a coloured shape on the light grey that image lists take
// as transparent.
#include <windows.h>

class CVaroToolBarImages;

// A strip of count pictures of the side; the caller owns it, null when it could not be made.
HBITMAP MakePictureStrip(int side, int count);
// The images become such a strip.
void LoadPictureStrip(CVaroToolBarImages& images, int side, int count);
