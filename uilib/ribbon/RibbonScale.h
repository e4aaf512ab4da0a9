#pragma once
// The ribbon's DPI scaling of image sizes: on when image scaling is switched
// on in the global data and the factor differs from 1; and its empty size.
#include "theme/GlobalData.h"

inline BOOL RibbonScaleActive()
{
    return uiGlobals.imageScalingEnabled && uiGlobals.imageScale != 1.0;
}

inline double RibbonScaleFactor()
{
    return uiGlobals.imageScalingEnabled ? uiGlobals.imageScale : 1.0;
}

inline int RibbonScaled(int value)
{
    return RibbonScaleActive() ? static_cast<int>(value * uiGlobals.imageScale + 0.5) : value;
}

// (0, 0): an element that takes no room.
inline BOOL IsEmptySize(SIZE size)
{
    return size.cx == 0 && size.cy == 0;
}
