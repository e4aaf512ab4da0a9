// Drag and drop of appointments: the OLE target and source, and the
// control's side of a drag: starting one with the selected appointments,
// the drag-over preview, and taking a drop at a point or on a calendar day.
#include "planner/PlannerDropTarget.h"

#include <memory>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/files/File.h"
#include "classlib/files/SharedFile.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "panes/Calendar.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"

IMPLEMENT_DYNAMIC(CVaroPlannerDropTarget, COleDropTarget)
IMPLEMENT_DYNAMIC(CVaroPlannerDropSource, COleDropSource)

using namespace planner;

// The drop target

BOOL CVaroPlannerDropTarget::Register(CVaroPlannerManagerCtrl* planner)
{
    m_planner = planner;
    return COleDropTarget::Register(planner);
}

BOOL CVaroPlannerDropTarget::Register(CVaroCalendar* calendar)
{
    m_calendar = calendar;
    return COleDropTarget::Register(calendar);
}

template <typename Result, typename Event>
Result CVaroPlannerDropTarget::Forward(COleDataObject* dataObject, Result none, Event event)
{
    if (!CVaroPlannerManagerCtrl::IsClipboardFormatAvailable(dataObject))
        return none;
    if (m_planner)
        return event(m_planner);
    return m_calendar ? event(m_calendar) : none;
}

DROPEFFECT CVaroPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* dataObject, DWORD keys, CPoint point)
{
    return Forward(dataObject, DROPEFFECT(DROPEFFECT_NONE),
                   [&](auto* site) { return site->OnDragEnter(dataObject, keys, point); });
}

DROPEFFECT CVaroPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* dataObject, DWORD keys, CPoint point)
{
    return Forward(dataObject, DROPEFFECT(DROPEFFECT_NONE),
                   [&](auto* site) { return site->OnDragOver(dataObject, keys, point); });
}

BOOL CVaroPlannerDropTarget::OnDrop(CWnd*, COleDataObject* dataObject, DROPEFFECT dropEffect, CPoint point)
{
    return Forward(dataObject, BOOL(FALSE),
                   [&](auto* site) { return site->OnDrop(dataObject, dropEffect, point); });
}

void CVaroPlannerDropTarget::OnDragLeave(CWnd*)
{
    if (m_planner)
        m_planner->OnDragLeave();
    else if (m_calendar)
        m_calendar->OnDragLeave();
}

UINT CVaroPlannerDropTarget::ScrollCode(const CPoint& point) const
{
    const CRect rect = m_planner->GetDragScrollRect();
    CRect inner = rect;
    inner.DeflateRect(nScrollInset, nScrollInset);
    if (!rect.PtInRect(point) || inner.PtInRect(point))
        return 0xFFFF;
    const UINT horizontal = point.x < inner.left ? 0x00 : point.x >= inner.right ? 0x01 : 0xFF;
    const UINT vertical = point.y < inner.top ? 0x00 : point.y >= inner.bottom ? 0x01 : 0xFF;
    const UINT code = MAKEWORD(horizontal, vertical);
    return m_planner->OnScroll(code, 0, FALSE) ? code : 0xFFFF;
}

DROPEFFECT CVaroPlannerDropTarget::OnDragScroll(CWnd*, DWORD keys, CPoint point)
{
    if (!m_planner)
        return DROPEFFECT_NONE;
    const DROPEFFECT answer = m_planner->OnDragScroll(keys, point);
    if (answer != DROPEFFECT_SCROLL)
        return answer;
    const UINT code = ScrollCode(point);
    if (m_nTimerID == 0xFFFF && code != 0xFFFF && m_lpDataObject) {
        COleDataObject data;
        data.Attach(m_lpDataObject, FALSE);
        OnDragEnter(m_planner, &data, keys, point);
    }
    if (code == 0xFFFF) {
        m_nTimerID = 0xFFFF;
        return DROPEFFECT_NONE;
    }
    const DWORD now = GetTickCount();
    if (code != m_nTimerID) {
        m_dwLastTick = now;
        m_nScrollDelay = nScrollDelay;
    }
    if (now - m_dwLastTick > m_nScrollDelay) {
        m_planner->OnScroll(code, 0, TRUE);
        m_dwLastTick = now;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = code;
    return DROPEFFECT_SCROLL | ((keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

// The drop source

CVaroPlannerDropSource::~CVaroPlannerDropSource()
{
    Reset();
}

SCODE CVaroPlannerDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keys)
{
    m_escapePressed = escapePressed;
    return COleDropSource::QueryContinueDrag(escapePressed, keys);
}

BOOL CVaroPlannerDropSource::OnBeginDrag(CWnd* window)
{
    m_dragBegun = COleDropSource::OnBeginDrag(window);
    return m_dragBegun;
}

SCODE CVaroPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR cursor = dropEffect == DROPEFFECT_COPY ? m_copyCursor : dropEffect == DROPEFFECT_MOVE ? m_moveCursor : nullptr;
    if (cursor) {
        SetCursor(cursor);
        return S_OK;
    }
    return COleDropSource::GiveFeedback(dropEffect);
}

void CVaroPlannerDropSource::Reset()
{
    m_escapePressed = m_dragBegun = FALSE;
    for (HCURSOR* cursor : {&m_moveCursor, &m_copyCursor}) {
        if (*cursor)
            DestroyCursor(*cursor);
        *cursor = nullptr;
    }
}

// The control's side: dragging out

void CVaroPlannerManagerCtrl::BeginDragOut()
{
    if (!m_currentView || m_draggingOut || !ChangeOperation(operationDrag))
        return;
    COleDataSource source;
    try {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        m_draggingOut = SaveSelectedAppointments(file);
        if (m_draggingOut)
            source.CacheGlobalData(static_cast<CLIPFORMAT>(clipboardFormat), file.Detach());
    } catch (CException* e) {
        e->Delete();
        m_draggingOut = FALSE;
    }
    if (!m_draggingOut) {
        ChangeOperation(operationNone, FALSE);
        return;
    }
    // The drag moves the appointments by the distance from the press, not
    // from where the pointer passed the drag threshold.
    const CPoint pressPoint = m_pressPoint;
    EndMouseCapture();
    m_currentView->BeginCapture(pressPoint);
    m_lastDragOver = DROPEFFECT_NONE;
    m_dropSource.Reset();
    const DROPEFFECT allowed =
        m_readOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    const DROPEFFECT effect = source.DoDragDrop(allowed, nullptr, &m_dropSource);
    const BOOL ok = effect == DROPEFFECT_MOVE || effect == DROPEFFECT_COPY;
    if (!m_currentView) {
        ChangeOperation(operationNone, ok);
        return;
    }
    m_currentView->EndCapture();
    EndDragState();
    const BOOL removed = effect == DROPEFFECT_MOVE && !m_selected.IsEmpty();
    if (removed)
        RemoveSelectedAppointments(FALSE, FALSE);
    m_currentView->ClearDropPreview();
    if (removed) {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState();
    } else if (m_dropRefused && !ok) {
        m_dropRefused = FALSE;
        AdjustLayout(TRUE);
    }
    if (ok)
        NotifyParent(VARO_PLANNER_DRAG_APPOINTMENTS, effect);
    ChangeOperation(operationNone, ok);
}

void CVaroPlannerManagerCtrl::EndDragState()
{
    if (m_draggingOut)
        m_dropSource.Reset();
    m_draggingOut = FALSE;
    m_lastDragOver = DROPEFFECT_NONE;
}

// The control's side: dropping in

DROPEFFECT CVaroPlannerManagerCtrl::OnDragEnter(COleDataObject* dataObject, DWORD keys, const CPoint& point)
{
    return OnDragOver(dataObject, keys, point);
}

DROPEFFECT CVaroPlannerManagerCtrl::OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point)
{
    if (m_readOnly || !m_currentView)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = m_currentView->OnDragOver(dataObject, keys, point);
    const int state = m_currentView->GetDropState();
    if (m_draggingOut && state == 0)
        return m_lastDragOver;
    m_lastDragOver = effect;
    if (state == 1)
        m_currentView->AdjustAppointments();
    else
        m_currentView->AdjustLayout(FALSE);
    RedrawNow();
    return effect;
}

void CVaroPlannerManagerCtrl::OnDragLeave()
{
    m_lastDragOver = DROPEFFECT_NONE;
    if (m_currentView && !m_currentView->GetDropAppointments().IsEmpty()) {
        m_currentView->ClearDropPreview();
        m_currentView->AdjustAppointments();
        RedrawNow();
    }
}

BOOL CVaroPlannerManagerCtrl::DropAppointments(CVaroAppointmentArray& dropped, DROPEFFECT dropEffect, BOOL ownDrag)
{
    const BOOL move = ownDrag && dropEffect != DROPEFFECT_COPY;
    const BOOL savedNotify = m_notifyParent;
    const BOOL quiet = move && savedNotify;
    // The parent's refusal is asked for before any source is touched, so
    // that a refused appointment stays where it was.
    std::vector<BOOL> refused(static_cast<size_t>(dropped.GetSize()), FALSE);
    if (quiet)
        for (INT_PTR i = 0; i < dropped.GetSize(); ++i)
            refused[i] = NotifyParent(VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0,
                                      reinterpret_cast<LPARAM>(dropped[i])) != 0;
    if (move)
        m_notifyParent = FALSE;

    if (ownDrag) {
        // The sources, in the order they were written.
        std::vector<CVaroAppointment*> sources;
        for (POSITION pos = m_selected.GetHeadPosition(); pos;)
            if (CVaroAppointment* source = m_selected.GetNext(pos); source && source->CanCopy())
                sources.push_back(source);
        for (size_t i = 0; i < sources.size(); ++i) {
            // Occurrences move by being filed again as changed occurrences.
            const BOOL keep = sources[i]->IsRecurrenceClone() || (i < refused.size() && refused[i]);
            if (keep)
                SelectAppointment(sources[i], FALSE, FALSE);
        }
        if (move)
            RemoveSelectedAppointments(FALSE, FALSE);
    }
    for (INT_PTR i = 0; i < dropped.GetSize(); ++i) {
        CVaroAppointment* appointment = dropped[i];
        const BOOL occurrence = appointment->IsRecurrence() && appointment->IsRecurrenceClone();
        if (!move && appointment->IsRecurrenceClone())
            appointment->RemoveRecurrence();
        if (refused[i] || !AddAppointment(appointment, FALSE, FALSE)) {
            delete appointment;
            continue;
        }
        if (quiet) {
            m_notifyParent = savedNotify;
            NotifyParent(VARO_PLANNER_UPDATE_APPOINTMENT, 0, occurrence ? 0 : reinterpret_cast<LPARAM>(appointment));
            m_notifyParent = FALSE;
        }
    }
    dropped.RemoveAll();
    m_notifyParent = savedNotify;
    return TRUE;
}

BOOL CVaroPlannerManagerCtrl::ReadDropped(COleDataObject* dataObject, CVaroAppointmentArray& dropped, int layout,
                                          const COleDateTime& date)
{
    m_currentView->ClearDropPreview();
    std::unique_ptr<CFile> file(dataObject->GetFileData(static_cast<CLIPFORMAT>(clipboardFormat)));
    return file && LoadAppointments(*file, dropped, layout, date);
}

BOOL CVaroPlannerManagerCtrl::EndDrop(BOOL ownDrag, BOOL result)
{
    if (ownDrag) {
        if (CanNotifyParent())
            NotifyParent(VARO_PLANNER_END_CHANGE_OPERATION, operationDrop, result);
    } else {
        ChangeOperation(operationNone, result);
    }
    m_dropDate = ZeroDate();
    return result;
}

BOOL CVaroPlannerManagerCtrl::OnDrop(COleDataObject* dataObject, DROPEFFECT dropEffect, const CPoint& point)
{
    if ((dropEffect != DROPEFFECT_MOVE && dropEffect != DROPEFFECT_COPY) || m_readOnly || !m_currentView)
        return FALSE;
    m_dropDate = m_currentView->GetCaptureCurrentDate();
    const BOOL ownDrag = m_changeOperation == operationDrag;
    if (!ownDrag && !ChangeOperation(operationDrop)) {
        m_dropDate = ZeroDate();
        AdjustLayout(TRUE);
        return FALSE;
    }
    if (ownDrag && CanNotifyParent() && NotifyParent(VARO_PLANNER_BEGIN_CHANGE_OPERATION, operationDrop) != 0) {
        m_dropDate = ZeroDate();
        m_dropRefused = TRUE;
        return FALSE;
    }
    BOOL result = FALSE;
    try {
        CVaroAppointmentArray dropped;
        result = ReadDropped(dataObject, dropped, type, ownDrag ? ZeroDate() : m_currentView->GetDateFromPoint(point));
        if (result && ownDrag) {
            const COleDateTime start = m_currentView->GetCaptureStartDate();
            const bool forward = m_dropDate > start;
            ShiftAppointments(dropped, forward ? m_dropDate - start : start - m_dropDate, forward);
        }
        if (result) {
            COleDateTime selectionStart = GetSelectionStart(), selectionEnd = GetSelectionEnd();
            const bool dayLayout = type == plannerDay || type == plannerWorkWeek;
            const int area = m_currentView->HitTestArea(point);
            const BOOL makeAllDay = dayLayout && (area == hitAllDayArea || area == hitHeader);
            for (INT_PTR i = 0; i < dropped.GetSize(); ++i) {
                CVaroAppointment* appointment = dropped[i];
                if (dayLayout && appointment->IsLong() && !makeAllDay) {
                    appointment->SetAllDay(FALSE);
                    appointment->SetInterval(m_dropDate, m_dropDate);
                } else if (dayLayout && !appointment->IsAllDay() && makeAllDay) {
                    appointment->SetAllDay(TRUE);
                    appointment->SetInterval(m_dropDate, m_dropDate);
                }
                selectionStart = appointment->GetStart();
                selectionEnd = appointment->GetFinish();
            }
            DropAppointments(dropped, dropEffect, ownDrag);
            if (!dayLayout) {
                selectionStart = DayOf(selectionStart);
                selectionEnd = DayOf(selectionEnd);
            } else {
                if (selectionStart == selectionEnd)
                    selectionEnd += m_currentView->GetMinimumDuration();
                selectionEnd -= COleDateTimeSpan(0, 0, 0, 1);
            }
            m_currentView->SetSelection(selectionStart, selectionEnd, FALSE);
            ClearAppointmentSelection(FALSE);
            QueryAppointments();
            AdjustLayout(TRUE);
            UpdateCalendarsState();
            NotifyParent(VARO_PLANNER_DROP_APPOINTMENTS);
        }
    } catch (COleException* e) {
        e->Delete();
    }
    return EndDrop(ownDrag, result);
}

BOOL CVaroPlannerManagerCtrl::OnDropToDate(COleDataObject* dataObject, DROPEFFECT dropEffect, const COleDateTime& date)
{
    if (m_readOnly || (dropEffect != DROPEFFECT_MOVE && dropEffect != DROPEFFECT_COPY) || !m_currentView)
        return FALSE;
    m_dropDate = date;
    const BOOL ownDrag = m_changeOperation == operationDrag;
    if ((!ownDrag && !ChangeOperation(operationDrop)) ||
        (ownDrag && CanNotifyParent() && NotifyParent(VARO_PLANNER_BEGIN_CHANGE_OPERATION, operationDrop) != 0)) {
        m_dropDate = ZeroDate();
        return FALSE;
    }
    BOOL result = FALSE;
    try {
        CVaroAppointmentArray dropped;
        result = ReadDropped(dataObject, dropped, plannerWeek, m_dropDate);
        if (result) {
            DropAppointments(dropped, dropEffect, ownDrag);
            ClearAppointmentSelection(FALSE);
            QueryAppointments();
            SetDate(m_dropDate, FALSE);
            m_currentView->AdjustLayout(TRUE);
            UpdateCalendarsState();
            NotifyParent(VARO_PLANNER_DROP_APPOINTMENTS);
        }
    } catch (COleException* e) {
        e->Delete();
    }
    return EndDrop(ownDrag, result);
}
