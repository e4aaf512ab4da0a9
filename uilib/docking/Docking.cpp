#include <algorithm>

#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"

IMPLEMENT_DYNAMIC(CVaroBaseControlBar, CWnd)
IMPLEMENT_DYNAMIC(CVaroControlBar, CVaroBaseControlBar)
IMPLEMENT_DYNAMIC(CVaroBaseToolBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroDockingControlBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroDockBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroAutoHideDockBar, CVaroDockBar)
IMPLEMENT_DYNAMIC(CVaroReBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroSlider, CVaroBaseControlBar)
IMPLEMENT_DYNAMIC(CVaroMiniFrameWnd, CWnd)

namespace {

std::vector<CVaroMiniFrameWnd*>& MiniFrames()
{
    static std::vector<CVaroMiniFrameWnd*> frames;
    return frames;
}

} // namespace

CVaroMiniFrameWnd::CVaroMiniFrameWnd()
{
    MiniFrames().push_back(this);
}

CVaroMiniFrameWnd::~CVaroMiniFrameWnd()
{
    auto& frames = MiniFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

const std::vector<CVaroMiniFrameWnd*>& CVaroMiniFrameWnd::AllMiniFrames()
{
    return MiniFrames();
}

void CVaroMiniFrameWnd::RedrawAll()
{
    for (CVaroMiniFrameWnd* frame : MiniFrames())
        if (frame->m_hWnd && CWnd::FromHandlePermanent(frame->m_hWnd) == frame)
            ::RedrawWindow(frame->m_hWnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CVaroTabbedControlBar::ApplyTabSettingsToAll()
{
    // The docking subsystem registers its tabbed bars here once it exists.
}
