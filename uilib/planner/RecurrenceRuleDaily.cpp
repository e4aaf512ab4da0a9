#include "planner/RecurrenceRuleDaily.h"

#include "classlib/files/Archive.h"
#include "planner/PlannerDates.h"

IMPLEMENT_SERIAL(CVaroRecurrenceRuleDaily, CVaroRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

const int weekdaySaturday = 6;
const int weekdaySunday = 7;

// Saturdays and Sundays move on to the Monday.
COleDateTime SkipWeekend(const COleDateTime& date)
{
    int weekday = planner::MondayFirstWeekday(date);
    return weekday >= weekdaySaturday ? date + planner::Days(weekdaySunday + 1 - weekday) : date;
}

} // namespace

void CVaroRecurrenceRuleDaily::GetProperties(CVaroAppointmentPropertyList& list) const
{
    CVaroRecurrenceBaseRule::GetProperties(list);
    list.Add(propMode, new CVaroAppointmentProperty(static_cast<long>(m_mode)));
    list.Add(propInterval, new CVaroAppointmentProperty(static_cast<long>(m_interval)));
}

void CVaroRecurrenceRuleDaily::SetProperties(const CVaroAppointmentPropertyList& list)
{
    if (list.IsEmpty())
        return;
    CVaroRecurrenceBaseRule::SetProperties(list);
    ApplyValueProperty(list, propMode, [&](const CVaroAppointmentProperty& p) { SetMode(p.GetLong()); });
    ApplyValueProperty(list, propInterval, [&](const CVaroAppointmentProperty& p) { SetInterval(p.GetLong()); });
}

void CVaroRecurrenceRuleDaily::CorrectStart()
{
    if (m_mode != modeWeekdays)
        return;
    COleDateTime start = SkipWeekend(GetDateStart());
    if (start != GetDateStart())
        SetDateStart(start);
}

COleDateTime CVaroRecurrenceRuleDaily::GetNextOccurrence(const COleDateTime& date) const
{
    const COleDateTime& start = GetDateStart();
    if (date < start)
        return planner::ZeroDate();
    if (m_mode == modeEveryNDays) {
        COleDateTime next = date + planner::Days(m_interval);
        bool beyondCount = planner::WholeDays(next - start) >= static_cast<LONGLONG>(m_interval) * GetLimitCount();
        return Limited(next, beyondCount);
    }
    COleDateTime next = SkipWeekend(date + planner::Days(1));
    // The number of the occurrence: days since the start less two per weekend.
    LONG number = planner::WholeDays(next - start) + 1 - 2 * (planner::WholeDays(next - planner::MondayOfWeek(start)) / 7);
    return Limited(next, number > static_cast<LONGLONG>(GetLimitCount()));
}

void CVaroRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    CVaroRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_mode) << static_cast<LONG>(m_interval);
        return;
    }
    LONG mode = 0, interval = 1;
    ar >> mode >> interval;
    SetMode(mode);
    SetInterval(interval);
}
