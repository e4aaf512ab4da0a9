// Mouse editing in a planner view: clicks select days, times and
// appointments, dragging with the button down extends the selection or
// resizes the captured appointment by its edges, a click on a selected
// appointment's text opens in-place editing after a delay, and dragged
// appointments are previewed where they would land.
#include "planner/PlannerView.h"

#include <algorithm>

#include "classlib/files/File.h"
#include "classlib/ole/OleDataObject.h"
#include "planner/Appointment.h"
#include "planner/AppointmentProperty.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"

using namespace planner;

namespace {

constexpr UINT_PTR editTimerId = 2005;

CPoint CursorInClient(CWnd* window)
{
    CPoint point;
    GetCursorPos(&point);
    window->ScreenToClient(&point);
    return point;
}

COleDateTime WithoutSeconds(const COleDateTime& date)
{
    return date - COleDateTimeSpan(0, 0, 0, date.GetSecond());
}

} // namespace

BOOL CVaroPlannerView::OnLButtonDown(UINT keys, const CPoint& point)
{
    const int hit = HitTest(point);
    if (hit != hitTimeBar && hit != hitClientArea && hit != hitDayCaption && hit < hitAppointment)
        return TRUE;
    BOOL selectionChanged = FALSE;
    if (!(keys & (MK_SHIFT | MK_CONTROL))) {
        selectionChanged = planner->GetSelectedAppointmentCount() > 0;
        planner->ClearAppointmentSelection(FALSE);
    }
    if (hit >= hitAppointment)
        if (CVaroAppointment* appointment = GetAppointmentFromPoint(point)) {
            planner->SelectAppointment(appointment, !appointment->IsSelected(), FALSE);
            selectionChanged = TRUE;
        }
    const COleDateTime date = GetDateFromPoint(point);
    const COleDateTime day = DayOf(date);
    if (!IsZeroDate(day) && (day != m_date || date != m_selectionStart || date != m_selectionEnd)) {
        m_date = day;
        const COleDateTime anchor = (keys & MK_SHIFT) && hit < hitAppointment ? m_selectionStart : date;
        SetSelection(anchor, date, TRUE);
    } else if (selectionChanged) {
        RedrawOwner();
    }
    return TRUE;
}

void CVaroPlannerView::BeginCapture(const CPoint& point)
{
    m_captureStart = m_captureCurrent = GetDateFromPoint(point);
    m_dropState = 0;
    m_captured = nullptr;
    m_captureChanged = FALSE;
    // What the press hit decides whether a drag may start, wherever the
    // pointer is by the first move that passes the drag threshold.
    m_captureHit = HitTest(point);
    if (IsResizeHit(m_captureHit)) {
        if (CVaroAppointment* appointment = GetAppointmentFromPoint(point)) {
            m_captured = appointment;
            m_oldTimes.RemoveAll();
            m_oldTimes.Add(CVaroAppointment::propStart, new CVaroAppointmentProperty(appointment->GetStart()));
            m_oldTimes.Add(CVaroAppointment::propFinish, new CVaroAppointmentProperty(appointment->GetFinish()));
            m_capturedStart = appointment->GetStart();
        }
    }
    m_captureAreaHit = m_currentAreaHit = HitTestArea(point);
}

BOOL CVaroPlannerView::OnMouseMove(UINT, const CPoint& point)
{
    if (!planner || !planner->IsCaptured())
        return TRUE;
    const int area = HitTestArea(point);
    if (area == hitNowhere || area == hitHeader)
        return TRUE;
    m_currentAreaHit = area;
    COleDateTime date = GetDateFromPoint(point);
    if (IsZeroDate(date) || date == m_captureCurrent)
        return TRUE;
    m_captureCurrent = date;
    if (!planner->IsDragging() && !m_captured) {
        SetSelection(m_selectionStart, date, TRUE);
        return TRUE;
    }
    if (!m_captured)
        return TRUE;
    COleDateTime start = m_captured->GetStart(), end = m_captured->GetFinish();
    const BOOL wasMultiDay = m_captured->IsMultiDay();
    if (m_captureHit == hitAppointmentLeft || m_captureHit == hitAppointmentRight)
        date = DayOf(date);
    if (m_captureHit == hitAppointmentTop || m_captureHit == hitAppointmentLeft) {
        if (start != date) {
            start = WithoutSeconds(date);
            if (end < start)
                start = end;
        }
    } else {
        COleDateTime candidate = date + GetMinimumDuration();
        if (m_captureHit == hitAppointmentRight)
            candidate = m_captured->IsAllDay() ? date : date + Days(1);
        if (end != candidate) {
            end = WithoutSeconds(candidate);
            if (end < start)
                end = start;
        }
    }
    if (start == m_captured->GetStart() && end == m_captured->GetFinish())
        return TRUE;
    m_captureChanged = TRUE;
    m_captured->SetInterval(start, end);
    CVaroAppointmentArray& queried = planner->GetQueryedAppointments();
    CVaroAppointment::SortAppointments(queried.GetData(), static_cast<int>(queried.GetSize()));
    if (wasMultiDay != m_captured->IsMultiDay() || m_captured->IsMultiDay()) {
        planner->AdjustLayout(FALSE);
        m_captureCurrent = GetDateFromPoint(point);
    } else {
        AdjustAppointments();
    }
    RedrawOwner();
    return TRUE;
}

void CVaroPlannerView::EndCapture()
{
    m_captureStart = m_captureCurrent = ZeroDate();
    m_dropState = 0;
    m_captureAreaHit = m_currentAreaHit = 0;
    CVaroAppointment* appointment = m_captured;
    if (appointment && m_captureChanged) {
        const auto* oldStart = m_oldTimes.GetAs<CVaroAppointmentProperty>(CVaroAppointment::propStart);
        const auto* oldEnd = m_oldTimes.GetAs<CVaroAppointmentProperty>(CVaroAppointment::propFinish);
        if (oldStart && oldEnd &&
            (appointment->GetStart() != oldStart->GetDateTime() || appointment->GetFinish() != oldEnd->GetDateTime())) {
            const BOOL wasException = appointment->IsException();
            if (appointment->IsRecurrenceClone())
                appointment->SetException(TRUE);
            // Without a requery: an occurrence is a clone that a requery
            // would delete while it is still used below.
            if (!planner->UpdateAppointment(appointment, m_capturedStart, FALSE, FALSE)) {
                appointment->SetException(wasException);
                RestoreCaptured();
            }
        }
    }
    m_oldTimes.RemoveAll();
    if (appointment) {
        COleDateTime end = appointment->GetFinish();
        if (end == appointment->GetStart())
            end += GetMinimumDuration();
        SetSelection(appointment->GetStart(), end - COleDateTimeSpan(0, 0, 0, 1), FALSE);
    }
    const BOOL requery = appointment && m_captureChanged && appointment->IsRecurrenceClone();
    m_captured = nullptr;
    m_captureHit = 0;
    m_capturedStart = ZeroDate();
    m_captureChanged = FALSE;
    if (!planner)
        return;
    if (requery)
        planner->QueryAppointments();
    AdjustAppointments();
    RedrawOwner();
    planner->UpdateCalendarsState();
}

void CVaroPlannerView::RestoreCaptured()
{
    if (!m_captured || !m_captureChanged)
        return;
    const auto* oldStart = m_oldTimes.GetAs<CVaroAppointmentProperty>(CVaroAppointment::propStart);
    const auto* oldEnd = m_oldTimes.GetAs<CVaroAppointmentProperty>(CVaroAppointment::propFinish);
    if (oldStart && oldEnd)
        m_captured->SetInterval(oldStart->GetDateTime(), oldEnd->GetDateTime());
}

BOOL CVaroPlannerView::IsCaptureUnchanged() const
{
    return m_captureCurrent.GetStatus() == m_captureStart.GetStatus() && m_captureCurrent == m_captureStart &&
           m_currentAreaHit == m_captureAreaHit;
}

BOOL CVaroPlannerView::IsResizeHit(int hit) const
{
    return hit >= hitAppointmentTop && hit <= hitAppointmentRight;
}

BOOL CVaroPlannerView::CanBeginDragDrop() const
{
    return m_captureHit >= hitAppointment && !IsResizeHit(m_captureHit);
}

BOOL CVaroPlannerView::OnSetCursor()
{
    if (!HasOwnerWindow())
        return FALSE;
    const int hit = HitTest(CursorInClient(planner));
    if (hit == hitAppointmentMove) {
        static HCURSOR move = LoadCursorA(nullptr, IDC_SIZEALL);
        SetCursor(move);
        return TRUE;
    }
    if (!IsResizeHit(hit))
        return FALSE;
    if (hit == hitAppointmentTop || hit == hitAppointmentBottom)
        SetCursor(m_cursorVertical);
    else
        SetCursor(m_cursorHorizontal);
    return TRUE;
}

BOOL CVaroPlannerView::OnLButtonUp(UINT keys, const CPoint& point)
{
    if (HitTest(point) < hitAppointment || keys || planner->IsReadOnly())
        return TRUE;
    CVaroAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment || !appointment->IsSelected() || !appointment->PointInToolTipRect(point))
        return TRUE;
    if (const auto* piece = static_cast<const CVaroAppointmentDrawStructEx*>(
            appointment->GetDSDraw().FindByPoint(point)))
        appointment->SetEditRect(piece->GetEditRect());
    if (!m_editTimer)
        m_editTimer = planner->SetTimer(editTimerId, GetDoubleClickTime() / 3, nullptr);
    return TRUE;
}

void CVaroPlannerView::StopEditTimer()
{
    if (!m_editTimer)
        return;
    if (planner && planner->GetSafeHwnd())
        planner->KillTimer(editTimerId);
    m_editTimer = 0;
}

BOOL CVaroPlannerView::OnLButtonDblClk(UINT, const CPoint&)
{
    StopEditTimer();
    return FALSE;
}

BOOL CVaroPlannerView::OnTimer(UINT_PTR id)
{
    if (id != editTimerId || !m_editTimer)
        return FALSE;
    StopEditTimer();
    if (planner->GetSelectedAppointmentCount() == 1) {
        CVaroAppointment* appointment = planner->GetSelectedAppointments().GetHead();
        if (appointment && appointment->IsSelected())
            BeginEditAppointment(appointment);
    }
    return TRUE;
}

BOOL CVaroPlannerView::OnRButtonDown(UINT, const CPoint& point)
{
    CVaroAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment || appointment->IsSelected())
        return TRUE;
    planner->ClearAppointmentSelection(FALSE);
    planner->SelectAppointment(appointment, TRUE, FALSE);
    const COleDateTime date = GetDateFromPoint(point);
    if (!IsZeroDate(date) && (DayOf(date) != m_date || date != m_selectionStart || date != m_selectionEnd)) {
        m_date = DayOf(date);
        SetSelection(date, date, TRUE);
    } else {
        RedrawOwner();
    }
    return TRUE;
}

void CVaroPlannerView::BeginEditAppointment(CVaroAppointment* appointment)
{
    if (!appointment || !HasOwnerWindow())
        return;
    if (appointment->GetEditRect().top >= m_clientRect.top)
        appointment->StartEdit(planner);
}

void CVaroPlannerView::EndEditAppointments()
{
    if (!HasOwnerWindow() || !planner->GetDlgItem(CVaroPlannerManagerCtrl::editCtrlId))
        return;
    const CVaroAppointmentArray& queried = planner->GetQueryedAppointments();
    for (INT_PTR i = 0; i < queried.GetSize(); ++i)
        if (CVaroAppointment* appointment = queried.GetAt(i); appointment && appointment->GetEditCtrl())
            appointment->EndEdit(FALSE);
}

// The drop preview

void CVaroPlannerView::ClearDropPreview()
{
    m_dropAppointments.RemoveAll();
    m_dropStorage.reset();
}

BOOL CVaroPlannerView::RebuildDropPreview(COleDataObject* dataObject)
{
    m_dropAppointments.RemoveAll();
    if (m_dropStorage)
        m_dropStorage->RemoveAll();
    else if (CRuntimeClass* storageClass = planner->GetStorageClass())
        m_dropStorage.reset(static_cast<CVaroAppointmentBaseStorage*>(storageClass->CreateObject()));
    if (!m_dropStorage)
        return FALSE;
    std::unique_ptr<CFile> file(dataObject ? dataObject->GetFileData(
                                                 static_cast<CLIPFORMAT>(CVaroPlannerManagerCtrl::GetClipboardFormat()))
                                           : nullptr);
    if (!file)
        return FALSE;
    CVaroAppointmentArray loaded;
    const BOOL ownDrag = planner->IsDragging();
    if (!CVaroPlannerManagerCtrl::LoadAppointments(*file, loaded, planner->GetType(),
                                                   ownDrag ? ZeroDate() : m_captureCurrent))
        return FALSE;
    if (ownDrag && m_captureCurrent != m_captureStart) {
        const bool forward = m_captureCurrent > m_captureStart;
        CVaroPlannerManagerCtrl::ShiftAppointments(
            loaded, forward ? m_captureCurrent - m_captureStart : m_captureStart - m_captureCurrent, forward);
    }
    AdaptDroppedAppointments(loaded);
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i) {
        loaded[i]->SetSelected(TRUE);
        if (!m_dropStorage->Add(loaded[i]))
            delete loaded[i];
    }
    m_dropStorage->Query(m_dropAppointments, m_dateStart, m_dateEnd);
    return TRUE;
}

DROPEFFECT CVaroPlannerView::OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point)
{
    const DROPEFFECT effect = HitTestDrop(keys, point);
    const DROPEFFECT previous = planner->GetDragEffect();
    const BOOL wasUnchanged = IsCaptureUnchanged();
    m_dropState = 0;
    BOOL moved = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime date = GetDateFromPoint(point);
        m_currentAreaHit = HitTestArea(point);
        if (!IsZeroDate(date) && date != m_captureCurrent) {
            m_captureCurrent = date;
            moved = TRUE;
        }
    }
    if (effect != previous || moved || DropAreaChanged(point)) {
        if (effect == DROPEFFECT_NONE) {
            ClearDropPreview();
            m_dropState = 1;
            return DROPEFFECT_NONE;
        }
        if (!RebuildDropPreview(dataObject))
            return DROPEFFECT_NONE;
    } else if (IsCaptureUnchanged() == wasUnchanged) {
        return effect;
    }
    m_dropState = 1;
    return effect;
}
