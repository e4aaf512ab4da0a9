#include "DemoMenuBar.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/MenuBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"

BOOL DockMenuBar(CVaroFrameDockSite& frame, CVaroMenuBar& bar, HMENU menu, UINT id)
{
    CFrameWnd* window = frame.GetDockManager()->GetFrame();
    CVaroFrameImpl* impl = frame.GetFrameImpl();
    if (!window || !impl)
        return FALSE;
    window->m_hMenuDefault = menu;
    // The bar reads its buttons from the frame's menu, then takes its place.
    ::SetMenu(window->m_hWnd, menu);
    if (!bar.Create(window, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, id))
        return FALSE;
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    impl->SetMenuBar(&bar);
    return frame.DockControlBar(&bar, VARO_DOCKBAR_TOP);
}
