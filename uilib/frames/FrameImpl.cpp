#include "frames/FrameImpl.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/MiniFrameWnd.h"

namespace {

std::vector<CWnd*>& Frames()
{
    static std::vector<CWnd*> frames;
    return frames;
}

} // namespace

void CVaroFrameImpl::AddFrame(CWnd* frame)
{
    if (std::find(Frames().begin(), Frames().end(), frame) == Frames().end())
        Frames().push_back(frame);
}

void CVaroFrameImpl::RemoveFrame(CWnd* frame)
{
    Frames().erase(std::remove(Frames().begin(), Frames().end(), frame), Frames().end());
}

const std::vector<CWnd*>& CVaroFrameImpl::GetFrameList()
{
    return Frames();
}

bool CVaroFrameImpl::IsLive(const CWnd* window)
{
    return window && window->m_hWnd && CWnd::FromHandlePermanent(window->m_hWnd) == window;
}

CFrameWnd* VaroGetParentFrame(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    CWnd* current = window;
    for (;;) {
        if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(current))
            current = CWnd::FromHandlePermanent(miniFrame->parentFrame);
        else
            current = CWnd::FromHandle(::GetParent(current->m_hWnd));
        if (!current || !current->m_hWnd)
            return nullptr;
        if (current->IsFrameWnd())
            return static_cast<CFrameWnd*>(current);
    }
}
