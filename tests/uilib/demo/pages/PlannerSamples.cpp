#include "PlannerSamples.h"

#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceRuleDaily.h"
#include "planner/RecurrenceRuleMonthly.h"
#include "planner/RecurrenceRuleWeekly.h"
#include "planner/RecurrenceRuleYearly.h"

namespace {

CVaroAppointment* Single(const COleDateTime& start, const COleDateTime& finish, const char* text,
                         COLORREF colour = 0xFF000000, BOOL allDay = FALSE)
{
    auto* appointment = new CVaroAppointment;
    appointment->SetAllDay(allDay);
    appointment->SetInterval(start, finish);
    appointment->SetDescription(text);
    appointment->SetBackgroundColor(colour);
    return appointment;
}

// The appointment, with its days marked by a strip of the colour down the day layout's columns.
CVaroAppointment* WithStrip(CVaroAppointment* appointment, COLORREF colour)
{
    appointment->SetDurationColor(colour);
    return appointment;
}

} // namespace

CVaroAppointment* MakeSeries(CVaroRecurrenceBaseRule& rule, const COleDateTime& first, int startMinutes,
                             int finishMinutes, const char* text, COLORREF colour)
{
    rule.SetDateStart(first);
    rule.SetTimeStart(COleDateTimeSpan(0, startMinutes / 60, startMinutes % 60, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, finishMinutes / 60, finishMinutes % 60, 0));
    auto* recurrence = new CVaroRecurrence;
    recurrence->SetRule(&rule);
    auto* series = new CVaroAppointment;
    series->SetDescription(text);
    series->SetBackgroundColor(colour);
    series->SetRecurrence(recurrence);
    return series;
}

void AddPlannerSamples(CVaroPlannerManagerCtrl& planner, const COleDateTime& today)
{
    using planner::Days;
    const COleDateTime day = planner::DayOf(today);
    auto at = [&](int dayOffset, int hour, int minute) {
        return day + Days(dayOffset) + COleDateTimeSpan(0, hour, minute, 0);
    };
    CVaroRecurrenceRuleDaily daily;
    daily.SetMode(CVaroRecurrenceRuleDaily::modeWeekdays);
    CVaroRecurrenceRuleWeekly weekly;
    weekly.SetDays(CVaroRecurrenceRuleWeekly::dayMonday | CVaroRecurrenceRuleWeekly::dayThursday);
    CVaroRecurrenceRuleMonthly monthly;
    monthly.SetDay(day.GetDay());
    CVaroRecurrenceRuleYearly yearly;
    yearly.SetDayMonth(day.GetMonth());
    yearly.SetDay(day.GetDay() < 28 ? day.GetDay() + 1 : 1);
    CVaroAppointment* all[] = {
        MakeSeries(daily, day - Days(30), 8 * 60 + 45, 9 * 60, "Stand-up", RGB(255, 230, 180)),
        MakeSeries(weekly, day - Days(30), 14 * 60, 15 * 60, "Mix review", RGB(200, 230, 255)),
        MakeSeries(monthly, day - Days(60), 16 * 60 + 30, 17 * 60 + 15, "Archive backup", RGB(220, 255, 210)),
        MakeSeries(yearly, day - Days(400), 12 * 60, 13 * 60, "Studio anniversary", RGB(255, 210, 230)),
        Single(at(0, 10, 0), at(0, 11, 30), "Restore tape 12", RGB(255, 255, 200)),
        Single(at(0, 10, 30), at(0, 12, 0), "Call with the archive"),
        Single(at(0, 11, 30), at(0, 12, 15), "Declick session 4"),
        Single(at(1, 13, 15), at(1, 13, 40), "Noise print check"),
        WithStrip(Single(at(-1, 0, 0), at(1, 0, 0), "Trade fair", RGB(230, 220, 255), TRUE), RGB(150, 120, 220)),
        WithStrip(Single(at(2, 16, 0), at(4, 11, 0), "Field recording trip", RGB(255, 220, 200)), RGB(230, 120, 80)),
        Single(at(3, 0, 0), at(3, 0, 0), "Delivery day", 0xFF000000, TRUE),
    };
    for (CVaroAppointment* appointment : all)
        if (!planner.AddAppointment(appointment, FALSE, FALSE))
            delete appointment;
    planner.QueryAppointments();
    planner.AdjustLayout(TRUE);
    planner.UpdateCalendarsState();
}
