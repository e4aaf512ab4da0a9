#pragma once
// Where the planner keeps its appointments. The planner control creates its
// storage from a run-time class, so that an application can put its own in
// place of the library's in-memory one (CVaroAppointmentStorage).
#include "planner/Recurrence.h"

class CVaroAppointmentBaseStorage : public CObject
{
    DECLARE_DYNAMIC(CVaroAppointmentBaseStorage)
public:
    // Takes ownership of the appointment.
    virtual BOOL Add(CVaroAppointment* appointment) = 0;
    // Files again an appointment whose dates changed; oldDate is its start
    // before the change.
    virtual BOOL Update(CVaroAppointment* appointment, const COleDateTime& oldDate, BOOL forceAdd) = 0;
    virtual BOOL Remove(CVaroAppointment* appointment) = 0;
    virtual BOOL RemoveAll() = 0;
    // The appointments that touch [from, to], sorted; the occurrences of
    // series among them are new clones that the caller owns.
    virtual void Query(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to) = 0;
    virtual void GetAll(CVaroAppointmentArray& result) = 0;
    virtual BOOL IsEmpty() const = 0;
    virtual CVaroAppointment* FindRecurrence(DWORD id) const = 0;
};
