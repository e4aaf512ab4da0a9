#pragma once
// Every N days (mode 0), or every weekday, Monday to Friday (mode 1).
#include "planner/RecurrenceBaseRule.h"

class CVaroRecurrenceRuleDaily : public CVaroRecurrenceBaseRule
{
    DECLARE_SERIAL(CVaroRecurrenceRuleDaily)
public:
    enum Mode { modeEveryNDays = 0, modeWeekdays = 1 };
    enum PropertyId : DWORD { propMode = propKindFirst, propInterval };

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = planner::ClampedInRange(mode, modeEveryNDays, modeWeekdays, modeEveryNDays); }
    int GetInterval() const { return m_interval; }
    // At least 1.
    void SetInterval(long interval) { m_interval = planner::ClampedInterval(interval); }

    void GetProperties(CVaroAppointmentPropertyList& list) const override;
    void SetProperties(const CVaroAppointmentPropertyList& list) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

protected:
    DWORD GetKindID() const override { return kindDaily; }

private:
    int m_mode = modeEveryNDays;
    int m_interval = 1;
};
