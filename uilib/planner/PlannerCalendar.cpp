#include "planner/PlannerCalendar.h"

#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"

namespace {

bool IsDay(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && !planner::IsZeroDate(date);
}

} // namespace

IMPLEMENT_DYNAMIC(CVaroPlannerCalendar, CVaroCalendar)

BOOL CVaroPlannerCalendar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CVaroCalendar::Create(style, rect, parent, id))
        return FALSE;
    // The planner's shown days are its selection.
    SetMultipleSelection(TRUE);
    m_dropTarget.Register(this);
    return TRUE;
}

void CVaroPlannerCalendar::LinkPlanner(CVaroPlannerManagerCtrl* planner)
{
    if (m_planner && m_planner != planner)
        m_planner->SetCalendar(nullptr);
    m_planner = planner;
    if (planner)
        planner->SetCalendar(this);
}

DROPEFFECT CVaroPlannerCalendar::OnDragEnter(COleDataObject* dataObject, DWORD keys, POINT point)
{
    return OnDragOver(dataObject, keys, point);
}

DROPEFFECT CVaroPlannerCalendar::OnDragOver(COleDataObject*, DWORD keys, POINT point)
{
    if (!m_planner || m_planner->IsReadOnly() || !IsDay(HitTestDay(point)))
        return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CVaroPlannerCalendar::OnDrop(COleDataObject* dataObject, DROPEFFECT dropEffect, POINT point)
{
    const COleDateTime day = HitTestDay(point);
    if (!m_planner || !IsDay(day))
        return FALSE;
    return m_planner->OnDropToDate(dataObject, dropEffect, day);
}
