// Where the last layout put an appointment: the per-day pieces on the
// screen and on paper, the one-piece fields, and hit testing on them.
#include "planner/Appointment.h"

#include "classlib/gdi/DC.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerViews.h"

namespace {

const int appointmentEdgeBand = 4;

bool BetweenInclusive(LONG value, LONG low, LONG high)
{
    return low <= value && value <= high;
}

// The piece recorded for the date, when there are pieces and a date.
template <class Map>
auto PieceForDate(const Map& map, const COleDateTime& date)
{
    return map.IsEmpty() || planner::IsZeroDate(date) ? nullptr : map.Find(date);
}

CVaroAppointmentDrawStructEx* ScreenPieceForDate(const CVaroAppointmentDSExMap& map, const COleDateTime& date)
{
    return map.IsEmpty() || planner::IsZeroDate(date) ? nullptr : map.FindEx(date);
}

} // namespace

void CVaroAppointment::RecordPiece(CVaroAppointmentDSMap& map, CRect& onePiece, const CRect& rect,
                                   const COleDateTime& date)
{
    if (planner::IsZeroDate(date) || planner::IsSameDay(m_start, m_finish)) {
        onePiece = rect;
        return;
    }
    bool wasEmpty = map.IsEmpty();
    bool startDay = planner::IsSameDay(date, m_start);
    bool finishDay = planner::IsSameDay(date, m_finish);
    // A finish at midnight ends the day before: that day's piece covers the
    // finish day too, which gets no piece of its own.
    bool midnightFinish = !m_allDay && m_finish.GetHour() == 0 && m_finish.GetMinute() == 0 &&
                          (finishDay || date + planner::Days(1) == m_finish);
    bool holdsFinish = finishDay;
    CVaroAppointmentDrawStruct* piece = nullptr;
    if (midnightFinish && !wasEmpty) {
        COleDateTime day = date;
        if (finishDay)
            day = date - planner::Days(1);
        else
            map.Add(date, rect);
        piece = map.Find(day);
        if (piece) {
            map.Add(day + planner::Days(1), piece->GetRect());
            piece = map.Find(day);
        }
        holdsFinish = true;
    } else if (midnightFinish) {
        holdsFinish = true;
    }
    if (!piece) {
        map.Add(date, rect);
        piece = map.Find(date);
    }
    DWORD border = piece->GetBorder();
    if (wasEmpty && !startDay)
        border &= ~CVaroAppointmentDrawStruct::borderStart;
    if (holdsFinish)
        border |= CVaroAppointmentDrawStruct::borderFinish;
    else if (!wasEmpty)
        border &= ~CVaroAppointmentDrawStruct::borderFinish;
    piece->SetBorder(border);
}

void CVaroAppointment::SetDrawRect(const CRect& rect, const COleDateTime& date)
{
    RecordPiece(m_dsDraw, m_drawRect, rect, date);
}

void CVaroAppointment::SetPrintRect(const CRect& rect, const COleDateTime& date)
{
    RecordPiece(m_dsPrint, m_printRect, rect, date);
}

CRect CVaroAppointment::GetDrawRect(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStruct* piece = PieceForDate(m_dsDraw, date);
    return piece ? piece->GetRect() : m_drawRect;
}

CRect CVaroAppointment::GetEditRect(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStructEx* piece = ScreenPieceForDate(m_dsDraw, date);
    return piece ? piece->GetEditRect() : m_editRect;
}

CRect CVaroAppointment::GetToolTipRect(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStructEx* piece = ScreenPieceForDate(m_dsDraw, date);
    return piece ? piece->GetToolTipRect() : m_toolTipRect;
}

BOOL CVaroAppointment::IsVisibleDraw(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStruct* piece = PieceForDate(m_dsDraw, date);
    return piece ? piece->IsVisible() : m_drawn;
}

void CVaroAppointment::SetVisibleDraw(BOOL visible, const COleDateTime& date)
{
    if (m_dsDraw.IsEmpty() || planner::IsZeroDate(date))
        m_drawn = visible;
    else if (CVaroAppointmentDrawStruct* piece = m_dsDraw.Find(date))
        piece->SetVisible(visible);
}

BOOL CVaroAppointment::IsToolTipNeeded(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStructEx* piece = ScreenPieceForDate(m_dsDraw, date);
    return piece ? piece->IsToolTipNeeded() : m_toolTipNeeded;
}

CRect CVaroAppointment::GetPrintRect(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStruct* piece = PieceForDate(m_dsPrint, date);
    return piece ? piece->GetRect() : m_printRect;
}

BOOL CVaroAppointment::IsVisiblePrint(const COleDateTime& date) const
{
    const CVaroAppointmentDrawStruct* piece = PieceForDate(m_dsPrint, date);
    return piece ? piece->IsVisible() : m_printed;
}

void CVaroAppointment::SetVisiblePrint(BOOL visible, const COleDateTime& date)
{
    if (m_dsPrint.IsEmpty() || planner::IsZeroDate(date))
        m_printed = visible;
    else if (CVaroAppointmentDrawStruct* piece = m_dsPrint.Find(date))
        piece->SetVisible(visible);
}

BOOL CVaroAppointment::PointInDrawRect(const POINT& point) const
{
    if (!m_dsDraw.IsEmpty())
        return m_dsDraw.IsPointIn(point);
    return m_drawn && m_drawRect.PtInRect(point);
}

BOOL CVaroAppointment::PointInToolTipRect(const POINT& point) const
{
    if (!m_dsDraw.IsEmpty())
        return m_dsDraw.IsPointInToolTipRect(point);
    return m_drawn && m_toolTipRect.PtInRect(point);
}

void CVaroAppointment::UpdateEditRect(const COleDateTime& date)
{
    if (const CVaroAppointmentDrawStructEx* piece = ScreenPieceForDate(m_dsDraw, date))
        m_editRect = piece->GetEditRect();
}

void CVaroAppointment::ResetDraw()
{
    m_drawRect.SetRectEmpty();
    m_editRect.SetRectEmpty();
    m_toolTipRect.SetRectEmpty();
    m_drawn = FALSE;
    m_toolTipNeeded = FALSE;
    m_dsDraw.RemoveAll();
}

void CVaroAppointment::ResetPrint()
{
    m_printRect.SetRectEmpty();
    m_printed = FALSE;
    m_dsPrint.RemoveAll();
}

void CVaroAppointment::AdjustToolTipRect(CRect& rect, BOOL vertical) const
{
    if (!IsLong()) {
        if (vertical)
            rect.DeflateRect(0, appointmentEdgeBand);
    } else {
        rect.DeflateRect(appointmentEdgeBand, 0);
    }
}

CVaroAppointment::Hit CVaroAppointment::EdgeHit(const POINT& point, const CRect& rect, const CRect& editRect,
                                                const CRect& toolTipRect, DWORD border, bool finishFirst) const
{
    bool startEdge, finishEdge;
    Hit startHit, finishHit;
    if (!IsLong()) {
        startEdge = BetweenInclusive(point.y, rect.top, rect.top + appointmentEdgeBand);
        finishEdge = BetweenInclusive(point.y, rect.bottom - appointmentEdgeBand, rect.bottom);
        startHit = hitTopEdge;
        finishHit = hitBottomEdge;
    } else {
        startEdge = BetweenInclusive(point.x, editRect.left, editRect.left + appointmentEdgeBand);
        finishEdge = BetweenInclusive(point.x, rect.right - appointmentEdgeBand, rect.right);
        startHit = hitLeftEdge;
        finishHit = hitRightEdge;
    }
    startEdge = startEdge && (border & CVaroAppointmentDrawStruct::borderStart);
    finishEdge = finishEdge && (border & CVaroAppointmentDrawStruct::borderFinish);
    if (finishEdge && (finishFirst || !startEdge))
        return finishHit;
    if (startEdge)
        return startHit;
    CRect moveArea(rect.left, rect.top, toolTipRect.left, rect.bottom);
    return moveArea.PtInRect(point) ? hitMove : hitInside;
}

CVaroAppointment::Hit CVaroAppointment::HitTest(const POINT& point) const
{
    if (m_dsDraw.IsEmpty()) {
        if (!m_drawn || !m_drawRect.PtInRect(point))
            return hitNowhere;
        return EdgeHit(point, m_drawRect, m_editRect, m_toolTipRect,
                       CVaroAppointmentDrawStruct::borderStart | CVaroAppointmentDrawStruct::borderFinish, false);
    }
    const auto* piece = static_cast<const CVaroAppointmentDrawStructEx*>(m_dsDraw.FindByPoint(point));
    if (!piece)
        return hitNowhere;
    return EdgeHit(point, piece->GetRect(), piece->GetEditRect(), piece->GetToolTipRect(), piece->GetBorder(), true);
}

void CVaroAppointment::OnDraw(CDC* dc, CVaroPlannerView* view, const COleDateTime& date)
{
    if (!dc || !dc->GetSafeHdc() || !view)
        return;
    if (m_dsDraw.IsEmpty() || planner::IsZeroDate(date)) {
        OnDrawAll(dc, view);
        return;
    }
    CVaroAppointmentDrawStructEx* piece = m_dsDraw.FindEx(date);
    if (piece && piece->IsVisible())
        view->DrawAppointment(dc, this, piece);
}

void CVaroAppointment::OnDrawAll(CDC* dc, CVaroPlannerView* view)
{
    if (!dc || !dc->GetSafeHdc() || !view)
        return;
    if (m_dsDraw.IsEmpty()) {
        if (m_drawRect.IsRectEmpty() || !m_drawn)
            return;
        CVaroAppointmentDrawStructEx whole;
        whole.SetRect(m_drawRect);
        whole.SetBorder(CVaroAppointmentDrawStruct::borderStart | CVaroAppointmentDrawStruct::borderFinish);
        whole.SetVisible(TRUE);
        whole.SetToolTipNeeded(m_toolTipNeeded);
        view->DrawAppointment(dc, this, &whole);
        m_editRect = whole.GetEditRect();
        m_toolTipNeeded = whole.IsToolTipNeeded();
        m_toolTipRect = whole.GetToolTipRect();
        return;
    }
    for (INT_PTR i = 0; i < m_dsDraw.GetCount(); ++i) {
        auto* piece = static_cast<CVaroAppointmentDrawStructEx*>(m_dsDraw.GetAt(i).drawStruct.get());
        if (piece->IsVisible())
            view->DrawAppointment(dc, this, piece);
    }
}

void CVaroAppointment::OnPrint(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc() || !m_printer)
        return;
    if (m_dsPrint.IsEmpty()) {
        if (m_printRect.IsRectEmpty() || !m_printed)
            return;
        CVaroAppointmentDrawStruct whole;
        whole.SetRect(m_printRect);
        whole.SetBorder(CVaroAppointmentDrawStruct::borderStart | CVaroAppointmentDrawStruct::borderFinish);
        whole.SetVisible(TRUE);
        m_printer->DrawAppointment(dc, this, &whole);
        return;
    }
    for (INT_PTR i = 0; i < m_dsPrint.GetCount(); ++i) {
        CVaroAppointmentDrawStruct* piece = m_dsPrint.GetAt(i).drawStruct.get();
        if (piece->IsVisible())
            m_printer->DrawAppointment(dc, this, piece);
    }
}
