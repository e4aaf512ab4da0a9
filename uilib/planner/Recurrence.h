#pragma once
// The recurrence of a series: its rule and the occurrences that the user
// changed or deleted. It lists the occurrences of a date range as clones of
// the series, changed ones with their recorded values.
#include "classlib/core/Array.h"
#include "classlib/core/Map.h"
#include "planner/AppointmentPropertyList.h"

#include <memory>

class CVaroAppointment;
class CVaroRecurrenceBaseRule;

using CVaroAppointmentArray = CArray<CVaroAppointment*, CVaroAppointment*>;

class CVaroRecurrence : public CObject
{
    DECLARE_SERIAL(CVaroRecurrence)
public:
    // One changed or deleted occurrence.
    struct XVaroRecurrenceException
    {
        BOOL deleted = FALSE;
        COleDateTime start;
        COleDateTime finish;
        // The appointment properties in which the occurrence differs.
        CVaroAppointmentPropertyList properties;
    };

    CVaroRecurrence();
    ~CVaroRecurrence() override;

    // Fills the array with new clones (the caller owns them) of the
    // occurrences that touch [from, to].
    virtual void QueryOccurrences(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to);
    // A new clone for the occurrence date, or nullptr (deleted occurrence,
    // no series).
    virtual CVaroAppointment* CreateOccurrence(const COleDateTime& date);
    void Serialize(CArchive& ar) override;

    void SetAppointment(CVaroAppointment* appointment) { m_appointment = appointment; }
    CVaroAppointment* GetAppointment() const { return m_appointment; }
    CVaroRecurrenceBaseRule* GetRule() const { return m_rule.get(); }
    // Keeps a copy of the rule and forgets every exception; nullptr changes
    // nothing.
    void SetRule(const CVaroRecurrenceBaseRule* rule);

    // Records how the occurrence of the date differs from the series
    // (properties: the occurrence's own eight), or that it was deleted.
    void AddException(const COleDateTime& date, const CVaroAppointmentPropertyList& properties, BOOL deleted);
    void RemoveAllExceptions();
    BOOL IsException(const COleDateTime& date) const { return LookupException(date) != nullptr; }
    XVaroRecurrenceException* LookupException(const COleDateTime& date) const;
    INT_PTR GetExceptionCount() const { return m_exceptions.GetCount(); }

private:
    using ExceptionMap = CMap<COleDateTime, const COleDateTime&, XVaroRecurrenceException*, XVaroRecurrenceException*>;
    // Stores the record under the date, deleting one stored there before.
    void PutException(const COleDateTime& date, XVaroRecurrenceException* record);

    CVaroAppointment* m_appointment = nullptr;
    std::unique_ptr<CVaroRecurrenceBaseRule> m_rule;
    ExceptionMap m_exceptions;
};

