#include "planner/RecurrenceRuleMonthly.h"

#include "classlib/files/Archive.h"
#include "planner/PlannerDates.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVaroRecurrenceRuleMonthly, CVaroRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

// The month months after the given one.
void AddMonthsTo(int& year, int& month, int months)
{
    int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
}

} // namespace

int CVaroRecurrenceRuleMonthly::GetDayOfMonth(int month, int year) const
{
    if (m_mode == modeDay)
        return std::min(m_day, planner::DaysInMonth(year, month));
    return DayOfKind(year, month, m_weekIndex, m_dayType);
}

void CVaroRecurrenceRuleMonthly::GetProperties(CVaroAppointmentPropertyList& list) const
{
    CVaroRecurrenceBaseRule::GetProperties(list);
    list.Add(propMode, new CVaroAppointmentProperty(static_cast<long>(m_mode)));
    list.Add(propDay, new CVaroAppointmentProperty(static_cast<long>(m_day)));
    list.Add(propDayInterval, new CVaroAppointmentProperty(static_cast<long>(m_dayInterval)));
    list.Add(propWeekIndex, new CVaroAppointmentProperty(static_cast<long>(m_weekIndex)));
    list.Add(propDayType, new CVaroAppointmentProperty(static_cast<long>(m_dayType)));
    list.Add(propKindInterval, new CVaroAppointmentProperty(static_cast<long>(m_kindInterval)));
}

void CVaroRecurrenceRuleMonthly::SetProperties(const CVaroAppointmentPropertyList& list)
{
    if (list.IsEmpty())
        return;
    CVaroRecurrenceBaseRule::SetProperties(list);
    using Value = const CVaroAppointmentProperty&;
    ApplyValueProperty(list, propMode, [&](Value p) { SetMode(p.GetLong()); });
    ApplyValueProperty(list, propDay, [&](Value p) { SetDay(p.GetLong()); });
    ApplyValueProperty(list, propDayInterval, [&](Value p) { SetDayInterval(p.GetLong()); });
    ApplyValueProperty(list, propWeekIndex, [&](Value p) { SetWeekIndex(p.GetLong()); });
    ApplyValueProperty(list, propDayType, [&](Value p) { SetDayType(p.GetLong()); });
    ApplyValueProperty(list, propKindInterval, [&](Value p) { SetKindInterval(p.GetLong()); });
}

void CVaroRecurrenceRuleMonthly::CorrectStart()
{
    const COleDateTime& start = GetDateStart();
    int year = start.GetYear(), month = start.GetMonth();
    if (GetDayOfMonth(month, year) < start.GetDay())
        AddMonthsTo(year, month, 1);
    COleDateTime corrected(year, month, GetDayOfMonth(month, year), 0, 0, 0);
    if (corrected != start)
        SetDateStart(corrected);
}

COleDateTime CVaroRecurrenceRuleMonthly::GetNextOccurrence(const COleDateTime& date) const
{
    const COleDateTime& start = GetDateStart();
    if (date < start)
        return planner::ZeroDate();
    int interval = ActiveInterval();
    int year = date.GetYear(), month = date.GetMonth();
    AddMonthsTo(year, month, interval);
    COleDateTime next(year, month, GetDayOfMonth(month, year), 0, 0, 0);
    LONGLONG months = (static_cast<LONGLONG>(year) - start.GetYear()) * 12 + month - start.GetMonth();
    LONGLONG number = (months + interval) / interval;
    return Limited(next, number > static_cast<LONGLONG>(GetLimitCount()));
}

void CVaroRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    CVaroRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_mode) << static_cast<LONG>(m_day) << static_cast<LONG>(m_dayInterval)
           << static_cast<LONG>(m_weekIndex) << static_cast<LONG>(m_dayType) << static_cast<LONG>(m_kindInterval);
        return;
    }
    LONG mode = 0, day = 1, dayInterval = 1, weekIndex = 0, dayType = 0, kindInterval = 1;
    ar >> mode >> day >> dayInterval >> weekIndex >> dayType >> kindInterval;
    SetMode(mode);
    SetDay(day);
    SetDayInterval(dayInterval);
    SetWeekIndex(weekIndex);
    SetDayType(dayType);
    SetKindInterval(kindInterval);
}
