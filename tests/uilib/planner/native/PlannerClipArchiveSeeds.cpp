// Writes the seed corpus of the planner's archive fuzzer into the folder
// given: a single appointment with images, a series of each rule kind, one
// with changed and deleted occurrences, and an occurrence copied alone.
#include <fstream>
#include <string>

#include "planner/PlannerClipArchive.h"

using namespace planner;

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<SavedAppointment>& appointments)
{
    const std::vector<std::uint8_t> bytes = WritePlannerClipArchive(appointments);
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

// 11 March 2026 at the hour given.
SavedDate At(double hour)
{
    return {0, 46092.0 + hour / 24};
}

SavedAppointment Single()
{
    SavedAppointment appointment;
    appointment.start = At(10);
    appointment.finish = At(11.5);
    appointment.description = "Restore tape";
    appointment.background = appointment.durationBar = appointment.foreground = 0xFFFFFFFF;
    appointment.images = {2, 5};
    return appointment;
}

SavedAppointment Series(SavedRuleKind kind, std::vector<std::int32_t> fields)
{
    SavedAppointment series = Single();
    series.description = "Stand-up";
    series.images.clear();
    series.recurring = 1;
    series.recurrenceId = 7;
    series.recurrenceDate = {2, 0};
    SavedRule rule;
    rule.kind = kind;
    rule.dateStart = At(0);
    rule.timeStart = {0, 8.75 / 24};
    rule.timeFinish = {0, 9.0 / 24};
    rule.limitType = 1;
    rule.limitCount = 10;
    rule.ruleId = static_cast<std::uint32_t>(kind) + 1;
    rule.fields = std::move(fields);
    series.recurrence = SavedRecurrence{rule, {}};
    return series;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    Save(folder, "single", {Single()});

    SavedAppointment daily = Series(SavedRuleKind::daily, {0, 1});
    SavedException changed{At(48), At(58), At(58.5), 0, {}};
    SavedProperty description{2, false, {8, 0, "Stand-up with guests"}, {}};
    SavedProperty allDay{4, false, {11, 0xFFFF, {}}, {}};
    SavedProperty images{9, true, {}, {1, 3}};
    changed.properties = {description, allDay, images};
    daily.recurrence->exceptions = {changed, {At(72), At(80.75), At(81), 1, {}}};
    Save(folder, "daily-with-exceptions", {daily, Single()});

    Save(folder, "weekly", {Series(SavedRuleKind::weekly, {2, 0x15})});
    SavedAppointment monthly = Series(SavedRuleKind::monthly, {1, 31, 1, 4, 1, 2});
    monthly.recurrence->rule->schema = 1;
    Save(folder, "monthly-schema-1", {monthly});
    Save(folder, "yearly", {Series(SavedRuleKind::yearly, {0, 2, 29, 0, 0, 2})});

    SavedAppointment occurrence = Series(SavedRuleKind::daily, {0, 1});
    occurrence.recurrence.reset();
    occurrence.recurrenceDate = At(0);
    occurrence.clone = 1;
    occurrence.exception = 1;
    Save(folder, "occurrence", {occurrence});
    return 0;
}
