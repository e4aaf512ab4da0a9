#pragma once
// A day of a month every year (mode 0; days beyond the month's end fall on
// its last day), or the Nth day of a kind in a month every year (mode 1).
// A count ends the series after that many years.
#include "planner/RecurrenceBaseRule.h"

class CVaroRecurrenceRuleYearly : public CVaroRecurrenceBaseRule
{
    DECLARE_SERIAL(CVaroRecurrenceRuleYearly)
public:
    enum Mode { modeDay = 0, modeDayOfKind = 1 };
    enum PropertyId : DWORD { propMode = propKindFirst, propDayMonth, propDay, propWeekIndex, propDayType, propKindMonth };

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = planner::ClampedInRange(mode, modeDay, modeDayOfKind, modeDay); }
    // The month (1 ... 12) of mode 0 and of mode 1.
    int GetDayMonth() const { return m_dayMonth; }
    void SetDayMonth(int month) { m_dayMonth = planner::ClampedInRange(month, 1, 12, 1); }
    int GetKindMonth() const { return m_kindMonth; }
    void SetKindMonth(int month) { m_kindMonth = planner::ClampedInRange(month, 1, 12, 1); }
    int GetDay() const { return m_day; }
    void SetDay(int day) { m_day = planner::ClampedInRange(day, 1, 31, 1); }
    int GetWeekIndex() const { return m_weekIndex; }
    void SetWeekIndex(int index) { m_weekIndex = planner::ClampedInRange(index, 0, 4, 0); }
    int GetDayType() const { return m_dayType; }
    void SetDayType(int type) { m_dayType = planner::ClampedInRange(type, 0, 9, 0); }

    // The day of the rule's month on which it falls in the year.
    int GetDayOfMonth(int year) const;

    void GetProperties(CVaroAppointmentPropertyList& list) const override;
    void SetProperties(const CVaroAppointmentPropertyList& list) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

protected:
    DWORD GetKindID() const override { return kindYearly; }

private:
    int ActiveMonth() const { return m_mode == modeDay ? m_dayMonth : m_kindMonth; }
    COleDateTime OccurrenceIn(int year) const;

    int m_mode = modeDay;
    int m_dayMonth = 1;
    int m_day = 1;
    int m_weekIndex = 0;
    int m_dayType = 0;
    int m_kindMonth = 1;
};
