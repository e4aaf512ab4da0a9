#pragma once
// The planner's clipboard and drag archive ("VaroPlannerManagerClpFmt") as
// plain values: a count, then that many appointments with their recurrence,
// its rule and exceptions, property lists and image indices, in the class
// library's archive form. The bytes come from the clipboard or a drag out of
// any process, so they are read here in plain C++ without Windows headers,
// where the reader is also built natively and fuzzed. Pasting and dropping
// check the bytes with this reader before the class library's archive makes
// a single object from them: whatever it refuses changes nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace planner {

// The most an archive of ours holds; anything larger is not ours.
constexpr std::int32_t maxArchivedAppointments = 10000;
constexpr std::uint32_t maxArchivedImages = 0x10000;
constexpr std::uint32_t maxArchivedProperties = 256;
constexpr std::uint32_t maxArchivedExceptions = 100000;

// An automation date or span: its status (-1 to 2) and its value in days.
struct SavedDate
{
    std::int32_t status = 0;
    double value = 0;

    bool operator==(const SavedDate&) const = default;
};

// A property value: its variant type and the bits it stores (the text for
// strings); objects and arrays have no archive form.
struct SavedVariant
{
    std::uint16_t type = 0;
    std::uint64_t bits = 0;
    std::string text;

    bool operator==(const SavedVariant&) const = default;
};

// One entry of a property list: a value, or a list of image indices.
struct SavedProperty
{
    std::uint32_t id = 0;
    bool isImages = false;
    SavedVariant value;
    std::vector<std::int32_t> images;

    bool operator==(const SavedProperty&) const = default;
};

enum class SavedRuleKind { daily, weekly, monthly, yearly };

// A recurrence rule: the common fields, then the kind's own (daily 2,
// weekly 2, monthly and yearly 6). Rules of schema 1 carry no rule id.
struct SavedRule
{
    SavedRuleKind kind = SavedRuleKind::daily;
    std::uint16_t schema = 2;
    SavedDate dateStart;
    SavedDate timeStart;
    SavedDate timeFinish;
    std::uint32_t limitType = 0;
    SavedDate limitDate;
    std::int32_t limitCount = 0;
    std::uint32_t ruleId = 0;
    std::vector<std::int32_t> fields;

    bool operator==(const SavedRule&) const = default;
};

struct SavedException
{
    SavedDate date;
    SavedDate start;
    SavedDate finish;
    std::int32_t deleted = 0;
    // Only when not deleted.
    std::vector<SavedProperty> properties;

    bool operator==(const SavedException&) const = default;
};

struct SavedRecurrence
{
    std::optional<SavedRule> rule;
    std::vector<SavedException> exceptions;

    bool operator==(const SavedRecurrence&) const = default;
};

struct SavedAppointment
{
    SavedDate start;
    SavedDate finish;
    std::string description;
    std::int32_t allDay = 0;
    std::uint32_t background = 0;
    std::uint32_t durationBar = 0;
    std::uint32_t foreground = 0;
    std::int32_t recurring = 0;
    // The rest of the series fields only when recurring: the id, the
    // occurrence's date and whether it is a clone; a clone says whether it is
    // an exception, a series carries its recurrence (or the null reference).
    std::uint32_t recurrenceId = 0;
    SavedDate recurrenceDate;
    std::int32_t clone = 0;
    std::int32_t exception = 0;
    std::optional<SavedRecurrence> recurrence;
    std::vector<std::int32_t> images;

    bool operator==(const SavedAppointment&) const = default;
};

// The appointments of a clipboard or drag archive, or nothing when the bytes
// are damaged, truncated, name a class other than the planner's own or exceed
// a limit above. Bytes after the last appointment are ignored: a clipboard
// block may be larger than what was written into it.
std::optional<std::vector<SavedAppointment>> ReadPlannerClipArchive(std::span<const std::uint8_t> bytes);

// The archive of the appointments, as the control writes it.
std::vector<std::uint8_t> WritePlannerClipArchive(const std::vector<SavedAppointment>& appointments);

} // namespace planner
