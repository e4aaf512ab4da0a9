#pragma once
// One value of an appointment or a recurrence rule, exchanged through a
// property list (CVaroAppointmentPropertyList) under a numeric identifier.
#include "classlib/core/Object.h"

class CVaroAppointmentBaseProperty : public CObject
{
    DECLARE_SERIAL(CVaroAppointmentBaseProperty)
public:
    CVaroAppointmentBaseProperty() = default;

    virtual BOOL IsValid() const { return FALSE; }
    // Takes the other's value when it is of a kind this one can hold.
    virtual void CopyFrom(const CVaroAppointmentBaseProperty& other);
    virtual BOOL IsEqual(const CVaroAppointmentBaseProperty& other) const { return this == &other; }
    BOOL IsDifferent(const CVaroAppointmentBaseProperty& other) const { return !IsEqual(other); }
};
