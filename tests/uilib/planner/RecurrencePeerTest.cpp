// Recurrence rules and automation dates against python3-dateutil's rrule
// and Python's datetime.
#include "PlannerTestSupport.h"
#include "UnixTools.h"
#include "planner/PlannerDates.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceRuleDaily.h"
#include "planner/RecurrenceRuleMonthly.h"
#include "planner/RecurrenceRuleWeekly.h"
#include "planner/RecurrenceRuleYearly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::vector<std::string> PeerLines(const std::string& command)
{
    unix_tools::ScratchFolder folder;
    std::vector<std::string> lines;
    if (unix_tools::run(std::string("/usr/bin/python3 ") + RECURRENCE_PEER + " " + command + " " +
                        folder.unixPath("out.txt")) != 0)
        return lines;
    std::ifstream out(folder.path("out.txt"));
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    return lines;
}

struct PeerRule {
    int kind, mode, interval, days, day, weekIndex, dayType, month, limitType, limitCount;
    double limitDate, start, corrected;
    std::vector<double> occurrences;
};

PeerRule ParseRule(const std::string& line)
{
    std::istringstream in(line);
    PeerRule rule{};
    size_t count = 0;
    in >> rule.kind >> rule.mode >> rule.interval >> rule.days >> rule.day >> rule.weekIndex >> rule.dayType >>
        rule.month >> rule.limitType >> rule.limitCount >> rule.limitDate >> rule.start >> rule.corrected >> count;
    rule.occurrences.resize(count);
    for (double& occurrence : rule.occurrences)
        in >> occurrence;
    return rule;
}

std::unique_ptr<CVaroRecurrenceBaseRule> MakeRule(const PeerRule& peer)
{
    std::unique_ptr<CVaroRecurrenceBaseRule> rule;
    switch (peer.kind) {
    case 1: {
        auto daily = std::make_unique<CVaroRecurrenceRuleDaily>();
        daily->SetMode(peer.mode);
        daily->SetInterval(peer.interval);
        rule = std::move(daily);
        break;
    }
    case 2: {
        auto weekly = std::make_unique<CVaroRecurrenceRuleWeekly>();
        weekly->SetInterval(peer.interval);
        weekly->SetDays(static_cast<DWORD>(peer.days));
        rule = std::move(weekly);
        break;
    }
    case 3: {
        auto monthly = std::make_unique<CVaroRecurrenceRuleMonthly>();
        monthly->SetMode(peer.mode);
        monthly->SetDay(peer.day);
        monthly->SetWeekIndex(peer.weekIndex);
        monthly->SetDayType(peer.dayType);
        monthly->SetDayInterval(peer.interval);
        monthly->SetKindInterval(peer.interval);
        rule = std::move(monthly);
        break;
    }
    default: {
        auto yearly = std::make_unique<CVaroRecurrenceRuleYearly>();
        yearly->SetMode(peer.mode);
        yearly->SetDay(peer.day);
        yearly->SetWeekIndex(peer.weekIndex);
        yearly->SetDayType(peer.dayType);
        yearly->SetDayMonth(peer.month);
        yearly->SetKindMonth(peer.month);
        rule = std::move(yearly);
        break;
    }
    }
    rule->SetDateStart(COleDateTime(peer.start));
    rule->SetLimitType(static_cast<DWORD>(peer.limitType));
    rule->SetLimitCount(static_cast<DWORD>(peer.limitCount));
    rule->SetLimitDate(COleDateTime(peer.limitDate));
    return rule;
}

std::vector<double> Stepped(const CVaroRecurrenceBaseRule& rule, size_t most)
{
    std::vector<double> dates;
    for (COleDateTime date = rule.GetDateStart(); !planner::IsZeroDate(date) && dates.size() < most;
         date = rule.GetNextOccurrence(date))
        dates.push_back(date.m_dt);
    return dates;
}

// The occurrence dates that a series with the rule lists for a range
// around the occurrences from the given one on.
std::vector<double> Queried(const CVaroRecurrenceBaseRule& rule, const std::vector<double>& expected, size_t first)
{
    auto* recurrence = new CVaroRecurrence;
    recurrence->SetRule(&rule);
    CVaroRecurrenceBaseRule& kept = *recurrence->GetRule();
    kept.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    kept.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    CVaroAppointment series;
    series.SetRecurrence(recurrence);
    series.SetRecurrenceID(1);
    const COleDateTimeSpan halfDay(0, 12, 0, 0);
    CVaroAppointmentArray clones;
    recurrence->QueryOccurrences(clones, COleDateTime(expected[first]) - halfDay,
                                 COleDateTime(expected.back()) + halfDay);
    std::vector<double> dates;
    for (INT_PTR i = 0; i < clones.GetSize(); ++i) {
        dates.push_back(clones[i]->GetRecurrenceDate().m_dt);
        delete clones[i];
    }
    return dates;
}

} // namespace

TEST(RecurrencePeer, RulesAgreeWithDateutil)
{
    const std::vector<std::string> lines = PeerLines("rules");
    ASSERT_GE(lines.size(), 200u) << "the recurrence peer (python3-dateutil) did not run";
    for (const std::string& line : lines) {
        PeerRule peer = ParseRule(line);
        std::unique_ptr<CVaroRecurrenceBaseRule> rule = MakeRule(peer);
        rule->CorrectStart();
        ASSERT_EQ(rule->GetDateStart().m_dt, peer.corrected) << line.substr(0, 60);
        ASSERT_EQ(Stepped(*rule, 50), peer.occurrences) << line.substr(0, 60);
        size_t first = std::min<size_t>(5, peer.occurrences.size() - 1);
        std::vector<double> expected(peer.occurrences.begin() + static_cast<std::ptrdiff_t>(first),
                                     peer.occurrences.end());
        ASSERT_EQ(Queried(*rule, peer.occurrences, first), expected) << line.substr(0, 60);
    }
}

TEST(RecurrencePeer, AutomationDatesAgreeWithDatetime)
{
    const std::vector<std::string> lines = PeerLines("dates");
    ASSERT_GE(lines.size(), 300u) << "the date peer did not run";
    for (const std::string& line : lines) {
        std::istringstream in(line);
        double value = 0;
        int year, month, day, weekday, dayOfYear, hour, minute, second;
        in >> value >> year >> month >> day >> weekday >> dayOfYear >> hour >> minute >> second;
        COleDateTime date(year, month, day, hour, minute, second);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << line;
        EXPECT_NEAR(date.m_dt, value, 1e-9) << line;
        COleDateTime fromValue(value);
        EXPECT_EQ(fromValue.GetYear(), year) << line;
        EXPECT_EQ(fromValue.GetMonth(), month) << line;
        EXPECT_EQ(fromValue.GetDay(), day) << line;
        EXPECT_EQ(fromValue.GetDayOfWeek(), weekday) << line;
        EXPECT_EQ(fromValue.GetDayOfYear(), dayOfYear) << line;
        EXPECT_EQ(fromValue.GetHour(), hour) << line;
        EXPECT_EQ(fromValue.GetMinute(), minute) << line;
        EXPECT_EQ(planner::MondayFirstWeekday(fromValue), (weekday + 5) % 7 + 1) << line;
    }
}
