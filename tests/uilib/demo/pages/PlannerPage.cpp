#include "PlannerPage.h"

#include <algorithm>
#include <vector>

#include "DemoMenuBar.h"
#include "DemoPages.h"
#include "PlannerSamples.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "frames/PrintPreviewView.h"
#include "planner/Appointment.h"
#include "planner/RecurrenceRuleWeekly.h"

namespace {

constexpr UINT calendarId = 33200;

HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items)
{
    HMENU popup = CreatePopupMenu();
    for (const auto& [id, text] : items)
        AppendMenuA(popup, id ? MF_STRING : MF_SEPARATOR, id, text);
    return popup;
}

} // namespace

// --- The planner's host view --------------------------------------------------------

void CDemoPlannerView::OnDblClkClient(UINT, int x, int y)
{
    CVaroPlannerManagerCtrl& planner = GetManagerCtrl();
    if (planner.IsReadOnly() || planner.GetAppointmentFromPoint(CPoint(x, y)))
        return;
    const COleDateTime start = planner.GetSelectionStart();
    COleDateTime finish = planner.GetSelectionEnd();
    // The day layouts' selection ends on the last second of its last row:
    // the appointment ends with that row.
    if (planner.GetType() == plannerDay || planner.GetType() == plannerWorkWeek)
        finish += COleDateTimeSpan(0, 0, 0, 1);
    if (finish <= start)
        return;
    auto* appointment = new CVaroAppointment;
    appointment->SetInterval(start, finish);
    appointment->SetDescription(newAppointmentText);
    if (!planner.AddAppointment(appointment)) {
        delete appointment;
        return;
    }
    planner.SelectAppointment(appointment);
    // It is named at once: its editor opens with the placeholder selected, so
    // that what the user types replaces it. The editor goes over the part
    // drawn on the day clicked (one that ends at midnight has a part on the
    // next day too).
    appointment->UpdateEditRect(COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0));
    planner.GetCurrentView()->BeginEditAppointment(appointment);
    if (CWnd* editor = appointment->GetEditCtrl())
        editor->SendMessage(EM_SETSEL, 0, -1);
}

CVaroAppointment* CDemoPlannerView::AppointmentToRepeat()
{
    CVaroPlannerManagerCtrl& planner = GetManagerCtrl();
    if (planner.IsReadOnly() || planner.GetSelectedAppointmentCount() != 1)
        return nullptr;
    CVaroAppointment* appointment = planner.GetSelectedAppointments().GetHead();
    return appointment && !appointment->IsRecurrence() && !appointment->IsAllDay() ? appointment : nullptr;
}

void CDemoPlannerView::RepeatWeekly(CVaroAppointment& appointment)
{
    const COleDateTime start = appointment.GetStart();
    const int startMinutes = start.GetHour() * 60 + start.GetMinute();
    const int finishMinutes = startMinutes + static_cast<int>((appointment.GetFinish() - start).GetTotalMinutes());
    if (finishMinutes > 24 * 60)
        return; // a series' occurrence ends on its own day
    CVaroRecurrenceRuleWeekly weekly;
    const int dayOfWeek = start.GetDayOfWeek(); // 1: Sunday
    weekly.SetDays(dayOfWeek == 1 ? static_cast<DWORD>(CVaroRecurrenceRuleWeekly::daySunday) : 1u << (dayOfWeek - 2));
    CVaroAppointment* series = MakeSeries(weekly, COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0),
                                          startMinutes, finishMinutes, appointment.GetDescription(),
                                          appointment.GetBackgroundColor());
    CVaroPlannerManagerCtrl& planner = GetManagerCtrl();
    planner.RemoveSelectedAppointments(FALSE, FALSE);
    if (!planner.AddAppointment(series))
        delete series;
}

BOOL CDemoPlannerView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id != CPlannerPage::RepeatWeeklyCommand)
        return CVaroPlannerManagerView::OnCmdMsg(id, code, extra, handlerInfo);
    CVaroAppointment* appointment = AppointmentToRepeat();
    if (code == CN_UPDATE_COMMAND_UI) {
        static_cast<CCmdUI*>(extra)->Enable(appointment != nullptr);
        return TRUE;
    }
    if (code != CN_COMMAND || handlerInfo)
        return code == CN_COMMAND;
    if (appointment)
        RepeatWeekly(*appointment);
    return TRUE;
}

// --- The planner's window ------------------------------------------------------------

BOOL CPlannerWindow::Open(CVaroMDIFrameWnd* frame, const char* title)
{
    if (!Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rectDefault, frame))
        return FALSE;
    view = new CDemoPlannerView; // deletes itself with its window
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(), this, AFX_IDW_PANE_FIRST)) {
        view = nullptr;
        return FALSE;
    }
    if (!calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, calendarWidth, 200), this, calendarId))
        return FALSE;
    // A range of days dragged over in the calendar is shown at once.
    calendar.SetMultipleSelection(TRUE, 14, FALSE);
    SetActiveView(view);
    calendar.LinkPlanner(&view->GetManagerCtrl());
    RecalcLayout();
    return TRUE;
}

void CPlannerWindow::AdjustClientArea()
{
    CVaroMDIChildWnd::AdjustClientArea();
    if (!view || !view->GetSafeHwnd() || !calendar.GetSafeHwnd())
        return;
    CRect area;
    view->GetWindowRect(&area);
    ScreenToClient(&area);
    calendar.MoveWindow(area.left, area.top, calendarWidth, area.Height());
    view->MoveWindow(area.left + calendarWidth, area.top, std::max(0, area.Width() - calendarWidth), area.Height());
}

BOOL CPlannerWindow::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const int types[] = {plannerDay, plannerWorkWeek, plannerWeek, plannerMonth};
    const bool layout = id >= CPlannerPage::DayCommand && id <= CPlannerPage::MonthCommand;
    if ((!layout && id != CPlannerPage::PrintPreviewCommand) || !view)
        return CVaroMDIChildWnd::OnCmdMsg(id, code, extra, handlerInfo);
    CVaroPlannerManagerCtrl& planner = view->GetManagerCtrl();
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* command = static_cast<CCmdUI*>(extra);
        command->Enable(TRUE);
        if (layout)
            command->SetRadio(planner.GetType() == types[id - CPlannerPage::DayCommand]);
        return TRUE;
    }
    if (code != CN_COMMAND || handlerInfo)
        return code == CN_COMMAND;
    if (layout)
        planner.SetType(types[id - CPlannerPage::DayCommand]);
    else
        DoPrintPreview(view, RUNTIME_CLASS(CVaroPrintPreviewView), GetMDIFrame());
    return TRUE;
}

LRESULT CPlannerWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != CVaroCalendar::SelectionChangedMessage() || !view)
        return CVaroMDIChildWnd::WindowProc(message, wParam, lParam);
    std::vector<COleDateTime> days;
    calendar.CollectSelection(days);
    if (days.empty())
        return 0;
    const auto [first, last] = std::minmax_element(days.begin(), days.end());
    CVaroPlannerManagerCtrl& planner = view->GetManagerCtrl();
    if (days.size() == 1 && planner.GetType() != plannerDay) {
        planner.SetDate(*first);
        return 0;
    }
    // Days picked in the calendar stand side by side in the day layout.
    planner.SetType(plannerDay);
    planner.SetDateInterval(*first, *last);
    return 0;
}

// --- The page's frame ---------------------------------------------------------------

HMENU CPlannerPage::CreatePageMenu() const
{
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{ID_FILE_PRINT, "&Print..."},
                                                                  {PrintPreviewCommand, "Print Pre&view"},
                                                                  {0, nullptr},
                                                                  {ExitCommand, "E&xit"}})),
                "&File");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{ID_EDIT_CUT, "Cu&t"},
                                                                  {ID_EDIT_COPY, "&Copy"},
                                                                  {ID_EDIT_PASTE, "&Paste"},
                                                                  {0, nullptr},
                                                                  {RepeatWeeklyCommand, "Repeat &Weekly"}})),
                "&Edit");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{DayCommand, "&Day"},
                                                                  {WorkWeekCommand, "&Work Week"},
                                                                  {WeekCommand, "W&eek"},
                                                                  {MonthCommand, "&Month"}})),
                "&View");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{ID_WINDOW_CASCADE, "&Cascade"},
                                                                  {ID_WINDOW_TILE_HORZ, "&Tile"}})),
                "&Window");
    return menu;
}

BOOL CPlannerPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("planner").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    // The frame's menu stays while the planner's window is active: it brings none of its own.
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !DockMenuBar(*this, menuBar, CreatePageMenu(), MenuBarId))
        return FALSE;
    window = new CPlannerWindow;
    if (!window->Open(this, "Studio Diary")) {
        window = nullptr;
        return FALSE;
    }
    CVaroPlannerManagerCtrl& planner = window->view->GetManagerCtrl();
    AddPlannerSamples(planner, COleDateTime::GetCurrentTime());
    ShowWindow(SW_SHOW);
    RecalcLayout();
    // The one window fills the client area and can still be arranged.
    MDITile();
    UpdateWindow();
    planner.SetFocus();
    return TRUE;
}

BOOL CPlannerPage::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id != ExitCommand)
        return CVaroMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    if (code == CN_UPDATE_COMMAND_UI) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    if (code == CN_COMMAND && !handlerInfo)
        PostMessage(WM_CLOSE);
    return code == CN_COMMAND;
}

CWnd* OpenPlannerPage()
{
    return OpenSelfDeletingPage<CPlannerPage>(CRect(30, 30, 1030, 730));
}
