#pragma once
// The library's owner-drawn push buttons as the looks see them.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroButton : public CWnd
{
    DECLARE_DYNAMIC(CVaroButton)
public:
    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    // Set when the control keeps its own background instead of the parent's.
    BOOL ownBackground = FALSE;
    // Asks GetControlFaceColor for the bar colours.
    BOOL controlBarColors = FALSE;
    BOOL checked = FALSE;

    BOOL IsPressed() const { return pushed && highlighted; }
};

class CVaroMenuButton : public CVaroButton
{
    DECLARE_DYNAMIC(CVaroMenuButton)
public:
    // The popup to show; the owner keeps it.
    HMENU m_hMenu = nullptr;
    // The command chosen in the last popup, 0 when none.
    UINT m_nMenuResult = 0;
};
