#pragma once
// The library's global list of frame windows: after a change of look each
// is redrawn and told with the registered look-change message.
#include <windows.h>

#include <vector>

class CWnd;
class CFrameWnd;

class CVaroFrameImpl
{
public:
    static void AddFrame(CWnd* frame);
    static void RemoveFrame(CWnd* frame);
    static const std::vector<CWnd*>& GetFrameList();
    // The frame still has its window, attached to its object.
    static bool IsLive(const CWnd* window);
};

// The frame a window lies in: up through the parents, and from a floating
// mini frame on at the frame it was made for. Never the window itself.
CFrameWnd* VaroGetParentFrame(CWnd* window);
