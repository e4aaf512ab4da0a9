#include "PlannerPage.h"

#include "DemoPages.h"
#include "PlannerSamples.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "frames/PrintPreviewView.h"

namespace {

HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items)
{
    HMENU popup = CreatePopupMenu();
    for (const auto& [id, text] : items)
        AppendMenuA(popup, id ? MF_STRING : MF_SEPARATOR, id, text);
    return popup;
}

} // namespace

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
                                                                  {ID_EDIT_PASTE, "&Paste"}})),
                "&Edit");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{DayCommand, "&Day"},
                                                                  {WorkWeekCommand, "&Work Week"},
                                                                  {WeekCommand, "W&eek"},
                                                                  {MonthCommand, "&Month"}})),
                "&View");
    return menu;
}

BOOL CPlannerPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("planner").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    ::SetMenu(GetSafeHwnd(), CreatePageMenu());
    view = new CVaroPlannerManagerView; // deletes itself with its window
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(), this, AFX_IDW_PANE_FIRST)) {
        view = nullptr;
        return FALSE;
    }
    if (!calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, calendarWidth, 200), this, CalendarId))
        return FALSE;
    SetActiveView(view);
    CVaroPlannerManagerCtrl& planner = view->GetManagerCtrl();
    calendar.LinkPlanner(&planner);
    AddPlannerSamples(planner, COleDateTime::GetCurrentTime());
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    planner.SetFocus();
    return TRUE;
}

void CPlannerPage::RecalcLayout(BOOL notify)
{
    CVaroFrameWnd::RecalcLayout(notify);
    if (!view || !view->GetSafeHwnd() || !calendar.GetSafeHwnd())
        return;
    CRect area;
    view->GetWindowRect(&area);
    ScreenToClient(&area);
    calendar.MoveWindow(area.left, area.top, calendarWidth, area.Height());
    view->MoveWindow(area.left + calendarWidth, area.top, std::max(0, area.Width() - calendarWidth), area.Height());
}

BOOL CPlannerPage::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const int types[] = {plannerDay, plannerWorkWeek, plannerWeek, plannerMonth};
    const bool ours = (id >= DayCommand && id <= MonthCommand) || id == PrintPreviewCommand || id == ExitCommand;
    if (!ours || !view)
        return CVaroFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    CVaroPlannerManagerCtrl& planner = view->GetManagerCtrl();
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* command = static_cast<CCmdUI*>(extra);
        command->Enable(TRUE);
        if (id >= DayCommand && id <= MonthCommand)
            command->SetRadio(planner.GetType() == types[id - DayCommand]);
        return TRUE;
    }
    if (code != CN_COMMAND || handlerInfo)
        return code == CN_COMMAND;
    if (id >= DayCommand && id <= MonthCommand)
        planner.SetType(types[id - DayCommand]);
    else if (id == PrintPreviewCommand)
        DoPrintPreview(view, RUNTIME_CLASS(CVaroPrintPreviewView), this);
    else
        PostMessage(WM_CLOSE);
    return TRUE;
}

LRESULT CPlannerPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVaroCalendar::SelectionChangedMessage() && view && calendar.GetSelectionCount() == 1) {
        view->GetManagerCtrl().SetDate(calendar.FirstSelectedDay());
        return 0;
    }
    return CVaroFrameWnd::WindowProc(message, wParam, lParam);
}

CWnd* OpenPlannerPage()
{
    return OpenSelfDeletingPage<CPlannerPage>(CRect(30, 30, 1030, 730));
}
