#pragma once
// A docking pane that hosts one ordinary window and keeps it filling its
// client area: what a torn-off tab becomes when its window is not a pane of
// its own. The pane's window text is saved as its name beside the pane's
// own registry state.
#include <windows.h>

#include "docking/DockingControlBar.h"

class CVaroDockingCBWrapper : public CVaroDockingControlBar
{
    DECLARE_DYNCREATE(CVaroDockingCBWrapper)
public:
    // The wrapped window becomes the wrapper's child; the wrapper never
    // deletes it. Always TRUE.
    virtual BOOL SetWrappedWnd(CWnd* window);
    virtual CWnd* GetWrappedWnd() const { return wrapped; }

    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The creation and recent floating rectangle of a wrapper made for a torn-off tab.
    RECT defaultRect = {30, 30, 180, 180};
    // The sides a wrapper of a plain window may dock to.
    DWORD plainWindowSides = 0xF000;

private:
    CWnd* wrapped = nullptr;
};
