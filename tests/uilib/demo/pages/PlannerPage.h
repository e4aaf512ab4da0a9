#pragma once
// The page "planner": an MDI frame whose document window holds the
// library's planner in its host view beside a linked month calendar, filled
// with sample appointments (recurring daily, weekly, monthly and yearly,
// all-day, spanning several days). Days dragged over in the calendar are
// shown side by side in the day layout. The View menu switches Day, Work Week,
// Week and Month; Edit cuts, copies and pastes and makes a weekly series;
// a double click on free time makes an appointment; File prints the shown
// layout or previews its print; Window arranges the document windows.
#include <windows.h>

#include "commandbars/MenuBar.h"
#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"
#include "planner/PlannerCalendar.h"
#include "planner/PlannerManagerView.h"

// The planner's host view, as a program would answer it: a double click on
// free time makes an appointment there, selected and with its text open for
// typing (a click on it later edits its text again), and Edit > Repeat
// Weekly turns the one selected appointment into a weekly series on its day
// of the week.
class CDemoPlannerView : public CVaroPlannerManagerView
{
public:
    static constexpr const char* newAppointmentText = "New appointment";

    void OnDblClkClient(UINT keys, int x, int y) override;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
private:
    // The one selected appointment that is not yet part of a series; null otherwise.
    CVaroAppointment* AppointmentToRepeat();
    void RepeatWeekly(CVaroAppointment& appointment);
};

// The planner's document window: the calendar down its left side, the host
// view in the rest.
class CPlannerWindow : public CVaroMDIChildWnd
{
public:
    static constexpr int calendarWidth = 220;

    // The window inside the frame's client, its calendar linked to its planner.
    BOOL Open(CVaroMDIFrameWnd* frame, const char* title);

    CDemoPlannerView* view = nullptr;
    CVaroPlannerCalendar calendar;

    // The view leaves the calendar its strip.
    void AdjustClientArea() override;

protected:
    // The View menu's layouts and Print Preview act on this window's planner.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // A day picked in the calendar is shown in the planner; a range of days
    // is shown side by side in the day layout.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CPlannerPage : public CVaroMDIFrameWnd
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
        RepeatWeeklyCommand,
        // In the control bars' range, as the frame's bars are.
        MenuBarId = 0xE860
    };

    // The frame at the screen rectangle, shown with the planner's window
    // filling its client area.
    BOOL CreatePage(const RECT& rect);

    // The planner's window; the MDI client deletes it with its window.
    CPlannerWindow* window = nullptr;
    // The frame's menu as the library shows it, in every look.
    CVaroMenuBar menuBar;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    HMENU CreatePageMenu() const;
};
