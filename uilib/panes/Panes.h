#pragma once
// The panes, pickers and small controls of the customisation subsystem as
// the looks see them.
#include <windows.h>

#include "panes/CaptionBar.h"
#include "panes/TaskPaneMiniFrameWnd.h"
#include "panes/TasksPane.h"
#include "panes/TasksPaneGroup.h"
#include "panes/TasksPaneTask.h"
#include "panes/ToolBox.h"
#include "panes/ToolBoxEx.h"
#include "panes/ToolBoxPage.h"

// The colours a look gives the month calendar.
struct CVaroCalendarColors
{
    COLORREF face = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    COLORREF selectedFace = (COLORREF)-1;
    COLORREF selectedText = (COLORREF)-1;
    COLORREF todayFrame = (COLORREF)-1;
};
