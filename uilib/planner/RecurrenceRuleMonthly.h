#pragma once
// A day of every Nth month (mode 0; days beyond the month's end fall on its
// last day), or the Nth day of a kind in every Nth month (mode 1: the
// first ... fourth or last day, weekday, weekend day, Monday ... Sunday).
// A count ends the series after that many months with an occurrence.
#include "planner/RecurrenceBaseRule.h"

class CVaroRecurrenceRuleMonthly : public CVaroRecurrenceBaseRule
{
    DECLARE_SERIAL(CVaroRecurrenceRuleMonthly)
public:
    enum Mode { modeDay = 0, modeDayOfKind = 1 };
    enum PropertyId : DWORD { propMode = propKindFirst, propDay, propDayInterval, propWeekIndex, propDayType, propKindInterval };

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = planner::ClampedInRange(mode, modeDay, modeDayOfKind, modeDay); }
    int GetDay() const { return m_day; }
    void SetDay(int day) { m_day = planner::ClampedInRange(day, 1, 31, 1); }
    // The interval of mode 0 and of mode 1, at least 1 each.
    int GetDayInterval() const { return m_dayInterval; }
    void SetDayInterval(long interval) { m_dayInterval = planner::ClampedInterval(interval); }
    int GetKindInterval() const { return m_kindInterval; }
    void SetKindInterval(long interval) { m_kindInterval = planner::ClampedInterval(interval); }
    // 0 ... 3 the first ... fourth, 4 the last.
    int GetWeekIndex() const { return m_weekIndex; }
    void SetWeekIndex(int index) { m_weekIndex = planner::ClampedInRange(index, 0, 4, 0); }
    // 0 day, 1 weekday, 2 weekend day, 3 ... 9 Monday ... Sunday.
    int GetDayType() const { return m_dayType; }
    void SetDayType(int type) { m_dayType = planner::ClampedInRange(type, 0, 9, 0); }

    // The day of the month on which the rule falls (at most the month's length).
    int GetDayOfMonth(int month, int year) const;

    void GetProperties(CVaroAppointmentPropertyList& list) const override;
    void SetProperties(const CVaroAppointmentPropertyList& list) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

protected:
    DWORD GetKindID() const override { return kindMonthly; }

private:
    int ActiveInterval() const { return m_mode == modeDay ? m_dayInterval : m_kindInterval; }

    int m_mode = modeDay;
    int m_day = 1;
    int m_dayInterval = 1;
    int m_weekIndex = 0;
    int m_dayType = 0;
    int m_kindInterval = 1;
};
