#include "planner/AppointmentDSMap.h"

#include "planner/PlannerDates.h"

void CVaroAppointmentDSMap::Add(const COleDateTime& date, const CRect& rect)
{
    if (CVaroAppointmentDrawStruct* covering = Find(date)) {
        covering->SetRect(rect);
        return;
    }
    if (m_intervals.empty()) {
        Append(date, rect, CVaroAppointmentDrawStruct::borderStart);
        return;
    }
    XDateInterval& last = m_intervals.back();
    CVaroAppointmentDrawStruct& lastPiece = *last.drawStruct;
    const CRect& lastRect = lastPiece.GetRect();
    bool nextDay = last.last < date && planner::WholeDays(date - last.last) <= 1;
    if (nextDay && lastRect.top == rect.top && lastRect.bottom == rect.bottom) {
        CRect joined;
        joined.UnionRect(&lastRect, &rect);
        lastPiece.SetRect(joined);
        lastPiece.SetBorder(lastPiece.GetBorder() | CVaroAppointmentDrawStruct::borderFinish);
        last.last = date;
        return;
    }
    lastPiece.SetBorder(lastPiece.GetBorder() & ~CVaroAppointmentDrawStruct::borderFinish);
    Append(date, rect, CVaroAppointmentDrawStruct::borderFinish);
}

XDateInterval& CVaroAppointmentDSMap::Append(const COleDateTime& date, const CRect& rect, DWORD border)
{
    XDateInterval interval{date, date, CreateDrawStruct()};
    interval.drawStruct->SetBorder(border);
    interval.drawStruct->SetRect(rect);
    m_intervals.push_back(std::move(interval));
    return m_intervals.back();
}

std::unique_ptr<CVaroAppointmentDrawStruct> CVaroAppointmentDSMap::CreateDrawStruct() const
{
    return std::make_unique<CVaroAppointmentDrawStruct>();
}

CVaroAppointmentDrawStruct* CVaroAppointmentDSMap::Find(const COleDateTime& date) const
{
    for (const XDateInterval& interval : m_intervals) {
        if (interval.first <= date && date <= interval.last)
            return interval.drawStruct.get();
    }
    return nullptr;
}

CVaroAppointmentDrawStruct* CVaroAppointmentDSMap::FindByPoint(const POINT& point) const
{
    for (const XDateInterval& interval : m_intervals) {
        const CVaroAppointmentDrawStruct& piece = *interval.drawStruct;
        if (piece.IsVisible() && piece.GetRect().PtInRect(point))
            return interval.drawStruct.get();
    }
    return nullptr;
}

std::unique_ptr<CVaroAppointmentDrawStruct> CVaroAppointmentDSExMap::CreateDrawStruct() const
{
    return std::make_unique<CVaroAppointmentDrawStructEx>();
}

CVaroAppointmentDrawStructEx* CVaroAppointmentDSExMap::FindEx(const COleDateTime& date) const
{
    return static_cast<CVaroAppointmentDrawStructEx*>(Find(date));
}

BOOL CVaroAppointmentDSExMap::IsPointInToolTipRect(const POINT& point) const
{
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        const auto& piece = static_cast<const CVaroAppointmentDrawStructEx&>(*GetAt(i).drawStruct);
        if (piece.IsVisible() && piece.GetToolTipRect().PtInRect(point))
            return TRUE;
    }
    return FALSE;
}
