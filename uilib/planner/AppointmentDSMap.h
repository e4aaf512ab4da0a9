#pragma once
// The pieces of an appointment that spans several days, by date interval:
// one piece per run of days that share a row of the view. The printing map
// holds basic records, the screen map (CVaroAppointmentDSExMap) extended ones.
#include "classlib/core/OleDateTime.h"
#include "planner/AppointmentDrawStruct.h"

#include <memory>
#include <vector>

struct XDateInterval
{
    // Both ends included.
    COleDateTime first;
    COleDateTime last;
    std::unique_ptr<CVaroAppointmentDrawStruct> drawStruct;
};

class CVaroAppointmentDSMap
{
public:
    CVaroAppointmentDSMap() = default;
    CVaroAppointmentDSMap(const CVaroAppointmentDSMap&) = delete;
    CVaroAppointmentDSMap& operator=(const CVaroAppointmentDSMap&) = delete;
    virtual ~CVaroAppointmentDSMap() = default;

    // Records the day's rectangle: a covered day takes it, a day right
    // after the last piece on the same row joins it, any other day starts
    // a new piece.
    virtual void Add(const COleDateTime& date, const CRect& rect);
    virtual std::unique_ptr<CVaroAppointmentDrawStruct> CreateDrawStruct() const;

    CVaroAppointmentDrawStruct* Find(const COleDateTime& date) const;
    CVaroAppointmentDrawStruct* FindByPoint(const POINT& point) const;
    BOOL IsPointIn(const POINT& point) const { return FindByPoint(point) != nullptr; }
    void RemoveAll() { m_intervals.clear(); }
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_intervals.size()); }
    BOOL IsEmpty() const { return m_intervals.empty(); }
    const XDateInterval& GetAt(INT_PTR index) const { return m_intervals.at(static_cast<size_t>(index)); }

private:
    XDateInterval& Append(const COleDateTime& date, const CRect& rect, DWORD border);

    std::vector<XDateInterval> m_intervals;
};

class CVaroAppointmentDSExMap : public CVaroAppointmentDSMap
{
public:
    std::unique_ptr<CVaroAppointmentDrawStruct> CreateDrawStruct() const override;
    BOOL IsPointInToolTipRect(const POINT& point) const;
    CVaroAppointmentDrawStructEx* FindEx(const COleDateTime& date) const;
};
