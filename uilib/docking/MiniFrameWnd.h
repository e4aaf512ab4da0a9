#pragma once
// Floating frames of docked bars, as the looks and the parent-frame search see them.
#include <windows.h>

#include <vector>

#include "classlib/windows/Wnd.h"

class CVaroBaseControlBar;

class CVaroMiniFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroMiniFrameWnd)
public:
    CVaroMiniFrameWnd();
    ~CVaroMiniFrameWnd() override;

    // 1 or 2 while one of the two docking hints shows, else 0.
    int dockingHint = 0;
    // The frame the mini frame was made for; the parent-frame search continues there.
    HWND parentFrame = nullptr;
    CVaroBaseControlBar* controlBar = nullptr;

    virtual CVaroBaseControlBar* GetControlBar() const { return controlBar; }
    virtual int GetControlBarCount() const { return controlBar ? 1 : 0; }

    // Redraws every mini frame of the library.
    static void RedrawAll();
    static const std::vector<CVaroMiniFrameWnd*>& AllMiniFrames();
};
