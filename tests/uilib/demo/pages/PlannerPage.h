#pragma once
// The page "planner": the library's planner in its host view beside a
// linked month calendar, filled with sample appointments (recurring daily,
// weekly, monthly and yearly, all-day, spanning several days). The View
// menu switches Day, Work Week, Week and Month; Edit cuts, copies and
// pastes; File prints the shown layout or previews its print.
#include <windows.h>

#include "frames/FrameWnd.h"
#include "planner/PlannerCalendar.h"
#include "planner/PlannerManagerView.h"

class CPlannerPage : public CVaroFrameWnd
{
public:
    enum : UINT
    {
        DayCommand = 33100,
        WorkWeekCommand,
        WeekCommand,
        MonthCommand,
        PrintPreviewCommand,
        ExitCommand,
        CalendarId = 33200
    };
    static constexpr int calendarWidth = 220;

    // The frame at the screen rectangle, shown.
    BOOL CreatePage(const RECT& rect);

    CVaroPlannerManagerView* view = nullptr;
    CVaroPlannerCalendar calendar;

    void RecalcLayout(BOOL notify = TRUE) override;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // A day picked in the calendar is shown in the planner.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU CreatePageMenu() const;
};
