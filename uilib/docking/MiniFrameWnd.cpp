#include <algorithm>

#include "docking/MiniFrameWnd.h"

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
