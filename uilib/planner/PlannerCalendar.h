#pragma once
// A month calendar linked to a planner control: it shows the planner's
// days as its selection and marks the days with appointments, and
// appointments dragged onto one of its days land on that day.
#include "panes/Calendar.h"
#include "planner/PlannerDropTarget.h"

class CVaroPlannerManagerCtrl;

class CVaroPlannerCalendar : public CVaroCalendar
{
    DECLARE_DYNAMIC(CVaroPlannerCalendar)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // Links both ways; null unlinks.
    void LinkPlanner(CVaroPlannerManagerCtrl* planner);
    CVaroPlannerManagerCtrl* GetPlanner() const { return m_planner; }

    DROPEFFECT OnDragEnter(COleDataObject* dataObject, DWORD keys, POINT point) override;
    DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keys, POINT point) override;
    void OnDragLeave() override {}
    BOOL OnDrop(COleDataObject* dataObject, DROPEFFECT dropEffect, POINT point) override;

private:
    CVaroPlannerManagerCtrl* m_planner = nullptr;
    CVaroPlannerDropTarget m_dropTarget;
};
