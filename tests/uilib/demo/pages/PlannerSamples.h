#pragma once
// The planner page's sample appointments around a day (their times of day
// are fixed): recurring daily, weekly, monthly and yearly, all-day, and
// spanning several days. The look gallery shows them too.
#include "classlib/core/OleDateTime.h"
#include "planner/PlannerManagerCtrl.h"

void AddPlannerSamples(CVaroPlannerManagerCtrl& planner, const COleDateTime& today);
