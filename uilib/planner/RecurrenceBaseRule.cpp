#include "planner/RecurrenceBaseRule.h"

#include "classlib/files/Archive.h"
#include "planner/PlannerDates.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CVaroRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)

namespace planner {

int ClampedInterval(long interval)
{
    // An interval of 0 would step a series onto the same day for ever.
    const long maxInterval = 10000;
    return static_cast<int>(std::clamp(interval, 1L, maxInterval));
}

int ClampedInRange(long value, int low, int high, int fallback)
{
    return value < low || value > high ? fallback : static_cast<int>(value);
}

} // namespace planner

void CVaroRecurrenceBaseRule::SetDateStart(const COleDateTime& date)
{
    m_dateStart = planner::DayOf(date);
}

void CVaroRecurrenceBaseRule::GetProperties(CVaroAppointmentPropertyList& list) const
{
    list.RemoveAll();
    list.Add(propDateStart, new CVaroAppointmentProperty(m_dateStart));
    list.Add(propTimeStart, new CVaroAppointmentProperty(m_timeStart));
    list.Add(propTimeFinish, new CVaroAppointmentProperty(m_timeFinish));
    list.Add(propLimitType, new CVaroAppointmentProperty(static_cast<long>(m_limitType)));
    list.Add(propLimitCount, new CVaroAppointmentProperty(static_cast<long>(m_limitCount)));
    list.Add(propLimitDate, new CVaroAppointmentProperty(m_limitDate));
}

void CVaroRecurrenceBaseRule::SetProperties(const CVaroAppointmentPropertyList& list)
{
    using Value = const CVaroAppointmentProperty&;
    ApplyValueProperty(list, propDateStart, [&](Value p) { m_dateStart = p.GetDateTime(); });
    ApplyValueProperty(list, propTimeStart, [&](Value p) { m_timeStart = p.GetDateTimeSpan(); });
    ApplyValueProperty(list, propTimeFinish, [&](Value p) { m_timeFinish = p.GetDateTimeSpan(); });
    ApplyValueProperty(list, propLimitType, [&](Value p) { SetLimitType(static_cast<DWORD>(p.GetLong())); });
    ApplyValueProperty(list, propLimitCount, [&](Value p) { m_limitCount = static_cast<DWORD>(p.GetLong()); });
    ApplyValueProperty(list, propLimitDate, [&](Value p) { m_limitDate = p.GetDateTime(); });
}

COleDateTime CVaroRecurrenceBaseRule::GetFirstOccurrence(const COleDateTime& date) const
{
    if (m_dateStart > date)
        return planner::ZeroDate();
    COleDateTime occurrence = m_dateStart;
    while (!planner::IsZeroDate(occurrence) && occurrence < date) {
        COleDateTime next = GetNextOccurrence(occurrence);
        // A rule that does not move forward has no further occurrence.
        if (!planner::IsZeroDate(next) && !(occurrence < next))
            return planner::ZeroDate();
        occurrence = next;
    }
    return occurrence;
}

COleDateTime CVaroRecurrenceBaseRule::GetNextOccurrence(const COleDateTime&) const
{
    return planner::ZeroDate();
}

COleDateTime CVaroRecurrenceBaseRule::Limited(const COleDateTime& next, bool beyondCount) const
{
    if (next.GetStatus() != COleDateTime::valid)
        return planner::ZeroDate();
    if (m_limitType == limitCount && beyondCount)
        return planner::ZeroDate();
    if (m_limitType == limitDate && next > m_limitDate)
        return planner::ZeroDate();
    return next;
}

BOOL CVaroRecurrenceBaseRule::IsEqual(const CVaroRecurrenceBaseRule& rule) const
{
    if (m_ruleId != rule.m_ruleId)
        return FALSE;
    CVaroAppointmentPropertyList mine, theirs;
    GetProperties(mine);
    rule.GetProperties(theirs);
    return mine.IsEqual(theirs);
}

CVaroRecurrenceBaseRule* CVaroRecurrenceBaseRule::CreateCopy() const
{
    std::unique_ptr<CObject> object(GetRuntimeClass()->CreateObject());
    auto* copy = DYNAMIC_DOWNCAST(CVaroRecurrenceBaseRule, object.get());
    if (!copy)
        return nullptr;
    CVaroAppointmentPropertyList values;
    GetProperties(values);
    copy->SetProperties(values);
    copy->m_ruleId = m_ruleId;
    object.release();
    return copy;
}

void CVaroRecurrenceBaseRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dateStart << m_timeStart << m_timeFinish << m_limitType << m_limitDate << m_limitCount << m_ruleId;
        return;
    }
    UINT schema = ar.GetObjectSchema();
    DWORD limitType = 0;
    ar >> m_dateStart >> m_timeStart >> m_timeFinish >> limitType >> m_limitDate >> m_limitCount;
    SetLimitType(limitType);
    if (schema > 1)
        ar >> m_ruleId;
    if (m_ruleId == 0)
        m_ruleId = GetKindID();
}

int CVaroRecurrenceBaseRule::DayOfKind(int year, int month, int weekIndex, int dayType)
{
    const int lastWeek = 4;
    int length = planner::DaysInMonth(year, month);
    COleDateTime first(year, month, 1, 0, 0, 0);
    COleDateTime last(year, month, length, 0, 0, 0);
    int firstWeekday = planner::MondayFirstWeekday(first);
    int lastWeekday = planner::MondayFirstWeekday(last);
    int day = 1;
    switch (dayType) {
    case 0: // day
        day = weekIndex == lastWeek ? length : weekIndex + 1;
        break;
    case 1: // weekday
        if (weekIndex == lastWeek) {
            day = lastWeekday <= 5 ? length : length + 5 - lastWeekday;
        } else {
            int firstDay = 1, weekday = firstWeekday;
            if (weekday > 5) {
                firstDay = 9 - weekday;
                weekday = 1;
            }
            day = firstDay + weekIndex + (weekday + weekIndex > 5 ? 2 : 0);
        }
        break;
    case 2: // weekend day
        if (weekIndex == lastWeek) {
            day = lastWeekday >= 6 ? length : length - lastWeekday;
        } else {
            int firstDay = 1, weekday = firstWeekday;
            if (weekday < 6) {
                firstDay = 7 - weekday;
                weekday = 6;
            }
            static const int fromSaturday[] = {0, 1, 7, 8};
            static const int fromSunday[] = {0, 6, 7, 13};
            day = firstDay + (weekday == 6 ? fromSaturday : fromSunday)[weekIndex];
        }
        break;
    default: { // a named weekday
        int weekday = dayType - 2;
        if (weekIndex == lastWeek)
            day = length - (lastWeekday - weekday) - (weekday <= lastWeekday ? 0 : 7);
        else
            day = 1 + (weekday - firstWeekday) + 7 * weekIndex + (weekday < firstWeekday ? 7 : 0);
        break;
    }
    }
    return std::min(day, length);
}
