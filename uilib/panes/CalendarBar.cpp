#include "panes/CalendarBar.h"
#include "classlib/docview/ControlBar.h"

#include "commandbars/PopupMenu.h"
#include "panes/CalendarMenuButton.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CVaroCalendarBar, CVaroPopupMenuBar)

BEGIN_MESSAGE_MAP(CVaroCalendarBar, CVaroPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr UINT calendarId = 1;

} // namespace

void CVaroCalendarBar::InitCommon()
{
    locked = TRUE;
    pressedIndex = -1;
    CVaroToolBar::showTooltips = TRUE;
}

CVaroCalendarBar::CVaroCalendarBar()
{
    InitCommon();
}

CVaroCalendarBar::CVaroCalendarBar(const COleDateTime& date, UINT command) : commandId(command), notify(FALSE)
{
    InitCommon();
    calendar.PickDay(date);
}

CVaroCalendarBar::CVaroCalendarBar(const CVaroCalendarBar& source, UINT command, BOOL multipleSelection)
    : commandId(command)
{
    InitCommon();
    calendar.SelectDay(source.calendar.FirstSelectedDay(), FALSE, FALSE, FALSE);
    calendarStyle = multipleSelection ? calendarStyle | MultipleSelection : calendarStyle & ~MultipleSelection;
}

BOOL CVaroCalendarBar::Create(CWnd* parent, DWORD style, UINT id, BOOL multipleSelection)
{
    calendarStyle = multipleSelection ? calendarStyle | MultipleSelection : calendarStyle & ~MultipleSelection;
    return CVaroToolBar::Create(parent, style, id);
}

BOOL CVaroCalendarBar::CreateControl(CWnd* parent, const RECT& rect, UINT id, BOOL multipleSelection, DWORD style)
{
    calendar.SetControlLook(TRUE);
    asControl = TRUE;
    if (!Create(parent, style | VARO_CBRS_ALIGN_TOP, id, multipleSelection))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(VARO_CBRS_BORDER_ANY | VARO_CBRS_GRIPPER));
    MoveWindow(&rect);
    SetOwner(parent);
    commandId = id;
    return TRUE;
}

void CVaroCalendarBar::ApplyStyleToCalendar()
{
    calendar.SetMultipleSelection((calendarStyle & MultipleSelection) != 0, -1, FALSE);
    calendar.SetWeekNumbers((calendarStyle & WeekNumbers) != 0);
}

void CVaroCalendarBar::ApplyCalendarStyle(DWORD value, DWORD mask)
{
    calendarStyle = (calendarStyle & ~mask) | (value & mask);
    if (!(calendarStyle & MultipleSelection))
        calendar.ClearSelection(TRUE, TRUE);
    ApplyStyleToCalendar();
    calendar.Layout(TRUE);
}

int CVaroCalendarBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroPopupMenuBar::OnCreate(create) == -1)
        return -1;
    barStyle |= CBRS_SIZE_FIXED;
    ApplyStyleToCalendar();
    const RECT none = {};
    if (!calendar.Create(WS_CHILD | WS_VISIBLE | (asControl ? WS_BORDER : 0), none, this, calendarId))
        return -1;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CVaroCalendarBar::OnSize(UINT, int cx, int cy)
{
    if (calendar.m_hWnd)
        calendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CVaroCalendarBar::CalcSize(BOOL)
{
    if (!calendar.IsLaidOut())
        calendar.Layout();
    // Two pixels of margin around the month on each side.
    constexpr int margin = 2;
    return {calendar.GetMonthWidth() + 2 * margin, calendar.GetMonthHeight() + 2 * margin};
}

void CVaroCalendarBar::OnSelectionChanged()
{
    if (!notify)
        return;
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && target->m_hWnd)
        target->SendMessage(CVaroCalendar::SelectionChangedMessage(), 0, reinterpret_cast<LPARAM>(m_hWnd));
}

CVaroCalendarMenuButton* CVaroCalendarBar::GetParentCalendarMenuButton() const
{
    auto* popup = dynamic_cast<CVaroPopupMenu*>(GetParent());
    return popup ? dynamic_cast<CVaroCalendarMenuButton*>(popup->parentButton) : nullptr;
}

void CVaroCalendarBar::OnDateClicked(const COleDateTime& date)
{
    if (CVaroCalendarMenuButton* button = GetParentCalendarMenuButton()) {
        button->StoreDate(date, TRUE);
        InvokeMenuCommand(button->id, button);
        return;
    }
    for (CVaroToolbarButton* button : GetCommandButtons(commandId))
        if (auto* menuButton = dynamic_cast<CVaroCalendarMenuButton*>(button))
            menuButton->StoreDate(date, FALSE);
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && target->m_hWnd)
        target->SendMessage(WM_COMMAND, commandId);
}

void CVaroCalendarBar::ShowCommandMessageString(UINT)
{
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && target->m_hWnd)
        target->SendMessage(WM_SETMESSAGESTRING, commandId == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : commandId);
}

CalendarBarRecord CVaroCalendarBar::ToCalendarBarRecord() const
{
    CalendarBarRecord record;
    record.toolBar = ToRecord();
    record.toolBar.locked = true;
    record.notify = notify ? 1 : 0;
    record.commandId = commandId;
    return record;
}

void CVaroCalendarBar::ApplyCalendarBarRecord(const CalendarBarRecord& record)
{
    ApplyRecord(record.toolBar);
    notify = record.notify != 0;
    commandId = record.commandId;
    calendar.Layout(TRUE);
}

BOOL CVaroCalendarBar::SaveState(const char* profile, int index, UINT id)
{
    const BOOL saved = CVaroPopupMenuBar::SaveState(profile, index, id);
    return SaveExtraState("CalendarBar", WriteCalendarBarRecord(ToCalendarBarRecord()), profile, index, id) && saved;
}

BOOL CVaroCalendarBar::LoadState(const char* profile, int index, UINT id)
{
    std::vector<BYTE> bytes;
    if (LoadExtraState("CalendarBar", bytes, profile, index, id))
        if (const std::optional<CalendarBarRecord> record = ReadCalendarBarRecord(bytes))
            ApplyCalendarBarRecord(*record);
    return CVaroPopupMenuBar::LoadState(profile, index, id);
}
