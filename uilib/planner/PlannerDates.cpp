#include "planner/PlannerDates.h"

#include <cmath>

namespace planner {

COleDateTime ZeroDate()
{
    return COleDateTime(0.0);
}

bool IsZeroDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

LONG WholeDays(const COleDateTimeSpan& span)
{
    double halfSecond = 0.5 / (24.0 * 60 * 60);
    double days = span.GetTotalDays();
    return static_cast<LONG>(days < 0 ? days - halfSecond : days + halfSecond);
}

COleDateTimeSpan Days(LONG days)
{
    return COleDateTimeSpan(days, 0, 0, 0);
}

COleDateTime DayOf(const COleDateTime& date)
{
    COleDateTime day;
    if (date.GetStatus() != COleDateTime::valid) {
        day.SetStatus(COleDateTime::invalid);
        return day;
    }
    day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return day;
}

bool IsSameDay(const COleDateTime& first, const COleDateTime& second)
{
    return first.GetYear() == second.GetYear() && first.GetDayOfYear() == second.GetDayOfYear();
}

int MondayFirstWeekday(const COleDateTime& date)
{
    return (date.GetDayOfWeek() + 5) % 7 + 1;
}

COleDateTime MondayOfWeek(const COleDateTime& date)
{
    return DayOf(date) - Days(MondayFirstWeekday(date) - 1);
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace planner
