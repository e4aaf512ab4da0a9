#pragma once
// A recurrence rule: on which days a series occurs, from its start date,
// at which time of day each occurrence starts and finishes, and when the
// series ends (never, after a count of occurrences, or on a date).
// Occurrence dates are whole days; the zero date (planner::ZeroDate) means
// "no further occurrence".
#include "classlib/core/OleDateTime.h"
#include "planner/AppointmentPropertyList.h"

class CVaroRecurrenceBaseRule : public CObject
{
    DECLARE_SERIAL(CVaroRecurrenceBaseRule)
public:
    enum Limit { limitNone = 0, limitCount = 1, limitDate = 2 };
    // Rule kinds (the rule id).
    enum Kind : DWORD { kindDaily = 1, kindWeekly = 2, kindMonthly = 3, kindYearly = 4 };
    enum PropertyId : DWORD {
        propDateStart = 100,
        propTimeStart = 101,
        propTimeFinish = 102,
        propLimitType = 103,
        propLimitCount = 104,
        propLimitDate = 105,
        // The kinds number their own fields from here.
        propKindFirst = 106
    };

    CVaroRecurrenceBaseRule() = default;

    virtual void GetProperties(CVaroAppointmentPropertyList& list) const;
    virtual void SetProperties(const CVaroAppointmentPropertyList& list);
    // Moves the start date forward to the first day on which the rule occurs.
    virtual void CorrectStart() {}
    // The first occurrence on or after the date, or the zero date.
    virtual COleDateTime GetFirstOccurrence(const COleDateTime& date) const;
    // The occurrence after the given occurrence date, or the zero date.
    virtual COleDateTime GetNextOccurrence(const COleDateTime& date) const;
    virtual BOOL IsEqual(const CVaroRecurrenceBaseRule& rule) const;
    BOOL IsDifferent(const CVaroRecurrenceBaseRule& rule) const { return !IsEqual(rule); }
    void Serialize(CArchive& ar) override;

    // A new rule of the same class with the same values and rule id.
    CVaroRecurrenceBaseRule* CreateCopy() const;

    const COleDateTime& GetDateStart() const { return m_dateStart; }
    // Keeps only the day (00:00).
    void SetDateStart(const COleDateTime& date);
    const COleDateTimeSpan& GetTimeStart() const { return m_timeStart; }
    void SetTimeStart(const COleDateTimeSpan& time) { m_timeStart = time; }
    const COleDateTimeSpan& GetTimeFinish() const { return m_timeFinish; }
    void SetTimeFinish(const COleDateTimeSpan& time) { m_timeFinish = time; }
    DWORD GetLimitType() const { return m_limitType; }
    void SetLimitType(DWORD type) { m_limitType = type <= limitDate ? type : static_cast<DWORD>(limitNone); }
    const COleDateTime& GetLimitDate() const { return m_limitDate; }
    void SetLimitDate(const COleDateTime& date) { m_limitDate = date; }
    DWORD GetLimitCount() const { return m_limitCount; }
    void SetLimitCount(DWORD count) { m_limitCount = count; }
    DWORD GetID() const { return m_ruleId; }
    void SetID(DWORD id) { m_ruleId = id; }

protected:
    // The rule id that an archive without one stands for.
    virtual DWORD GetKindID() const { return 0; }
    // The stepped date, unless it is invalid or the limit cuts it.
    COleDateTime Limited(const COleDateTime& next, bool beyondCount) const;
    // The day of the month (1 ... days in the month) of the week index's
    // (0 ... 3, 4 the last) day of a type (0 day, 1 weekday, 2 weekend day,
    // 3 ... 9 Monday ... Sunday).
    static int DayOfKind(int year, int month, int weekIndex, int dayType);

private:
    COleDateTime m_dateStart;
    COleDateTimeSpan m_timeStart;
    COleDateTimeSpan m_timeFinish;
    DWORD m_limitType = limitNone;
    COleDateTime m_limitDate;
    DWORD m_limitCount = 10;
    DWORD m_ruleId = 0;
};

// Values that archives and property lists may hold out of range are kept
// within these.
namespace planner {
int ClampedInterval(long interval);
int ClampedInRange(long value, int low, int high, int fallback);
} // namespace planner
