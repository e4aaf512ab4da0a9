#pragma once
// Calendar arithmetic shared by the planner's data model: whole days, the
// Monday-first weekday and the zero date that rules answer when a series
// has no further occurrence.
#include "classlib/core/OleDateTime.h"

namespace planner {

// 30 December 1899, 00:00, valid: "no date" in the planner's model.
COleDateTime ZeroDate();
bool IsZeroDate(const COleDateTime& date);

// The span in whole days, half a second added away from zero, then cut.
LONG WholeDays(const COleDateTimeSpan& span);
COleDateTimeSpan Days(LONG days);

// 00:00 of the date's day (an invalid or null date gives an invalid date).
COleDateTime DayOf(const COleDateTime& date);
// Same year and day of the year.
bool IsSameDay(const COleDateTime& first, const COleDateTime& second);

// 1 Monday ... 7 Sunday.
int MondayFirstWeekday(const COleDateTime& date);
COleDateTime MondayOfWeek(const COleDateTime& date);

int DaysInMonth(int year, int month);

} // namespace planner
