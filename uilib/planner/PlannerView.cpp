#include "planner/PlannerView.h"

#include <algorithm>
#include <cmath>

#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "commandbars/PopupMenu.h"
#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerClockIcons.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroPlannerView, CObject)

namespace planner {

int MinutesPerTimeDelta(int timeScale)
{
    switch (timeScale) {
    case 1: return 30;
    case 2: return 20;
    case 3: return 15;
    case 4: return 10;
    case 5: return 6;
    case 6: return 5;
    default: return 60;
    }
}

int DayCount(const COleDateTime& first, const COleDateTime& last)
{
    return WholeDays(last - first) + 1;
}

int RoundToInt(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

COleDateTime GetWeekStart(const COleDateTime& date, int firstWeekday)
{
    const int dayOfWeek = date.GetDayOfWeek() - 1;
    return date - Days((dayOfWeek + 1 - firstWeekday + 7) % 7);
}

COleDateTime DayEnd(const COleDateTime& date)
{
    return DayOf(date) + lastSecondOfDay;
}

BOOL IsAppointmentOnDay(const CVaroAppointment& appointment, const COleDateTime& day)
{
    const COleDateTime date = DayOf(day);
    const COleDateTime startDay = DayOf(appointment.GetStart());
    if (appointment.IsAllDay())
        return startDay <= date && date <= DayOf(appointment.GetFinish());
    if (appointment.GetStart() == date && appointment.GetFinish() == date)
        return TRUE;
    return startDay <= date && date < appointment.GetFinish();
}

int MinutesOfDay(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

CString FormatDate(const COleDateTime& date, const char* picture)
{
    SYSTEMTIME time = {};
    if (!date.GetAsSystemTime(time))
        return CString();
    char text[260] = {};
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, picture, text, sizeof text))
        return CString();
    return CString(text);
}

BOOL IsPieceVisible(const CRect& piece, const CRect& area, BOOL strict)
{
    if (piece.IsRectEmpty())
        return FALSE;
    CRect shown;
    shown.IntersectRect(piece, area);
    return strict ? shown.Height() == piece.Height() && shown.bottom < area.bottom : shown.Height() > 1;
}

CRect MonthCellPiece(const CRect& list, int row, int step, int height, const CRect& bar)
{
    if (bar.IsRectEmpty())
        return CRect(list.left, list.top + row * step, list.right, list.top + row * step + height);
    if (bar.bottom >= list.bottom)
        return CRect(list.left, list.bottom, list.right, list.bottom);
    return CRect(list.left, bar.top, list.right, bar.bottom);
}

CString NextWeekdayCaption(COleDateTime& day, BOOL compressWeekend, const char* picture)
{
    if (compressWeekend && day.GetDayOfWeek() == 7) {
        const CString text = FormatDate(day, "ddd") + "/" + FormatDate(day + Days(1), "ddd");
        day += Days(2);
        return text;
    }
    const CString text = FormatDate(day, picture);
    day += Days(1);
    return text;
}

} // namespace planner

using namespace planner;

CVaroPlannerView::CVaroPlannerView()
    : m_date(ZeroDate()), m_dateStart(ZeroDate()), m_dateEnd(ZeroDate()), m_selectionStart(ZeroDate()),
      m_selectionEnd(ZeroDate()), m_captureStart(ZeroDate()), m_captureCurrent(ZeroDate()),
      m_capturedStart(ZeroDate())
{
    // Shared system cursors: not destroyed.
    m_cursorHorizontal = LoadCursorA(nullptr, IDC_SIZEWE);
    m_cursorVertical = LoadCursorA(nullptr, IDC_SIZENS);
}

CVaroPlannerView::~CVaroPlannerView()
{
    ClearDropPreview();
    if (m_font)
        DeleteObject(m_font);
}

// Helpers

BOOL CVaroPlannerView::HasOwnerWindow() const
{
    return m_active && planner && planner->GetSafeHwnd();
}

void CVaroPlannerView::RedrawOwner() const
{
    if (HasOwnerWindow())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int CVaroPlannerView::GetTimeScaleMinutes() const
{
    return MinutesPerTimeDelta(planner ? planner->GetTimeScale() : 0);
}

HFONT CVaroPlannerView::GetDrawFont() const
{
    return m_font ? m_font : static_cast<HFONT>(uiGlobals.fontRegular);
}

BOOL CVaroPlannerView::IsPreviewShown() const
{
    if (m_dropAppointments.IsEmpty() || !planner)
        return FALSE;
    const bool ownMove = planner->IsDragging() && planner->GetDragEffect() != DROPEFFECT_COPY;
    return !(ownMove && IsCaptureUnchanged());
}

BOOL CVaroPlannerView::IsHiddenDragSource(const CVaroAppointment& appointment) const
{
    return planner && planner->IsDragging() && appointment.IsSelected() &&
           planner->GetDragEffect() != DROPEFFECT_COPY && !IsCaptureUnchanged();
}

std::vector<const CVaroAppointmentArray*> CVaroPlannerView::LaidOutLists() const
{
    std::vector<const CVaroAppointmentArray*> lists;
    if (planner)
        lists.push_back(&planner->GetQueryedAppointments());
    if (IsPreviewShown())
        lists.push_back(&m_dropAppointments);
    return lists;
}

BOOL CVaroPlannerView::HasAppointments() const
{
    for (const CVaroAppointmentArray* list : LaidOutLists())
        if (!list->IsEmpty())
            return TRUE;
    return FALSE;
}

void CVaroPlannerView::ResetAppointmentsDraw()
{
    for (const CVaroAppointmentArray* list : LaidOutLists())
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if (CVaroAppointment* appointment = list->GetAt(i))
                appointment->ResetDraw();
}

void CVaroPlannerView::UpdateToolTipsAfterPaint()
{
    if (!m_layoutDone)
        return;
    m_layoutDone = FALSE;
    if (planner)
        planner->UpdateToolTips();
}

// Dates and selection

BOOL CVaroPlannerView::IsDateSelected(const COleDateTime& date) const
{
    const COleDateTime low = std::min(m_selectionStart, m_selectionEnd);
    const COleDateTime high = std::max(m_selectionStart, m_selectionEnd);
    return low <= date && date <= high;
}

void CVaroPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw)
{
    auto clamp = [this](const COleDateTime& value) {
        if (value < m_dateStart)
            return m_dateStart;
        if (value > m_dateEnd)
            return m_dateEnd;
        return value;
    };
    m_selectionStart = clamp(start);
    m_selectionEnd = clamp(end);
    if (redraw && HasOwnerWindow() && planner->IsWindowVisible())
        RedrawOwner();
}

COleDateTime CVaroPlannerView::GetDateFromPoint(const CPoint& point) const
{
    for (size_t i = 0; i < m_dayRects.size(); ++i) {
        CRect rect = m_dayRects[i];
        rect.right += 1;
        rect.bottom += 1;
        if (rect.PtInRect(point))
            return DayOf(m_dateStart + Days(static_cast<LONG>(i)));
    }
    return ZeroDate();
}

CVaroAppointment* CVaroPlannerView::GetAppointmentFromPoint(const CPoint& point) const
{
    if (!planner)
        return nullptr;
    const CVaroAppointmentArray& queried = planner->GetQueryedAppointments();
    for (INT_PTR i = 0; i < queried.GetSize(); ++i)
        if (CVaroAppointment* appointment = queried.GetAt(i); appointment && appointment->PointInDrawRect(point))
            return appointment;
    return nullptr;
}

void CVaroPlannerView::SetDate(const COleDateTime& date)
{
    m_date = DayOf(date);
    RequeryAppointments();
    SetSelection(m_date, m_date, FALSE);
    AdjustLayout(TRUE);
}

void CVaroPlannerView::RequeryAppointments()
{
    EndEditAppointments();
    if (planner)
        planner->QueryAppointments();
}

// Layout

void CVaroPlannerView::AdjustLayout(BOOL redraw)
{
    if (!HasOwnerWindow())
        return;
    EndEditAppointments();
    CClientDC dc(planner);
    SelectedObject font(dc.GetSafeHdc(), GetDrawFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.GetSafeHdc(), &metrics);
    m_rowHeight = metrics.tmHeight + 4;
    if (CVaroPlannerClockIcons* icons = planner->GetClockIcons())
        m_rowHeight = std::max<int>(m_rowHeight, icons->GetIconSize().cy + 2);
    CVaroPlannerManagerCtrl::EnsurePlannerImages();
    m_rowHeight = std::max<int>(m_rowHeight, CVaroPlannerManagerCtrl::GetPlannerImageSize().cy + 2);

    CRect client;
    planner->GetClientRect(&client);
    m_clientRect = client;
    AdjustRects(&dc, client);
    const int scrollWidth = GetSystemMetrics(SM_CXHSCROLL);
    m_clientRect.right -= scrollWidth;
    if (CScrollBar* bar = planner->GetScrollBarCtrl(SB_VERT))
        bar->SetWindowPos(nullptr, m_clientRect.right, client.top, scrollWidth, client.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);

    m_dayRects.clear();
    m_upRects.clear();
    m_downRects.clear();
    AdjustDayRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    if (redraw)
        RedrawOwner();
}

void CVaroPlannerView::AdjustCaptionFormat(CDC* dc)
{
    CStringArray formats;
    GetCaptionFormats(formats);
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) {
        m_captionFormat = formats[i];
        bool fits = true;
        for (size_t day = 0; day < m_dayRects.size() && fits; ++day) {
            const CString text = FormatDate(m_dateStart + Days(static_cast<LONG>(day)), m_captionFormat);
            SIZE extent = {};
            GetTextExtentPoint32A(dc->GetSafeHdc(), text, text.GetLength(), &extent);
            fits = m_dayRects[day].Width() >= extent.cx + 6;
        }
        if (fits)
            return;
    }
}

void CVaroPlannerView::AdjustScrollSizes()
{
    CScrollBar* bar = planner ? planner->GetScrollBarCtrl(SB_VERT) : nullptr;
    if (!bar)
        return;
    SCROLLINFO info = {sizeof info};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = m_scrollMaximum;
    info.nPage = static_cast<UINT>(std::max(m_scrollPage, 0));
    info.nPos = m_scrollPosition;
    bar->SetScrollInfo(&info, TRUE);
    bar->EnableScrollBar(ESB_ENABLE_BOTH);
    bar->EnableWindow(TRUE);
}

// Hit tests

int CVaroPlannerView::HitTest(const CPoint& point) const
{
    const int area = HitTestArea(point);
    if (IsAppointmentArea(area))
        if (const int hit = HitTestAppointment(point))
            return hit;
    return area;
}

int CVaroPlannerView::HitTestArea(const CPoint& point) const
{
    if (!m_clientRect.PtInRect(point))
        return hitNowhere;
    for (const CRect& rect : m_upRects)
        if (rect.PtInRect(point))
            return hitUpIcon;
    for (const CRect& rect : m_downRects)
        if (rect.PtInRect(point))
            return hitDownIcon;
    return hitClientArea;
}

int CVaroPlannerView::HitTestAppointment(const CPoint& point) const
{
    const CVaroAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment)
        return hitNowhere;
    const int hit = appointment->HitTest(point);
    return hit >= CVaroAppointment::hitInside && hit <= CVaroAppointment::hitRightEdge ? hit + 7 : hitNowhere;
}

DROPEFFECT CVaroPlannerView::HitTestDrop(DWORD keys, const CPoint& point) const
{
    if (HitTestArea(point) == hitNowhere)
        return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Visibility and the indicators for more appointments

void CVaroPlannerView::UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict)
{
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || (!IsZeroDate(date) && !IsAppointmentOnDay(*appointment, date)))
                continue;
            appointment->SetVisibleDraw(IsPieceVisible(appointment->GetDrawRect(date), rect, strict), date);
        }
    }
}

void CVaroPlannerView::ClearUpDownRects()
{
    m_upRects.clear();
    m_downRects.clear();
}

void CVaroPlannerView::UpdateUpDownRects(BOOL anyHidden)
{
    ClearUpDownRects();
    const CSize icon = planner ? planner->GetUpDownIconSize() : CSize();
    if (icon.cx == 0 || icon.cy == 0 || !HasAppointments())
        return;
    for (size_t day = 0; day < m_dayRects.size(); ++day) {
        const COleDateTime date = m_dateStart + Days(static_cast<LONG>(day));
        const CRect& dayRect = m_dayRects[day];
        DWORD flags = 0;
        for (const CVaroAppointmentArray* list : LaidOutLists()) {
            for (INT_PTR i = 0; i < list->GetSize() && flags != 3; ++i) {
                const CVaroAppointment* appointment = list->GetAt(i);
                if (!appointment || !IsAppointmentOnDay(*appointment, date) || IsHiddenDragSource(*appointment) ||
                    appointment->IsVisibleDraw(date))
                    continue;
                if (anyHidden) {
                    flags |= 2;
                    continue;
                }
                if (dayRect.IsRectEmpty())
                    continue;
                const CRect piece = appointment->GetDrawRect(date);
                if (piece.bottom <= dayRect.top)
                    flags |= 1;
                if (piece.top >= dayRect.bottom - 1)
                    flags |= 2;
            }
        }
        if (flags)
            AddUpDownRect(flags, dayRect);
    }
}

// Painting

DWORD CVaroPlannerView::OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date)
{
    DWORD hidden = 0;
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || IsHiddenDragSource(*appointment))
                continue;
            if (!IsZeroDate(date)) {
                if (!IsAppointmentOnDay(*appointment, date))
                    continue;
                if (!appointment->IsVisibleDraw(date)) {
                    const CRect piece = appointment->GetDrawRect(date);
                    hidden |= rect.IsRectEmpty() || piece.bottom <= rect.top ? 1 : 2;
                    continue;
                }
            }
            // The sources of the control's own drag are drawn in place, unselected.
            const BOOL ownSource = list != &m_dropAppointments && planner && planner->IsDragging() &&
                                   appointment->IsSelected();
            if (ownSource)
                appointment->SetSelected(FALSE);
            appointment->OnDraw(dc, this, date);
            if (ownSource)
                appointment->SetSelected(TRUE);
        }
    }
    return hidden;
}

void CVaroPlannerView::OnDrawUpDownIcons(CDC* dc)
{
    if (!planner)
        return;
    const CSize size = planner->GetUpDownIconSize();
    const std::vector<CRect>* rects[2] = {&m_upRects, &m_downRects};
    for (int index = 0; index < 2; ++index) {
        if (rects[index]->empty())
            continue;
        HICON icon = planner->GetUpDownIcon(index);
        if (!icon)
            continue;
        for (const CRect& rect : *rects[index])
            DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
    }
}

void CVaroPlannerView::OnDrawHeader(CDC* dc, const CRect& rect, int columnWidth)
{
    DrawHeader(dc, rect, columnWidth, columnWidth);
}

void CVaroPlannerView::DrawHeader(CDC* dc, const CRect& rect, int columnWidth, int step)
{
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillPlannerHeader(dc->GetSafeHdc(), this, rect);
    if (step <= 0)
        return;
    for (int x = rect.left + columnWidth - 1; x < rect.right - 4; x += step)
        look->OnDrawPlannerHeaderBorder(dc->GetSafeHdc(), this, CRect(x, rect.top + 2, x + 2, rect.bottom - 2));
}

void CVaroPlannerView::OnDrawCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, int align,
                                         BOOL highlight)
{
    GetVisualManager()->OnDrawPlannerCaptionText(dc->GetSafeHdc(), this, rect, std::string(text), color, align,
                                                 highlight);
}

void CVaroPlannerView::OnDrawDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF color,
                                         int align, BOOL highlight)
{
    OnDrawCaptionText(dc, rect, FormatDate(date, m_captionFormat), color, align, highlight);
}

COLORREF CVaroPlannerView::GetLineColor(BOOL working, BOOL hourLine)
{
    return GetVisualManager()->GetPlannerViewBackgroundColor(this, !working, hourLine);
}

void CVaroPlannerView::OnFillBackground(CDC* dc, const CRect& rect, BOOL working)
{
    GetVisualManager()->OnFillPlannerBackground(dc->GetSafeHdc(), this, rect, working);
}

COLORREF CVaroPlannerView::OnFillCaption(CDC* dc, const CRect& rect, BOOL today, BOOL selected, BOOL noLine)
{
    return GetVisualManager()->OnFillPlannerCaption(dc->GetSafeHdc(), this, rect, today, selected, noLine);
}

// Scrolling

BOOL CVaroPlannerView::OnMouseWheel(int delta)
{
    if (m_captured || CVaroPopupMenu::GetActivePopup())
        return FALSE;
    if (m_scrollMaximum <= 0)
        return FALSE;
    for (int step = 0; step < std::abs(delta) / WHEEL_DELTA; ++step)
        OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

std::optional<int> CVaroPlannerView::ScrollTarget(UINT code, UINT position) const
{
    switch (code) {
    case SB_LINEUP: return m_scrollPosition - 1;
    case SB_LINEDOWN: return m_scrollPosition + 1;
    case SB_PAGEUP: return m_scrollPosition - m_scrollPage;
    case SB_PAGEDOWN: return m_scrollPosition + m_scrollPage;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(position);
    case SB_TOP: return 0;
    case SB_BOTTOM: return m_scrollMaximum;
    default: return std::nullopt;
    }
}

BOOL CVaroPlannerView::CancelCaptureByKey()
{
    if (!m_captured)
        return FALSE;
    planner->SendMessage(WM_CANCELMODE);
    return TRUE;
}

void CVaroPlannerView::OnVScroll(UINT, UINT)
{
    EndEditAppointments();
    if (CScrollBar* bar = planner ? planner->GetScrollBarCtrl(SB_VERT) : nullptr)
        bar->SetScrollPos(m_scrollPosition);
    if (!m_dropAppointments.IsEmpty() && HasOwnerWindow()) {
        CPoint cursor;
        GetCursorPos(&cursor);
        planner->ScreenToClient(&cursor);
        const COleDateTime date = GetDateFromPoint(cursor);
        if (!IsZeroDate(date) && date != m_captureCurrent) {
            const bool forward = date > m_captureCurrent;
            const COleDateTimeSpan span = forward ? date - m_captureCurrent : m_captureCurrent - date;
            CVaroPlannerManagerCtrl::ShiftAppointments(m_dropAppointments, span, forward);
            m_captureCurrent = date;
        }
    }
    AdjustLayout(TRUE);
}

BOOL CVaroPlannerView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    if (!doScroll)
        return m_scrollMaximum != 0;
    OnVScroll(HIBYTE(code), position);
    return TRUE;
}

HFONT CVaroPlannerView::SetFont(HFONT font)
{
    HFONT previous = m_font;
    m_font = font;
    AdjustLayout(TRUE);
    return previous;
}

// Activation

void CVaroPlannerView::OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView*)
{
    if (m_active)
        return;
    planner = owner;
    m_active = TRUE;
    m_scrollPosition = m_scrollMaximum = m_scrollPage = 0;
    RequeryAppointments();
    if (planner && planner->GetSafeHwnd())
        AdjustLayout(TRUE);
}

void CVaroPlannerView::OnDeactivate()
{
    if (!m_active)
        return;
    EndEditAppointments();
    StopEditTimer();
    m_active = FALSE;
    planner = nullptr;
}
