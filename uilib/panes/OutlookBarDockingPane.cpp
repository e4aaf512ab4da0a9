#include "panes/OutlookBarDockingPane.h"

#include "panes/OutlookBar.h"

IMPLEMENT_DYNCREATE(CVaroOutlookBarDockingPane, CVaroDockingCBWrapper)

CVaroOutlookBarDockingPane::CVaroOutlookBarDockingPane()
{
    tabbedBarClass = RUNTIME_CLASS(CVaroOutlookBar);
}

BOOL CVaroOutlookBarDockingPane::CreateEx(DWORD exStyle, const char* windowName, CWnd* parent, const RECT& rect,
                                          BOOL caption, UINT id, DWORD style, DWORD tabStyle, DWORD controlBarStyle,
                                          CCreateContext* context)
{
    const BOOL created = CVaroDockingCBWrapper::CreateEx(exStyle, windowName, parent, rect, caption, id, style,
                                                         tabStyle, controlBarStyle, context);
    tabbedBarClass = RUNTIME_CLASS(CVaroOutlookBar);
    return created;
}
