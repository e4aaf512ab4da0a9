#pragma once
// The library's owner-drawn push buttons as the looks see them.
#include <windows.h>

#include "classlib/core/Object.h"

class CVaroButton : public CObject
{
    DECLARE_DYNAMIC(CVaroButton)
public:
    HWND m_hWnd = nullptr;
    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    // Set when the control keeps its own background instead of the parent's.
    BOOL ownBackground = FALSE;
    // Asks GetControlFaceColor for the bar colours.
    BOOL controlBarColors = FALSE;

    BOOL IsPressed() const { return pushed && highlighted; }
};

class CVaroMenuButton : public CVaroButton
{
    DECLARE_DYNAMIC(CVaroMenuButton)
};
