#pragma once
// The day view fixed to Monday to Friday of one week.
#include "planner/PlannerViewDay.h"

class CVaroPlannerViewWorkWeek : public CVaroPlannerViewDay
{
    DECLARE_DYNCREATE(CVaroPlannerViewWorkWeek)
public:
    CVaroPlannerViewWorkWeek();

    COleDateTime CalculateFirstDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    // The work week cannot be widened.
    void SetDateInterval(const COleDateTime&, const COleDateTime&) override {}
    void OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous) override;
    COleDateTime GetNextRangeStart() const override;
    COleDateTime GetPreviousRangeStart() const override;
};
