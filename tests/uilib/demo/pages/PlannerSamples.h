#pragma once
// The planner page's sample appointments around a day (their times of day
// are fixed): recurring daily, weekly, monthly and yearly, all-day, and
// spanning several days. The look gallery shows them too.
#include "classlib/core/OleDateTime.h"
#include "planner/PlannerManagerCtrl.h"
#include "planner/RecurrenceBaseRule.h"

class CVaroAppointment;

void AddPlannerSamples(CVaroPlannerManagerCtrl& planner, const COleDateTime& today);

// A new appointment repeating by the rule from the first day, between the
// minutes of the day; the caller adds it to a planner.
CVaroAppointment* MakeSeries(CVaroRecurrenceBaseRule& rule, const COleDateTime& first, int startMinutes,
                             int finishMinutes, const char* text, COLORREF colour);
