#pragma once
// The planner control and its views, as the looks and the library see them.
#include "planner/PlannerManagerCtrl.h"
#include "planner/PlannerPrint.h"
#include "planner/PlannerView.h"
#include "planner/PlannerViewDay.h"
#include "planner/PlannerViewMonth.h"
#include "planner/PlannerViewWeek.h"
#include "planner/PlannerViewWorkWeek.h"
#include "planner/PlannerPrintLayouts.h"
