#include "planner/AppointmentBaseStorage.h"

IMPLEMENT_DYNAMIC(CVaroAppointmentBaseStorage, CObject)
