#pragma once
// The library-wide appearance of the smart-docking markers.
#include <windows.h>

#include "classlib/core/Object.h"

class CVaroSmartDockingParams : public CObject
{
public:
    SIZE centralGroupSize = {93, 93};
    int groupMargin = 5;
    COLORREF transparentColor = RGB(255, 0, 255);
    COLORREF markerBaseColor = static_cast<COLORREF>(-1);
    COLORREF markerToneColor = static_cast<COLORREF>(-1);
    // Custom marker images (left, right, top, bottom, centre); 0 takes the built-in one.
    UINT markerImages[5] = {};
    UINT furtherImages[5] = {};
    COLORREF groupFillColor = static_cast<COLORREF>(-1);
    COLORREF groupBorderColor = static_cast<COLORREF>(-1);
    BOOL systemColorForPreview = FALSE;

    // The one record every smart-docking manager reads.
    static CVaroSmartDockingParams& Get();
};
