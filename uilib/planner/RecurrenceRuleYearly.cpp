#include "planner/RecurrenceRuleYearly.h"

#include "classlib/files/Archive.h"
#include "planner/PlannerDates.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVaroRecurrenceRuleYearly, CVaroRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

int CVaroRecurrenceRuleYearly::GetDayOfMonth(int year) const
{
    if (m_mode == modeDay)
        return std::min(m_day, planner::DaysInMonth(year, m_dayMonth));
    return DayOfKind(year, m_kindMonth, m_weekIndex, m_dayType);
}

COleDateTime CVaroRecurrenceRuleYearly::OccurrenceIn(int year) const
{
    return COleDateTime(year, ActiveMonth(), GetDayOfMonth(year), 0, 0, 0);
}

void CVaroRecurrenceRuleYearly::GetProperties(CVaroAppointmentPropertyList& list) const
{
    CVaroRecurrenceBaseRule::GetProperties(list);
    list.Add(propMode, new CVaroAppointmentProperty(static_cast<long>(m_mode)));
    list.Add(propDayMonth, new CVaroAppointmentProperty(static_cast<long>(m_dayMonth)));
    list.Add(propDay, new CVaroAppointmentProperty(static_cast<long>(m_day)));
    list.Add(propWeekIndex, new CVaroAppointmentProperty(static_cast<long>(m_weekIndex)));
    list.Add(propDayType, new CVaroAppointmentProperty(static_cast<long>(m_dayType)));
    list.Add(propKindMonth, new CVaroAppointmentProperty(static_cast<long>(m_kindMonth)));
}

void CVaroRecurrenceRuleYearly::SetProperties(const CVaroAppointmentPropertyList& list)
{
    if (list.IsEmpty())
        return;
    CVaroRecurrenceBaseRule::SetProperties(list);
    using Value = const CVaroAppointmentProperty&;
    ApplyValueProperty(list, propMode, [&](Value p) { SetMode(p.GetLong()); });
    ApplyValueProperty(list, propDayMonth, [&](Value p) { SetDayMonth(p.GetLong()); });
    ApplyValueProperty(list, propDay, [&](Value p) { SetDay(p.GetLong()); });
    ApplyValueProperty(list, propWeekIndex, [&](Value p) { SetWeekIndex(p.GetLong()); });
    ApplyValueProperty(list, propDayType, [&](Value p) { SetDayType(p.GetLong()); });
    ApplyValueProperty(list, propKindMonth, [&](Value p) { SetKindMonth(p.GetLong()); });
}

void CVaroRecurrenceRuleYearly::CorrectStart()
{
    const COleDateTime& start = GetDateStart();
    COleDateTime corrected = OccurrenceIn(start.GetYear());
    if (corrected < start)
        corrected = OccurrenceIn(start.GetYear() + 1);
    if (corrected != start)
        SetDateStart(corrected);
}

COleDateTime CVaroRecurrenceRuleYearly::GetNextOccurrence(const COleDateTime& date) const
{
    const COleDateTime& start = GetDateStart();
    if (date < start)
        return planner::ZeroDate();
    int year = date.GetYear() + 1;
    LONGLONG number = static_cast<LONGLONG>(year) - start.GetYear() + 1;
    return Limited(OccurrenceIn(year), number > static_cast<LONGLONG>(GetLimitCount()));
}

void CVaroRecurrenceRuleYearly::Serialize(CArchive& ar)
{
    CVaroRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_mode) << static_cast<LONG>(m_dayMonth) << static_cast<LONG>(m_day)
           << static_cast<LONG>(m_weekIndex) << static_cast<LONG>(m_dayType) << static_cast<LONG>(m_kindMonth);
        return;
    }
    LONG mode = 0, dayMonth = 1, day = 1, weekIndex = 0, dayType = 0, kindMonth = 1;
    ar >> mode >> dayMonth >> day >> weekIndex >> dayType >> kindMonth;
    SetMode(mode);
    SetDayMonth(dayMonth);
    SetDay(day);
    SetWeekIndex(weekIndex);
    SetDayType(dayType);
    SetKindMonth(kindMonth);
}
