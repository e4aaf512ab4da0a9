#pragma once
// The library-wide docking settings that a change of look touches.
#include <windows.h>

enum : UINT
{
    VARO_DOCK_MODE_IMMEDIATE = 1,
    VARO_DOCK_MODE_OUTLINE = 2,
    VARO_DOCK_MODE_SMART = 0x80,
};

class CVaroDockManager
{
public:
    // 0x80 alone is stored as 0x81.
    static void SetDockMode(UINT mode) { dockMode = mode == VARO_DOCK_MODE_SMART ? 0x81 : mode; }
    static UINT GetDockMode() { return dockMode; }
    // The smart-docking markers are rebuilt in the current colours before
    // they are next shown.
    static void MarkSmartDockingMarkersOutdated() { smartDockingMarkersOutdated = TRUE; }

    static inline UINT dockMode = VARO_DOCK_MODE_IMMEDIATE;
    static inline BOOL smartDockingMarkersOutdated = FALSE;
};

class CVaroTabbedControlBar
{
public:
    // Re-applies the current look's tab settings to every tabbed bar.
    static void ApplyTabSettingsToAll();
};

// Library-wide options that the looks set.
inline BOOL showCaptionMenuButton = FALSE;
inline BOOL limitAutoHideText = TRUE;
inline DWORD dockingTabStyle = 0;
