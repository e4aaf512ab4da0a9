#include "frames/FrameImpl.h"

#include <algorithm>

namespace {

std::vector<HWND>& Frames()
{
    static std::vector<HWND> frames;
    return frames;
}

thread_local HWND threadMainWindow = nullptr;

} // namespace

void CVaroFrameImpl::AddFrame(HWND frame)
{
    if (std::find(Frames().begin(), Frames().end(), frame) == Frames().end())
        Frames().push_back(frame);
}

void CVaroFrameImpl::RemoveFrame(HWND frame)
{
    Frames().erase(std::remove(Frames().begin(), Frames().end(), frame), Frames().end());
}

const std::vector<HWND>& CVaroFrameImpl::GetFrameList()
{
    return Frames();
}

HWND VaroGetMainWindow()
{
    return threadMainWindow && IsWindow(threadMainWindow) ? threadMainWindow : nullptr;
}

void VaroSetMainWindow(HWND window)
{
    threadMainWindow = window;
}
