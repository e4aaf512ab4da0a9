#pragma once
// The library's global list of frame windows: after a change of look each
// is redrawn and told with the registered look-change message.
#include <windows.h>

#include <vector>

class CVaroFrameImpl
{
public:
    static void AddFrame(HWND frame);
    static void RemoveFrame(HWND frame);
    static const std::vector<HWND>& GetFrameList();
};

// The main window of the current thread, or NULL when there is none.
HWND VaroGetMainWindow();
void VaroSetMainWindow(HWND window);
