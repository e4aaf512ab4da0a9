#pragma once
// Selected weekdays of every Nth week; weeks start on Monday.
#include "planner/RecurrenceBaseRule.h"

class CVaroRecurrenceRuleWeekly : public CVaroRecurrenceBaseRule
{
    DECLARE_SERIAL(CVaroRecurrenceRuleWeekly)
public:
    // Day mask bits.
    enum Day : DWORD {
        dayMonday = 1,
        dayTuesday = 2,
        dayWednesday = 4,
        dayThursday = 8,
        dayFriday = 16,
        daySaturday = 32,
        daySunday = 64
    };
    enum PropertyId : DWORD { propInterval = propKindFirst, propDays };

    int GetInterval() const { return m_interval; }
    // At least 1.
    void SetInterval(long interval) { m_interval = planner::ClampedInterval(interval); }
    DWORD GetDays() const { return m_days; }
    // A mask without any weekday is refused.
    void SetDays(DWORD days);
    DWORD GetFirstDay() const { return m_firstDay; }
    DWORD GetLastDay() const { return m_lastDay; }
    int GetDayCount() const { return m_dayCount; }

    void GetProperties(CVaroAppointmentPropertyList& list) const override;
    void SetProperties(const CVaroAppointmentPropertyList& list) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

protected:
    DWORD GetKindID() const override { return kindWeekly; }

private:
    // The lowest selected bit above the day's bit, else Monday's.
    DWORD GetNextDay(DWORD day) const;

    int m_interval = 1;
    DWORD m_days = dayMonday;
    DWORD m_firstDay = dayMonday;
    DWORD m_lastDay = dayMonday;
    int m_dayCount = 1;
};
