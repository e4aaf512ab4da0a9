#include "panes/Panes.h"

#include <algorithm>
#include <vector>

#include "classlib/gdi/GdiHandle.h"

IMPLEMENT_DYNAMIC(CVaroTasksPane, CObject)
IMPLEMENT_DYNAMIC(CVaroTasksPaneGroup, CObject)
IMPLEMENT_DYNAMIC(CVaroTasksPaneTask, CObject)
IMPLEMENT_DYNAMIC(CVaroToolBox, CVaroTasksPane)
IMPLEMENT_DYNAMIC(CVaroToolBoxEx, CVaroTasksPane)
IMPLEMENT_DYNAMIC(CVaroCaptionBar, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroPropertySheet, CObject)
IMPLEMENT_DYNAMIC(CVaroToolBoxPage, CVaroControlBar)
IMPLEMENT_DYNAMIC(CVaroTasksPaneMiniFrameWnd, CVaroMiniFrameWnd)

BOOL CVaroTasksPaneGroup::IsInToolBox() const
{
    return parentPane && parentPane->IsKindOf(RUNTIME_CLASS(CVaroToolBoxEx));
}
