#include "planner/RecurrenceRuleWeekly.h"

#include "classlib/files/Archive.h"
#include "planner/PlannerDates.h"

IMPLEMENT_SERIAL(CVaroRecurrenceRuleWeekly, CVaroRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

const DWORD everyWeekday = 0x7F;

// Monday 1 ... Sunday 7 for a day bit.
int WeekdayOfDayBit(DWORD day)
{
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (day == 1u << (weekday - 1))
            return weekday;
    }
    return 0;
}

DWORD DayBitOfWeekday(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? 1u << (weekday - 1) : static_cast<DWORD>(CVaroRecurrenceRuleWeekly::dayMonday);
}

} // namespace

void CVaroRecurrenceRuleWeekly::SetDays(DWORD days)
{
    if ((days & everyWeekday) == 0 || days == m_days)
        return;
    m_days = days;
    m_firstDay = dayMonday;
    m_lastDay = dayMonday;
    m_dayCount = 0;
    bool first = true;
    for (DWORD day = dayMonday; day <= daySunday; day <<= 1) {
        if (!(days & day))
            continue;
        if (first)
            m_firstDay = day;
        first = false;
        m_lastDay = day;
        ++m_dayCount;
    }
}

DWORD CVaroRecurrenceRuleWeekly::GetNextDay(DWORD day) const
{
    for (DWORD next = day << 1; next <= daySunday; next <<= 1) {
        if (m_days & next)
            return next;
    }
    return dayMonday;
}

void CVaroRecurrenceRuleWeekly::GetProperties(CVaroAppointmentPropertyList& list) const
{
    CVaroRecurrenceBaseRule::GetProperties(list);
    list.Add(propInterval, new CVaroAppointmentProperty(static_cast<long>(m_interval)));
    list.Add(propDays, new CVaroAppointmentProperty(static_cast<long>(m_days)));
}

void CVaroRecurrenceRuleWeekly::SetProperties(const CVaroAppointmentPropertyList& list)
{
    if (list.IsEmpty())
        return;
    CVaroRecurrenceBaseRule::SetProperties(list);
    ApplyValueProperty(list, propInterval, [&](const CVaroAppointmentProperty& p) { SetInterval(p.GetLong()); });
    ApplyValueProperty(list, propDays,
                       [&](const CVaroAppointmentProperty& p) { SetDays(static_cast<DWORD>(p.GetLong())); });
}

void CVaroRecurrenceRuleWeekly::CorrectStart()
{
    const COleDateTime& start = GetDateStart();
    int shift = WeekdayOfDayBit(m_firstDay) - planner::MondayFirstWeekday(start);
    if (shift < 0)
        shift += 7;
    if (shift != 0)
        SetDateStart(start + planner::Days(shift));
}

COleDateTime CVaroRecurrenceRuleWeekly::GetNextOccurrence(const COleDateTime& date) const
{
    const COleDateTime& start = GetDateStart();
    if (date < start)
        return planner::ZeroDate();
    int weekday = planner::MondayFirstWeekday(date);
    COleDateTime next;
    if (weekday == WeekdayOfDayBit(m_lastDay)) {
        next = planner::MondayOfWeek(date) + planner::Days(m_interval * 7 + WeekdayOfDayBit(m_firstDay) - 1);
    } else {
        int shift = WeekdayOfDayBit(GetNextDay(DayBitOfWeekday(weekday))) - weekday;
        next = date + planner::Days(shift < 0 ? shift + 7 : shift);
    }
    // The count ends in the week of its last occurrence, on the weekday of
    // the remaining selected days' last one.
    DWORD count = GetLimitCount();
    LONGLONG end = static_cast<LONGLONG>(count / m_dayCount) * m_interval * 7;
    if (DWORD rest = count % m_dayCount) {
        for (DWORD day = dayMonday; day <= daySunday; day <<= 1) {
            if ((m_days & day) && --rest == 0) {
                end += WeekdayOfDayBit(day);
                break;
            }
        }
    }
    return Limited(next, end <= planner::WholeDays(next - planner::MondayOfWeek(start)));
}

void CVaroRecurrenceRuleWeekly::Serialize(CArchive& ar)
{
    CVaroRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_interval) << m_days;
        return;
    }
    LONG interval = 1;
    DWORD days = 0;
    ar >> interval >> days;
    SetInterval(interval);
    SetDays(days);
}
