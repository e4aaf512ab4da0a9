// The planner control: construction, its views and dates, the appointments
// it files through its storage, the selection, change operations, the
// linked calendar and the small appointment images.
#include "planner/PlannerManagerCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "classlib/gdi/DC.h"
#include "commandbars/TooltipManager.h"
#include "panes/Calendar.h"
#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerClockIcons.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerView.h"
#include "planner/PlannerPrintLayouts.h"
#include "planner/PlannerResource.h"
#include "planner/PlannerViews.h"
#include "planner/RecurrenceRuleRegistrator.h"
#include "planner/RecurrenceRuleDaily.h"
#include "planner/RecurrenceRuleMonthly.h"
#include "planner/RecurrenceRuleWeekly.h"
#include "planner/RecurrenceRuleYearly.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPlannerManagerCtrl, CWnd)

namespace planner {
const UINT VARO_PLANNER_ADD_APPOINTMENT = RegisterWindowMessageA("Varo_PLANNER_ADD_APPOINTMENT");
const UINT VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT = RegisterWindowMessageA("Varo_PLANNER_BEFORE_UPDATE_APPOINTMENT");
const UINT VARO_PLANNER_UPDATE_APPOINTMENT = RegisterWindowMessageA("Varo_PLANNER_UPDATE_APPOINTMENT");
const UINT VARO_PLANNER_REMOVE_APPOINTMENT = RegisterWindowMessageA("Varo_PLANNER_REMOVE_APPOINTMENT");
const UINT VARO_PLANNER_REMOVE_ALL_APPOINTMENTS = RegisterWindowMessageA("Varo_PLANNER_REMOVE_ALL_APPOINTMENTS");
const UINT VARO_PLANNER_TYPE_CHANGED = RegisterWindowMessageA("Varo_PLANNER_TYPE_CHANGED");
const UINT VARO_PLANNER_DATE_CHANGED = RegisterWindowMessageA("Varo_PLANNER_DATE_CHANGED");
const UINT VARO_PLANNER_LBUTTONDBLCLK = RegisterWindowMessageA("Varo_PLANNER_LBUTTONDBLCLK");
const UINT VARO_PLANNER_KEYDOWN = RegisterWindowMessageA("Varo_PLANNER_KEYDOWN");
const UINT VARO_PLANNER_ICONUPDOWN_CLICK = RegisterWindowMessageA("Varo_PLANNER_ICONUPDOWN_CLICK");
const UINT VARO_PLANNER_DROP_APPOINTMENTS = RegisterWindowMessageA("Varo_PLANNER_DROP_APPOINTMENTS");
const UINT VARO_PLANNER_DRAG_APPOINTMENTS = RegisterWindowMessageA("Varo_PLANNER_DRAG_APPOINTMENTS");
const UINT VARO_PLANNER_BEGIN_CHANGE_OPERATION = RegisterWindowMessageA("Varo_PLANNER_BEGIN_CHANGE_OPERATION");
const UINT VARO_PLANNER_END_CHANGE_OPERATION = RegisterWindowMessageA("Varo_PLANNER_END_CHANGE_OPERATION");
} // namespace planner

using namespace planner;

UINT CVaroPlannerManagerCtrl::clipboardFormat = 0;
int CVaroPlannerManagerCtrl::firstDayOfWeek = 0;

namespace {

// The planner images shared by every control.
struct PlannerImages
{
    CImageList list;
    CSize size;
};

PlannerImages& SharedImages()
{
    static PlannerImages images;
    return images;
}

template <class T>
T* CreateFromClass(CRuntimeClass* requested, CRuntimeClass* base, CRuntimeClass* fallback)
{
    CRuntimeClass* chosen = requested && requested->IsDerivedFrom(base) ? requested : fallback;
    return static_cast<T*>(chosen->CreateObject());
}

} // namespace

// Construction

CVaroPlannerManagerCtrl::CVaroPlannerManagerCtrl(CRuntimeClass* storageClass, CRuntimeClass* clockIconsClass)
    : m_dropDate(ZeroDate()), m_calendarFirst(ZeroDate()), m_calendarLast(ZeroDate())
{
    if (clipboardFormat == 0)
        clipboardFormat = RegisterClipboardFormatA("VaroPlannerManagerClpFmt") & 0xFFFF;
    m_storage = CreateFromClass<CVaroAppointmentBaseStorage>(
        storageClass, RUNTIME_CLASS(CVaroAppointmentBaseStorage), RUNTIME_CLASS(CVaroAppointmentStorage));
    m_clockIcons = CreateFromClass<CVaroPlannerClockIcons>(clockIconsClass, RUNTIME_CLASS(CVaroPlannerClockIcons),
                                                           RUNTIME_CLASS(CVaroPlannerClockIcons));
    CVaroRecurrenceRuleRegistrator::Instance().RegisterRule(RUNTIME_CLASS(CVaroRecurrenceRuleDaily));
    CVaroRecurrenceRuleRegistrator::Instance().RegisterRule(RUNTIME_CLASS(CVaroRecurrenceRuleWeekly));
    CVaroRecurrenceRuleRegistrator::Instance().RegisterRule(RUNTIME_CLASS(CVaroRecurrenceRuleMonthly));
    CVaroRecurrenceRuleRegistrator::Instance().RegisterRule(RUNTIME_CLASS(CVaroRecurrenceRuleYearly));
    CreateViews();
    LoadUpDownIcons();

    // The week starts on Monday where the clock has 24 hours, else on Sunday.
    char answer[80] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, answer, sizeof answer);
    answer[1] = 0;
    firstDayOfWeek = std::atoi(answer) + 1;

    m_currentView = m_views[plannerDay];
    m_currentView->OnActivate(this, nullptr);
    const COleDateTime today = DayOf(COleDateTime(_time64(nullptr)));
    m_currentView->SetDate(today);
    const int m = MinutesPerTimeDelta(m_timeScale);
    const COleDateTime row = today + COleDateTimeSpan(0, static_cast<int>(m_firstWorkingHour),
                                                      m * (GetFirstWorkingMinute() / m), 0);
    m_currentView->SetSelection(row, row, TRUE);
}

CVaroPlannerManagerCtrl::~CVaroPlannerManagerCtrl()
{
    for (CVaroPlannerView*& view : m_views) {
        delete view;
        view = nullptr;
    }
    ClearQuery();
    delete m_storage;
    delete m_clockIcons;
    delete m_print;
}

void CVaroPlannerManagerCtrl::CreateViews()
{
    CRuntimeClass* classes[4] = {RUNTIME_CLASS(CVaroPlannerViewDay), RUNTIME_CLASS(CVaroPlannerViewWorkWeek),
                                 RUNTIME_CLASS(CVaroPlannerViewWeek), RUNTIME_CLASS(CVaroPlannerViewMonth)};
    for (int i = 0; i < 4; ++i)
        m_views[i] = static_cast<CVaroPlannerView*>(classes[i]->CreateObject());
}

void CVaroPlannerManagerCtrl::LoadUpDownIcons()
{
    CVaroLocalResource scope;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                     MAKEINTRESOURCEA(IDB_VARO_PLANNER_UPDOWN), IMAGE_BITMAP, 0, 0,
                                                     LR_CREATEDIBSECTION));
    if (!bitmap)
        return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    m_iconWidth = info.bmWidth / 2;
    m_iconHeight = info.bmHeight;
    if (m_upDownIcons.Create(m_iconWidth, m_iconHeight, ILC_COLOR24 | ILC_MASK, 2, 0))
        ImageList_AddMasked(m_upDownIcons, bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
}

HICON CVaroPlannerManagerCtrl::GetUpDownIcon(int index) const
{
    if (!m_upDownIcons.GetSafeHandle())
        return nullptr;
    return ImageList_GetIcon(m_upDownIcons, index, ILD_NORMAL);
}

BOOL CVaroPlannerManagerCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const std::string className = uiGlobals.RegisterWindowClass("VaroPlannerManagerCtrl");
    return CWnd::Create(className.c_str(), "", style, rect, parent, id);
}

int CVaroPlannerManagerCtrl::OnCreate(LPCREATESTRUCTA create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, 1);
    m_dropTarget.Register(this);
    if (CVaroTooltipManager::CreateToolTip(m_toolTip, this, VARO_TOOLTIP_TYPE_PLANNER) && m_toolTip) {
        m_toolTip->SendMessage(TTM_ACTIVATE, TRUE);
        m_toolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, 150);
        m_toolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    AdjustLayout(FALSE);
    return 0;
}

void CVaroPlannerManagerCtrl::OnDestroy()
{
    ClearToolTips();
    CVaroTooltipManager::DeleteToolTip(m_toolTip);
    RemoveAllAppointments(FALSE);
    if (m_currentView)
        m_currentView->OnDeactivate();
    for (CVaroPlannerView*& view : m_views) {
        delete view;
        view = nullptr;
    }
    m_currentView = nullptr;
    Default();
}

CScrollBar* CVaroPlannerManagerCtrl::GetScrollBarCtrl(int bar) const
{
    if (bar == SB_HORZ || !m_scrollBar.GetSafeHwnd())
        return nullptr;
    return const_cast<CScrollBar*>(&m_scrollBar);
}

// Notifications

BOOL CVaroPlannerManagerCtrl::CanNotifyParent() const
{
    return m_notifyParent && GetSafeHwnd() && ::GetParent(GetSafeHwnd());
}

LRESULT CVaroPlannerManagerCtrl::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!CanNotifyParent())
        return 0;
    return ::SendMessageA(::GetParent(GetSafeHwnd()), message, wParam, lParam);
}

void CVaroPlannerManagerCtrl::RedrawNow()
{
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CVaroPlannerManagerCtrl::IsLongInDayLayout(const CVaroAppointment& appointment) const
{
    return appointment.IsLong() && (type == plannerDay || type == plannerWorkWeek);
}

void CVaroPlannerManagerCtrl::RelayoutOrAdjust(BOOL relayout)
{
    if (!GetSafeHwnd() || !m_currentView)
        return;
    if (relayout)
        m_currentView->AdjustLayout(FALSE);
    else
        m_currentView->AdjustAppointments();
    RedrawNow();
}

// Settings

int CVaroPlannerManagerCtrl::GetFirstWorkingMinute() const
{
    return static_cast<int>((m_firstWorkingHour - std::trunc(m_firstWorkingHour)) * 100 + 0.05);
}

int CVaroPlannerManagerCtrl::GetFirstDayOfWeek()
{
    return firstDayOfWeek - 1;
}

void CVaroPlannerManagerCtrl::SetTimeScale(int scale)
{
    m_timeScale = scale;
    AdjustLayout(TRUE);
}

DWORD CVaroPlannerManagerCtrl::GetDrawFlags() const
{
    return m_drawFlagsFromLook ? GetVisualManager()->GetPlannerDrawFlags() : m_drawFlags;
}

// Views and dates

CVaroPlannerView* CVaroPlannerManagerCtrl::GetView(int viewType) const
{
    return viewType >= plannerDay && viewType <= plannerMonth ? m_views[viewType] : nullptr;
}

void CVaroPlannerManagerCtrl::AdjustLayout(BOOL redraw)
{
    if (m_currentView)
        m_currentView->AdjustLayout(redraw);
}

void CVaroPlannerManagerCtrl::SetType(int newType, BOOL redraw)
{
    CVaroPlannerView* next = GetView(newType);
    if (newType == type || !next)
        return;
    if (GetSafeHwnd())
        SetRedraw(FALSE);
    CList<CVaroAppointment*, CVaroAppointment*> selection;
    selection.AddTail(&m_selected);
    const COleDateTime start = GetSelectionStart(), end = GetSelectionEnd();
    CVaroPlannerView* previous = m_currentView;
    const int oldType = type;
    previous->OnDeactivate();
    type = newType;
    m_currentView = next;
    m_currentView->OnActivate(this, previous);
    if (newType == plannerDay || newType == plannerWorkWeek) {
        COleDateTime newStart = start, newEnd = end;
        const COleDateTime first = GetDateStart(), last = GetDateEnd();
        if (oldType == plannerWeek || oldType == plannerMonth || start < first || start > last || end < first ||
            end > last) {
            const int m = MinutesPerTimeDelta(m_timeScale);
            newStart = newEnd = first + COleDateTimeSpan(0, static_cast<int>(m_firstWorkingHour),
                                                         m * (GetFirstWorkingMinute() / m), 0);
        }
        m_currentView->SetSelection(newStart, newEnd, FALSE);
    }
    RestoreAppointmentSelection(selection, FALSE);
    if (GetSafeHwnd()) {
        SetRedraw(TRUE);
        if (redraw)
            RedrawNow();
    }
    UpdateCalendarsSelection();
    UpdateCalendarsState();
    NotifyParent(VARO_PLANNER_TYPE_CHANGED, oldType, newType);
}

void CVaroPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL redraw)
{
    const COleDateTime d = DayOf(date);
    CVaroPlannerView* view = m_currentView;
    if (d == view->GetDate())
        return;
    const COleDateTime first = view->GetDateStart(), last = view->GetDateEnd();
    if (type == plannerWeek || type == plannerMonth) {
        if (first <= d && d <= last && view->CalculateFirstDate(d) == first) {
            ClearAppointmentSelection(FALSE);
            view->SetDate(d);
        } else {
            view->SetDate(d);
        }
        OnDateChanged();
        return;
    }
    if (GetSafeHwnd())
        SetRedraw(FALSE);
    const COleDateTime start = view->GetSelectionStart(), end = view->GetSelectionEnd();
    if (view->GetViewDuration() > 1 && first <= d && d <= last) {
        view->SetDate(d);
    } else if (type == plannerWorkWeek && first <= d && d <= first + Days(6) + COleDateTimeSpan(0, 23, 59, 59)) {
        // A weekend day of the shown work week: nothing to show, nothing changed.
        if (GetSafeHwnd())
            SetRedraw(TRUE);
        return;
    } else {
        view->SetDate(d);
    }
    // The selection keeps its times and length on the new day.
    const COleDateTimeSpan span = start < end ? end - start : start - end;
    COleDateTime newStart = view->GetDate() + (start - DayOf(start)), newEnd;
    if (start < end) {
        newEnd = newStart + span;
    } else {
        newEnd = newStart;
        newStart = newStart - span;
    }
    if (newStart < view->GetDateStart() || newStart > view->GetDateEnd() || newEnd < view->GetDateStart() ||
        newEnd > view->GetDateEnd()) {
        const int m = MinutesPerTimeDelta(m_timeScale);
        newStart = newEnd = DayOf(newStart) + COleDateTimeSpan(0, static_cast<int>(m_firstWorkingHour),
                                                               m * (GetFirstWorkingMinute() / m), 0);
    }
    view->SetSelection(newStart, newEnd, FALSE);
    if (GetSafeHwnd()) {
        SetRedraw(TRUE);
        if (redraw)
            RedrawNow();
    }
    OnDateChanged();
}

void CVaroPlannerManagerCtrl::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw)
{
    m_currentView->SetSelection(start, end, redraw);
}

void CVaroPlannerManagerCtrl::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    m_currentView->SetDateInterval(start, end);
    OnDateChanged();
}

CVaroAppointment* CVaroPlannerManagerCtrl::GetAppointmentFromPoint(const CPoint& point) const
{
    return m_currentView ? m_currentView->GetAppointmentFromPoint(point) : nullptr;
}

int CVaroPlannerManagerCtrl::HitTest(const CPoint& point) const
{
    return m_currentView->HitTest(point);
}

int CVaroPlannerManagerCtrl::HitTestArea(const CPoint& point) const
{
    return m_currentView->HitTestArea(point);
}

int CVaroPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const
{
    return m_currentView->HitTestAppointment(point);
}

void CVaroPlannerManagerCtrl::OnSelectTimeRange(const COleDateTime& start, const COleDateTime& end)
{
    if (auto* host = DYNAMIC_DOWNCAST(CVaroPlannerManagerView, GetParent()))
        host->OnSelectTimeRange(start, end);
}

CRect CVaroPlannerManagerCtrl::GetDragScrollRect() const
{
    return m_currentView->GetRect();
}

BOOL CVaroPlannerManagerCtrl::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    return m_currentView->OnScroll(code, position, doScroll);
}

DROPEFFECT CVaroPlannerManagerCtrl::OnDragScroll(DWORD keys, const CPoint& point)
{
    return m_currentView->OnDragScroll(keys, point);
}

// Queries

void CVaroPlannerManagerCtrl::QueryAppointments(CVaroAppointmentArray& result, const COleDateTime& from,
                                                const COleDateTime& to)
{
    m_storage->Query(result, from, to);
}

void CVaroPlannerManagerCtrl::QueryAppointments()
{
    if (!m_currentView)
        return;
    const COleDateTime from = m_currentView->GetDateStart(), to = m_currentView->GetDateEnd();
    ClearAppointmentSelection(FALSE);
    ClearQuery();
    QueryAppointments(m_queried, from, to);
}

void CVaroPlannerManagerCtrl::ClearQuery()
{
    for (INT_PTR i = 0; i < m_queried.GetSize(); ++i)
        if (CVaroAppointment* appointment = m_queried[i]; appointment && appointment->IsRecurrenceClone())
            delete appointment;
    m_queried.RemoveAll();
}

// Appointments

BOOL CVaroPlannerManagerCtrl::AddAppointment(CVaroAppointment* appointment, BOOL query, BOOL redraw)
{
    if (!appointment)
        return FALSE;
    if (NotifyParent(VARO_PLANNER_ADD_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment)) == -1)
        return FALSE;
    const BOOL isLong = IsLongInDayLayout(*appointment);
    if (!m_storage->Add(appointment))
        return FALSE;
    if (query)
        QueryAppointments();
    if (redraw)
        RelayoutOrAdjust(isLong);
    if (query)
        UpdateCalendarsState();
    return TRUE;
}

BOOL CVaroPlannerManagerCtrl::UpdateAppointment(CVaroAppointment* appointment, const COleDateTime& previousStart,
                                                BOOL query, BOOL redraw)
{
    if (!appointment)
        return FALSE;
    const BOOL occurrence = appointment->IsRecurrence() && appointment->IsRecurrenceClone();
    if (NotifyParent(VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment)) == -1)
        return FALSE;
    if (!m_storage->Update(appointment, previousStart, FALSE))
        return FALSE;
    NotifyParent(VARO_PLANNER_UPDATE_APPOINTMENT, 0,
                 occurrence && query ? 0 : reinterpret_cast<LPARAM>(appointment));
    if (query) {
        QueryAppointments();
    } else {
        CVaroAppointment::SortAppointments(m_queried.GetData(), static_cast<int>(m_queried.GetSize()));
        m_currentView->AdjustAppointments();
    }
    if (redraw)
        RelayoutOrAdjust(FALSE);
    if (query)
        UpdateCalendarsState();
    return TRUE;
}

void CVaroPlannerManagerCtrl::RemoveSelectedAppointments(BOOL query, BOOL redraw)
{
    std::vector<DWORD> removedSeries;
    int relayout = 0;
    auto relayoutFor = [&](const CVaroAppointment& appointment) {
        if (relayout != 2)
            relayout = IsLongInDayLayout(appointment) ? 2 : 1;
    };
    auto seriesRemoved = [&](DWORD id) {
        return std::find(removedSeries.begin(), removedSeries.end(), id) != removedSeries.end();
    };
    for (POSITION pos = m_selected.GetHeadPosition(); pos;) {
        CVaroAppointment* appointment = m_selected.GetNext(pos);
        if (!appointment)
            continue;
        relayoutFor(*appointment);
        const BOOL occurrence = appointment->IsRecurrenceClone();
        if (occurrence && seriesRemoved(appointment->GetRecurrenceID()))
            continue;
        const LRESULT answer = NotifyParent(VARO_PLANNER_REMOVE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment));
        if (answer == -1)
            continue;
        CVaroAppointment* removed = appointment;
        if (occurrence && answer == 1) {
            if (CVaroAppointment* series = m_storage->FindRecurrence(appointment->GetRecurrenceID())) {
                removedSeries.push_back(appointment->GetRecurrenceID());
                removed = series;
                relayoutFor(*series);
            }
        }
        for (INT_PTR i = 0; i < m_queried.GetSize(); ++i)
            if (m_queried[i] == appointment) {
                m_queried[i] = nullptr;
                break;
            }
        // A removed occurrence is deleted by the storage; a removed series
        // leaves its queried occurrences for the requery to delete.
        m_storage->Remove(removed);
        if (removed != appointment)
            delete appointment;
    }
    if (relayout != 2) {
        for (INT_PTR i = 0; i < m_queried.GetSize(); ++i) {
            const CVaroAppointment* appointment = m_queried[i];
            if (appointment && appointment->IsRecurrenceClone() && seriesRemoved(appointment->GetRecurrenceID())) {
                relayoutFor(*appointment);
                if (relayout == 2)
                    break;
            }
        }
    }
    m_selected.RemoveAll();
    if (query)
        QueryAppointments();
    if (redraw)
        RelayoutOrAdjust(relayout == 2);
    if (query)
        UpdateCalendarsState();
}

BOOL CVaroPlannerManagerCtrl::RemoveAllAppointments(BOOL redraw)
{
    const BOOL wasEmpty = m_storage->IsEmpty();
    ClearQuery();
    if (!m_storage->RemoveAll())
        return FALSE;
    m_selected.RemoveAll();
    if (redraw)
        RedrawNow();
    if (!wasEmpty)
        NotifyParent(VARO_PLANNER_REMOVE_ALL_APPOINTMENTS);
    UpdateCalendarsState();
    return TRUE;
}

// Selection

POSITION CVaroPlannerManagerCtrl::FindSelected(CVaroAppointment* appointment) const
{
    return m_selected.Find(appointment);
}

void CVaroPlannerManagerCtrl::ClearAppointmentSelection(BOOL redraw)
{
    const BOOL hadAny = !m_selected.IsEmpty();
    for (POSITION pos = m_selected.GetHeadPosition(); pos;)
        if (CVaroAppointment* appointment = m_selected.GetNext(pos))
            appointment->SetSelected(FALSE);
    m_selected.RemoveAll();
    if (hadAny && redraw)
        RedrawNow();
}

void CVaroPlannerManagerCtrl::SelectAppointment(CVaroAppointment* appointment, BOOL select, BOOL redraw)
{
    if (!appointment)
        return;
    const POSITION pos = FindSelected(appointment);
    BOOL changed = FALSE;
    if (select && !pos) {
        appointment->SetSelected(TRUE);
        m_selected.AddTail(appointment);
        changed = TRUE;
    } else if (!select && pos) {
        appointment->SetSelected(FALSE);
        m_selected.RemoveAt(pos);
        changed = TRUE;
    }
    if (changed && redraw)
        RedrawNow();
}

void CVaroPlannerManagerCtrl::RestoreAppointmentSelection(const CList<CVaroAppointment*, CVaroAppointment*>& list,
                                                          BOOL redraw)
{
    ClearAppointmentSelection(FALSE);
    if (list.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_queried.GetSize(); ++i)
        if (m_queried[i] && list.Find(m_queried[i]))
            SelectAppointment(m_queried[i], TRUE, FALSE);
    if (redraw && !m_selected.IsEmpty())
        RedrawNow();
}

// Change operations

BOOL CVaroPlannerManagerCtrl::ChangeOperation(int operation, BOOL result)
{
    if (operation == m_changeOperation)
        return FALSE;
    if (m_changeOperation == operationNone) {
        m_changeOperation = operation;
        if (CanNotifyParent() && NotifyParent(VARO_PLANNER_BEGIN_CHANGE_OPERATION, operation) == 0)
            return TRUE;
        m_changeOperation = operationNone;
        return FALSE;
    }
    if (operation == operationNone) {
        if (CanNotifyParent())
            ::PostMessageA(::GetParent(GetSafeHwnd()), VARO_PLANNER_END_CHANGE_OPERATION, m_changeOperation, result);
        m_changeOperation = operationNone;
    }
    return FALSE;
}

// The linked calendar

void CVaroPlannerManagerCtrl::SetCalendar(CVaroCalendar* calendar)
{
    m_calendar = calendar;
    m_calendarFirst = m_calendarLast = ZeroDate();
    OnDateChanged();
}

void CVaroPlannerManagerCtrl::OnDateChanged()
{
    if (m_calendar) {
        UpdateCalendarsSelection();
        if (m_calendar->GetSafeHwnd() && (m_calendar->GetFirstDisplayedDate() != m_calendarFirst ||
                                          m_calendar->GetLastDisplayedDate() != m_calendarLast)) {
            m_calendarFirst = m_calendar->GetFirstDisplayedDate();
            m_calendarLast = m_calendar->GetLastDisplayedDate();
            UpdateCalendarsState();
        }
    } else {
        UpdateCalendarsState();
    }
    NotifyParent(VARO_PLANNER_DATE_CHANGED);
}

void CVaroPlannerManagerCtrl::UpdateCalendarsSelection(CVaroCalendar* calendar)
{
    if (!calendar)
        calendar = m_calendar;
    if (!calendar || !calendar->GetSafeHwnd() || !m_currentView)
        return;
    std::vector<COleDateTime> selected;
    calendar->CollectSelection(selected);
    const int days = GetViewDuration();
    COleDateTime start = DayOf(GetDateStart());
    if (type == plannerWeek && GetFirstDayOfWeek() != 1)
        start = GetWeekStart(start, GetFirstDayOfWeek() + 1);
    const COleDateTime last = start + Days(days - 1);
    if (!selected.empty()) {
        const auto [earliest, latest] = std::minmax_element(selected.begin(), selected.end());
        if (DayOf(*earliest) == start && DayOf(*latest) == last)
            return;
    }
    std::vector<COleDateTime> wanted;
    for (int i = 0; i < days; ++i)
        wanted.push_back(start + Days(i));
    calendar->ReplaceSelection(wanted, FALSE, TRUE);
}

void CVaroPlannerManagerCtrl::UpdateCalendarsState(CVaroCalendar* calendar)
{
    if (!calendar)
        calendar = m_calendar;
    if (!calendar || !calendar->GetSafeHwnd())
        return;
    CVaroAppointmentArray shown;
    QueryAppointments(shown, calendar->GetFirstDisplayedDate(), DayEnd(calendar->GetLastDisplayedDate()));
    std::vector<COleDateTime> marks;
    for (INT_PTR i = 0; i < shown.GetSize(); ++i) {
        const CVaroAppointment* appointment = shown[i];
        if (appointment->IsAllDay()) {
            marks.push_back(ZeroDate());
            continue;
        }
        marks.push_back(DayOf(appointment->GetStart()));
        COleDateTime lastDay = DayOf(appointment->GetFinish());
        if (appointment->GetFinish() == lastDay && lastDay > DayOf(appointment->GetStart()))
            lastDay -= Days(1);
        for (COleDateTime day = DayOf(appointment->GetStart()) + Days(1); day <= lastDay; day += Days(1))
            marks.push_back(day);
    }
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        if (shown[i]->IsRecurrenceClone())
            delete shown[i];
    calendar->ReplaceMarks(marks, TRUE);
}

// The planner images

BOOL CVaroPlannerManagerCtrl::LoadPlannerImages(UINT resource, int imageWidth, COLORREF transparentColor)
{
    PlannerImages& images = SharedImages();
    images.list.DeleteImageList();
    images.size = CSize();
    if (!resource || imageWidth <= 0)
        return FALSE;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return FALSE;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    UINT flags = transparentColor != static_cast<COLORREF>(-1) ? ILC_MASK : 0;
    switch (info.bmBitsPixel) {
    case 4: flags |= ILC_COLOR4; break;
    case 8: flags |= ILC_COLOR8; break;
    case 16: flags |= ILC_COLOR16; break;
    case 32: flags = ILC_COLOR32 | ILC_MASK; break;
    default: flags |= ILC_COLOR24; break;
    }
    images.size = CSize(imageWidth, info.bmHeight);
    BOOL done = images.list.Create(imageWidth, info.bmHeight, flags, info.bmWidth / imageWidth, 0);
    if (done) {
        if (info.bmBitsPixel == 32 && transparentColor == static_cast<COLORREF>(-1))
            ImageList_Add(images.list, bitmap, nullptr);
        else
            ImageList_AddMasked(images.list, bitmap, transparentColor);
    }
    DeleteObject(bitmap);
    return done;
}

BOOL CVaroPlannerManagerCtrl::EnsurePlannerImages()
{
    if (SharedImages().size.cx != 0)
        return TRUE;
    CVaroLocalResource scope;
    return LoadPlannerImages(IDB_VARO_PLANNER_IMAGES, 16, RGB(255, 0, 255));
}

CSize CVaroPlannerManagerCtrl::GetPlannerImageSize()
{
    return SharedImages().size;
}

void CVaroPlannerManagerCtrl::DrawPlannerImage(CDC* dc, const CPoint& point, int index)
{
    EnsurePlannerImages();
    const PlannerImages& images = SharedImages();
    if (!dc || index < 0 || index >= images.list.GetImageCount())
        return;
    ImageList_Draw(images.list, index, dc->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

// Printing

BOOL CVaroPlannerManagerCtrl::OnPreparePrinting(CPrintInfo* info, CRuntimeClass* printClass)
{
    if (!printClass || !printClass->IsDerivedFrom(RUNTIME_CLASS(CVaroPlannerPrint))) {
        switch (type) {
        case plannerDay:
            printClass = GetViewDuration() == 1 ? RUNTIME_CLASS(CVaroPlannerPrintDay) : RUNTIME_CLASS(CVaroPlannerPrintDual);
            break;
        case plannerWorkWeek:
        case plannerWeek:
            printClass = RUNTIME_CLASS(CVaroPlannerPrintWeek);
            break;
        default:
            printClass = RUNTIME_CLASS(CVaroPlannerPrintMonth);
            break;
        }
    }
    delete m_print;
    m_print = static_cast<CVaroPlannerPrint*>(printClass->CreateObject());
    return m_print ? m_print->OnPreparePrinting(info, this) : FALSE;
}

void CVaroPlannerManagerCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* info, CRuntimeClass* printClass)
{
    if (!m_print)
        OnPreparePrinting(info, printClass);
    if (m_print)
        m_print->OnBeginPrinting(dc, info, this);
}

void CVaroPlannerManagerCtrl::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (m_print)
        m_print->OnPrint(dc, info);
}

void CVaroPlannerManagerCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    delete m_print;
    m_print = nullptr;
    AdjustLayout(TRUE);
}
