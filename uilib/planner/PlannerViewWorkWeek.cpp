#include "planner/PlannerViewWorkWeek.h"

#include "planner/PlannerDates.h"

IMPLEMENT_DYNCREATE(CVaroPlannerViewWorkWeek, CVaroPlannerViewDay)

using namespace planner;

namespace {

constexpr int workDays = 5;
constexpr int mondayFirst = 2;

} // namespace

CVaroPlannerViewWorkWeek::CVaroPlannerViewWorkWeek()
{
    m_dateEnd = m_dateStart + Days(workDays - 1) + lastSecondOfDay;
}

COleDateTime CVaroPlannerViewWorkWeek::CalculateFirstDate(const COleDateTime& date) const
{
    return GetWeekStart(DayOf(date), mondayFirst);
}

void CVaroPlannerViewWorkWeek::SetDate(const COleDateTime& date)
{
    m_dateStart = CalculateFirstDate(date);
    m_dateEnd = m_dateStart + Days(workDays - 1) + lastSecondOfDay;
    CVaroPlannerView::SetDate(date);
}

void CVaroPlannerViewWorkWeek::OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous)
{
    if (m_active)
        return;
    planner = owner;
    if (previous)
        m_date = previous->GetDate();
    m_dateStart = CalculateFirstDate(m_date);
    m_dateEnd = m_dateStart + Days(workDays - 1) + lastSecondOfDay;
    const COleDateTime start = FirstWorkingRow(m_dateStart);
    const COleDateTime end = start + GetMinimumDuration() - COleDateTimeSpan(0, 0, 0, 1);
    m_selectionStart = start;
    m_selectionEnd = end;
    CVaroPlannerView::OnActivate(owner, previous);
    SetSelection(start, end, TRUE);
}

COleDateTime CVaroPlannerViewWorkWeek::GetNextRangeStart() const
{
    return m_dateStart + Days(7);
}

COleDateTime CVaroPlannerViewWorkWeek::GetPreviousRangeStart() const
{
    return m_dateStart - Days(7);
}
