#include "PlannerTestSupport.h"
#include "planner/PlannerDates.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceRuleDaily.h"
#include "planner/RecurrenceRuleMonthly.h"
#include "planner/RecurrenceRuleRegistrator.h"
#include "planner/RecurrenceRuleWeekly.h"
#include "planner/RecurrenceRuleYearly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Week = CVaroRecurrenceRuleWeekly;

// The start after correction, then the occurrences while there are any (at
// most count).
std::vector<COleDateTime> Occurrences(CVaroRecurrenceBaseRule& rule, size_t count)
{
    rule.CorrectStart();
    std::vector<COleDateTime> dates;
    for (COleDateTime date = rule.GetDateStart(); !planner::IsZeroDate(date) && dates.size() < count;
         date = rule.GetNextOccurrence(date))
        dates.push_back(date);
    return dates;
}

std::unique_ptr<CVaroRecurrenceBaseRule> Monthly(COleDateTime start, int day)
{
    auto rule = std::make_unique<CVaroRecurrenceRuleMonthly>();
    rule->SetDateStart(start);
    rule->SetDay(day);
    return rule;
}

std::unique_ptr<CVaroRecurrenceBaseRule> MonthlyOfKind(COleDateTime start, int weekIndex, int dayType)
{
    auto rule = std::make_unique<CVaroRecurrenceRuleMonthly>();
    rule->SetDateStart(start);
    rule->SetMode(CVaroRecurrenceRuleMonthly::modeDayOfKind);
    rule->SetWeekIndex(weekIndex);
    rule->SetDayType(dayType);
    return rule;
}

std::unique_ptr<CVaroRecurrenceBaseRule> Weekly(COleDateTime start, DWORD days, int interval, DWORD count = 0)
{
    auto rule = std::make_unique<CVaroRecurrenceRuleWeekly>();
    rule->SetDateStart(start);
    rule->SetDays(days);
    rule->SetInterval(interval);
    if (count) {
        rule->SetLimitType(CVaroRecurrenceBaseRule::limitCount);
        rule->SetLimitCount(count);
    }
    return rule;
}

std::unique_ptr<CVaroRecurrenceBaseRule> Daily(COleDateTime start, int mode, int interval, DWORD count)
{
    auto rule = std::make_unique<CVaroRecurrenceRuleDaily>();
    rule->SetDateStart(start);
    rule->SetMode(mode);
    rule->SetInterval(interval);
    rule->SetLimitType(CVaroRecurrenceBaseRule::limitCount);
    rule->SetLimitCount(count);
    return rule;
}

std::unique_ptr<CVaroRecurrenceBaseRule> Yearly(COleDateTime start, int month, int day)
{
    auto rule = std::make_unique<CVaroRecurrenceRuleYearly>();
    rule->SetDateStart(start);
    rule->SetDayMonth(month);
    rule->SetDay(day);
    return rule;
}

} // namespace

TEST(RecurrenceRules, StepsCorrectionsAndLimits)
{
    struct Case {
        const char* name;
        std::unique_ptr<CVaroRecurrenceBaseRule> rule;
        std::vector<COleDateTime> expected;
    };
    Case cases[] = {
        {"day 31 of every month", Monthly(Date(2023, 1, 15), 31),
         {Date(2023, 1, 31), Date(2023, 2, 28), Date(2023, 3, 31), Date(2023, 4, 30)}},
        {"last weekday of months ending on a Sunday", MonthlyOfKind(Date(2024, 3, 1), 4, 1),
         {Date(2024, 3, 29), Date(2024, 4, 30)}},
        {"last day", MonthlyOfKind(Date(2024, 2, 1), 4, 0), {Date(2024, 2, 29), Date(2024, 3, 31)}},
        {"third weekend day, months starting on Sunday and Saturday", MonthlyOfKind(Date(2024, 9, 1), 2, 2),
         {Date(2024, 9, 8), Date(2024, 10, 12), Date(2024, 11, 9), Date(2024, 12, 8), Date(2025, 1, 11),
          Date(2025, 2, 8), Date(2025, 3, 8)}},
        {"Monday and Thursday every two weeks from a Wednesday",
         Weekly(Date(2024, 5, 8), Week::dayMonday | Week::dayThursday, 2),
         {Date(2024, 5, 13), Date(2024, 5, 16), Date(2024, 5, 27)}},
        {"Monday and Wednesday three times", Weekly(Date(2024, 5, 6), Week::dayMonday | Week::dayWednesday, 1, 3),
         {Date(2024, 5, 6), Date(2024, 5, 8), Date(2024, 5, 13)}},
        {"weekdays four times from a Wednesday", Daily(Date(2024, 5, 8), 1, 1, 4),
         {Date(2024, 5, 8), Date(2024, 5, 9), Date(2024, 5, 10), Date(2024, 5, 13)}},
        {"weekdays from a Saturday", Daily(Date(2024, 5, 11), 1, 1, 2), {Date(2024, 5, 13), Date(2024, 5, 14)}},
        {"every two days three times", Daily(Date(2024, 5, 8), 0, 2, 3),
         {Date(2024, 5, 8), Date(2024, 5, 10), Date(2024, 5, 12)}},
        {"29 February every year", Yearly(Date(2024, 1, 1), 2, 29),
         {Date(2024, 2, 29), Date(2025, 2, 28), Date(2026, 2, 28), Date(2027, 2, 28), Date(2028, 2, 29)}},
    };
    for (Case& c : cases) {
        // A series limited by a count must end there; others are looked at
        // as far as the expected dates go.
        bool ends = c.rule->GetLimitType() == CVaroRecurrenceBaseRule::limitCount;
        EXPECT_EQ(Occurrences(*c.rule, ends ? 100 : c.expected.size()), c.expected) << c.name;
    }
}

TEST(RecurrenceRules, AnEndDateKeepsAnOccurrenceOnIt)
{
    auto rule = Weekly(Date(2024, 5, 6), Week::dayMonday, 1);
    rule->SetLimitType(CVaroRecurrenceBaseRule::limitDate);
    rule->SetLimitDate(Date(2024, 5, 20));
    EXPECT_EQ(Occurrences(*rule, 10), (std::vector<COleDateTime>{Date(2024, 5, 6), Date(2024, 5, 13), Date(2024, 5, 20)}));
}

TEST(RecurrenceRules, IntervalsBelowOneAndEmptyDayMasksAreRefused)
{
    CVaroRecurrenceRuleWeekly weekly;
    weekly.SetDays(Week::dayTuesday);
    weekly.SetDays(0);
    weekly.SetDays(0x80);
    EXPECT_EQ(weekly.GetDays(), DWORD(Week::dayTuesday));

    CVaroAppointmentPropertyList values;
    weekly.GetProperties(values);
    values.RemoveAll();
    values.Add(Week::propInterval, new CVaroAppointmentProperty(0L));
    weekly.SetProperties(values);
    EXPECT_EQ(weekly.GetInterval(), 1);

    CVaroRecurrenceRuleMonthly monthly;
    monthly.SetDateStart(Date(2024, 5, 3));
    values.RemoveAll();
    values.Add(CVaroRecurrenceRuleMonthly::propDayInterval, new CVaroAppointmentProperty(-3L));
    values.Add(CVaroRecurrenceRuleMonthly::propDay, new CVaroAppointmentProperty(45L));
    monthly.SetProperties(values);
    EXPECT_EQ(monthly.GetDayInterval(), 1);
    EXPECT_EQ(monthly.GetFirstOccurrence(Date(2025, 1, 2)), Date(2025, 2, 1));
}

TEST(RecurrenceRules, CopiesAndComparisons)
{
    auto rule = Weekly(Date(2024, 5, 6), Week::dayMonday | Week::dayFriday, 3, 7);
    rule->SetID(CVaroRecurrenceBaseRule::kindWeekly);
    std::unique_ptr<CVaroRecurrenceBaseRule> copy(rule->CreateCopy());
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CVaroRecurrenceRuleWeekly)));
    EXPECT_TRUE(copy->IsEqual(*rule));
    static_cast<CVaroRecurrenceRuleWeekly&>(*copy).SetInterval(2);
    EXPECT_TRUE(copy->IsDifferent(*rule));
}

TEST(RecurrenceRules, RegistryTakesOnlyRuleClasses)
{
    CVaroRecurrenceRuleRegistrator& registry = CVaroRecurrenceRuleRegistrator::Instance();
    INT_PTR before = registry.GetCount();
    EXPECT_FALSE(registry.RegisterRule(nullptr));
    EXPECT_FALSE(registry.RegisterRule(RUNTIME_CLASS(CVaroAppointment)));
    EXPECT_TRUE(registry.RegisterRule(RUNTIME_CLASS(CVaroRecurrenceRuleYearly)));
    ASSERT_EQ(registry.GetCount(), before + 1);
    EXPECT_EQ(registry.GetRule(before), RUNTIME_CLASS(CVaroRecurrenceRuleYearly));
}

namespace {

// A daily series 14:00-15:30 from Monday 6 May 2024.
std::unique_ptr<CVaroAppointment> DailySeries()
{
    return std::unique_ptr<CVaroAppointment>(NewDailySeries(9, "Walk", Date(2024, 5, 6), COleDateTimeSpan(0, 14, 0, 0),
                                                            COleDateTimeSpan(0, 15, 30, 0)));
}

std::vector<COleDateTime> QueriedStarts(CVaroRecurrence& recurrence, const COleDateTime& from, const COleDateTime& to)
{
    CVaroAppointmentArray clones;
    recurrence.QueryOccurrences(clones, from, to);
    std::vector<COleDateTime> starts;
    for (INT_PTR i = 0; i < clones.GetSize(); ++i) {
        starts.push_back(clones[i]->GetStart());
        delete clones[i];
    }
    return starts;
}

void RecordChange(CVaroRecurrence& recurrence, const COleDateTime& date,
                  const std::function<void(CVaroAppointment&)>& change, BOOL deleted = FALSE)
{
    std::unique_ptr<CVaroAppointment> clone(recurrence.CreateOccurrence(date));
    change(*clone);
    CVaroAppointmentPropertyList values;
    clone->GetProperties(values);
    recurrence.AddException(date, values, deleted);
}

} // namespace

TEST(Recurrence, QueriesListChangedOccurrencesOnceAndSkipDeletedOnes)
{
    auto series = DailySeries();
    CVaroRecurrence& recurrence = *series->GetRecurrence();
    EXPECT_EQ(series->GetStart(), Date(2024, 5, 6, 14));
    EXPECT_EQ(QueriedStarts(recurrence, Date(2024, 5, 8), Date(2024, 5, 9, 23, 59, 59)),
              (std::vector<COleDateTime>{Date(2024, 5, 8, 14), Date(2024, 5, 9, 14)}));

    RecordChange(recurrence, Date(2024, 5, 8), [](CVaroAppointment&) {}, TRUE);
    // The occurrence of 12 May moved into the range.
    RecordChange(recurrence, Date(2024, 5, 12), [](CVaroAppointment& clone) {
        clone.SetInterval(Date(2024, 5, 9, 8), Date(2024, 5, 9, 9));
    });
    std::vector<COleDateTime> starts = QueriedStarts(recurrence, Date(2024, 5, 8), Date(2024, 5, 9, 23, 59, 59));
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<COleDateTime>{Date(2024, 5, 9, 8), Date(2024, 5, 9, 14)}));
    EXPECT_EQ(QueriedStarts(recurrence, Date(2024, 5, 12), Date(2024, 5, 12, 23, 59, 59)).size(), 0u);
    EXPECT_EQ(recurrence.CreateOccurrence(Date(2024, 5, 8)), nullptr);
}

TEST(Recurrence, AnOccurrenceEndingWhereTheRangeBeginsIsLeftOutUnlessChanged)
{
    // Noon to midnight: each occurrence ends at 00:00 of the next day.
    std::unique_ptr<CVaroAppointment> series(
        NewDailySeries(3, "", Date(2024, 5, 6), COleDateTimeSpan(0, 12, 0, 0), COleDateTimeSpan(1, 0, 0, 0)));
    CVaroRecurrence* recurrence = series->GetRecurrence();
    const COleDateTime from = Date(2024, 5, 8), to = Date(2024, 5, 8, 23, 59, 59);
    EXPECT_EQ(QueriedStarts(*recurrence, from, to), std::vector<COleDateTime>{Date(2024, 5, 8, 12)});

    RecordChange(*recurrence, Date(2024, 5, 7), [](CVaroAppointment& clone) { clone.SetDescription("Late"); });
    RecordChange(*recurrence, Date(2024, 5, 7), [](CVaroAppointment& clone) {
        clone.SetInterval(Date(2024, 5, 7, 11), Date(2024, 5, 8));
    });
    std::vector<COleDateTime> starts = QueriedStarts(*recurrence, from, to);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<COleDateTime>{Date(2024, 5, 7, 11), Date(2024, 5, 8, 12)}));
    std::unique_ptr<CVaroAppointment> changed(recurrence->CreateOccurrence(Date(2024, 5, 7)));
    EXPECT_EQ(changed->GetDescription(), CString("Late"));
}

TEST(Recurrence, ExceptionsRecordOnlyWhatDiffersFromTheSeries)
{
    auto series = DailySeries();
    CVaroRecurrence& recurrence = *series->GetRecurrence();

    RecordChange(recurrence, Date(2024, 5, 7), [](CVaroAppointment&) {});
    EXPECT_FALSE(recurrence.IsException(Date(2024, 5, 7)));

    RecordChange(recurrence, Date(2024, 5, 8), [](CVaroAppointment& clone) { clone.SetDescription("Run"); });
    auto* described = recurrence.LookupException(Date(2024, 5, 8));
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->properties.GetCount(), 1);
    EXPECT_TRUE(described->properties.PropertyExists(CVaroAppointment::propDescription));

    RecordChange(recurrence, Date(2024, 5, 9), [](CVaroAppointment& clone) {
        clone.SetInterval(Date(2024, 5, 9, 16), Date(2024, 5, 9, 17, 30));
        clone.SetForegroundColor(RGB(0, 0, 255));
    });
    auto* moved = recurrence.LookupException(Date(2024, 5, 9));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->properties.GetCount(), 3);
    EXPECT_TRUE(moved->properties.PropertyExists(CVaroAppointment::propStart));
    EXPECT_TRUE(moved->properties.PropertyExists(CVaroAppointment::propFinish));
    EXPECT_EQ(moved->start, Date(2024, 5, 9, 16));

    std::unique_ptr<CVaroAppointment> clone(recurrence.CreateOccurrence(Date(2024, 5, 9)));
    EXPECT_TRUE(clone->IsException());
    EXPECT_EQ(clone->GetStart(), Date(2024, 5, 9, 16));
    EXPECT_EQ(clone->GetDescription(), CString("Walk"));
}
