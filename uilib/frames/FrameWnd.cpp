#include "frames/FrameWnd.h"

IMPLEMENT_DYNAMIC(CVaroFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CVaroMDIFrameWnd, CMDIFrameWnd)

CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame)
{
    if (auto* single = DYNAMIC_DOWNCAST(CVaroFrameWnd, frame))
        return single->ribbonBar;
    if (auto* multiple = DYNAMIC_DOWNCAST(CVaroMDIFrameWnd, frame))
        return multiple->ribbonBar;
    return nullptr;
}
