#pragma once
// Panes, pickers and small controls of the customisation subsystem as the
// looks see them.
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"
#include "docking/ControlBar.h"
#include "docking/MiniFrameWnd.h"

class CVaroTasksPane : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPane)
public:
    // -1: the look's tasks-pane metric.
    int verticalMargin = -1, horizontalMargin = -1;
    int captionTextOffsetX = -1, captionTextOffsetY = -1;
    int iconSpacing = -1;
    BOOL wrapCommandTasks = FALSE, wrapLabels = TRUE;
};

class CVaroTasksPaneGroup : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPaneGroup)
public:
    RECT captionRect = {};
    std::string name;
    HICON icon = nullptr;
    SIZE iconSize = {};
    BOOL collapsed = FALSE;
    BOOL special = FALSE;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    CObject* parentPane = nullptr;

    // TRUE for a group of a tool box rather than of a tasks pane.
    BOOL IsInToolBox() const;
};

class CVaroTasksPaneTask : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPaneTask)
public:
    RECT rect = {};
    int imageIndex = -1;
    BOOL isCommand = TRUE;
    BOOL enabled = TRUE;
    BOOL bold = FALSE;
    BOOL separator = FALSE;
    std::string name;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    CVaroTasksPane* pane = nullptr;
};

class CVaroToolBox : public CVaroTasksPane
{
    DECLARE_DYNAMIC(CVaroToolBox)
};

class CVaroToolBoxEx : public CVaroTasksPane
{
    DECLARE_DYNAMIC(CVaroToolBoxEx)
};

class CVaroCaptionBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroCaptionBar)
public:
    COLORREF background = (COLORREF)-1;
    BOOL flat = FALSE;
};

// The colours a look gives the month calendar.
struct CVaroCalendarColors
{
    COLORREF face = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    COLORREF selectedFace = (COLORREF)-1;
    COLORREF selectedText = (COLORREF)-1;
    COLORREF todayFrame = (COLORREF)-1;
};

class CVaroPropertySheet : public CObject
{
    DECLARE_DYNAMIC(CVaroPropertySheet)
};

// A page of a tool box.
class CVaroToolBoxPage : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroToolBoxPage)
};

// The floating frame of a tasks pane.
class CVaroTasksPaneMiniFrameWnd : public CVaroMiniFrameWnd
{
    DECLARE_DYNAMIC(CVaroTasksPaneMiniFrameWnd)
};
