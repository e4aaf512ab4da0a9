#include "planner/PlannerViews.h"

IMPLEMENT_DYNAMIC(CVaroPlannerManagerCtrl, CObject)
IMPLEMENT_DYNAMIC(CVaroPlannerView, CObject)
IMPLEMENT_DYNAMIC(CVaroPlannerPrint, CObject)
IMPLEMENT_DYNAMIC(CVaroPlannerViewDay, CVaroPlannerView)
IMPLEMENT_DYNAMIC(CVaroPlannerViewWorkWeek, CVaroPlannerViewDay)
IMPLEMENT_DYNAMIC(CVaroPlannerViewWeek, CVaroPlannerView)
IMPLEMENT_DYNAMIC(CVaroPlannerViewMonth, CVaroPlannerView)

void CVaroPlannerView::DrawAppointment(CDC*, CVaroAppointment*, CVaroAppointmentDrawStructEx*)
{
}

void CVaroPlannerPrint::DrawAppointment(CDC*, CVaroAppointment*, CVaroAppointmentDrawStruct*)
{
}
