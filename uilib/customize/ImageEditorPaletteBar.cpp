#include "customize/ImageEditorPaletteBar.h"
