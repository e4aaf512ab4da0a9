#include "planner/AppointmentBaseProperty.h"

IMPLEMENT_SERIAL(CVaroAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)

void CVaroAppointmentBaseProperty::CopyFrom(const CVaroAppointmentBaseProperty&)
{
}
