#include "planner/PlannerClipArchive.h"

#include <array>
#include <bit>
#include <cmath>

#include "commandbars/ArchiveStream.h"

namespace planner {

namespace {

constexpr char appointmentClass[] = "CVaroAppointment";
constexpr char recurrenceClass[] = "CVaroRecurrence";
constexpr char propertyListClass[] = "CVaroAppointmentPropertyList";
constexpr char propertyClass[] = "CVaroAppointmentProperty";
constexpr char imagesClass[] = "CVaroAppointmentPropertyImages";
constexpr std::uint16_t schema = 1;

struct RuleClass
{
    SavedRuleKind kind;
    const char* name;
    std::size_t fieldCount;
};

constexpr std::array<RuleClass, 4> ruleClasses{{
    {SavedRuleKind::daily, "CVaroRecurrenceRuleDaily", 2},
    {SavedRuleKind::weekly, "CVaroRecurrenceRuleWeekly", 2},
    {SavedRuleKind::monthly, "CVaroRecurrenceRuleMonthly", 6},
    {SavedRuleKind::yearly, "CVaroRecurrenceRuleYearly", 6},
}};

const RuleClass& RuleClassOf(SavedRuleKind kind)
{
    return ruleClasses[static_cast<std::size_t>(kind)];
}

// Automation dates run from 1 January 100 to the end of 31 December 9999;
// no span between two of them is longer.
constexpr double firstDate = -657434.0;
constexpr double endOfLastDate = 2958466.0;
constexpr double longestSpan = endOfLastDate - firstDate;
constexpr std::int32_t validStatus = 0;

// The least each entry takes, so that a count never promises more than is left.
constexpr std::size_t smallestAppointment = 2;
constexpr std::size_t smallestEntry = 4 + 2;
constexpr std::size_t smallestException = 3 * 12 + 4;
constexpr std::size_t indexSize = 4;

// Variant types with an archive form, and the bytes their value takes (0
// for the string, which is counted).
std::optional<std::size_t> VariantSize(std::uint16_t type)
{
    switch (type) {
    case 0:  // VT_EMPTY
    case 1:  // VT_NULL
        return 0;
    case 16: // VT_I1
    case 17: // VT_UI1
        return 1;
    case 2:  // VT_I2
    case 11: // VT_BOOL
    case 18: // VT_UI2
        return 2;
    case 3:  // VT_I4
    case 4:  // VT_R4
    case 10: // VT_ERROR
    case 19: // VT_UI4
    case 22: // VT_INT
    case 23: // VT_UINT
        return 4;
    case 5:  // VT_R8
    case 6:  // VT_CY
    case 7:  // VT_DATE
    case 20: // VT_I8
    case 21: // VT_UI8
        return 8;
    case 8:  // VT_BSTR
        return 0;
    default: return std::nullopt;
    }
}

constexpr std::uint16_t stringType = 8;
constexpr std::uint16_t floatType = 4;
constexpr std::uint16_t doubleType = 5;
constexpr std::uint16_t dateType = 7;

// Numbers that are no number come from damage, never from a writer of ours.
bool IsFiniteVariant(const SavedVariant& value)
{
    if (value.type == floatType)
        return std::isfinite(std::bit_cast<float>(static_cast<std::uint32_t>(value.bits)));
    if (value.type == doubleType || value.type == dateType)
        return std::isfinite(std::bit_cast<double>(value.bits));
    return true;
}

class ClipReader
{
public:
    explicit ClipReader(std::span<const std::uint8_t> bytes) : m_in(bytes) {}

    std::optional<std::vector<SavedAppointment>> Appointments()
    {
        const auto count = static_cast<std::int32_t>(m_in.U32());
        if (count <= 0 || count > maxArchivedAppointments || !Fits(count, smallestAppointment))
            return std::nullopt;
        std::vector<SavedAppointment> appointments(static_cast<std::size_t>(count));
        for (SavedAppointment& appointment : appointments) {
            if (!Object(appointmentClass))
                return std::nullopt;
            Read(appointment);
        }
        if (!m_in.Ok())
            return std::nullopt;
        return appointments;
    }

private:
    bool Fits(std::uint64_t count, std::size_t entrySize)
    {
        if (count > m_in.Left() / entrySize)
            m_in.Fail();
        return m_in.Ok();
    }

    // The next object is of the class named (a new object, never one read before).
    bool Object(const char* name)
    {
        const auto record = m_in.ClassOf(false);
        if (record && record->name != name)
            m_in.Fail();
        return m_in.Ok();
    }

    std::uint64_t U64()
    {
        const std::uint64_t low = m_in.U32();
        const std::uint64_t high = m_in.U32();
        return high << 32 | low;
    }

    SavedDate Date(double limit, double first)
    {
        SavedDate date;
        date.status = static_cast<std::int32_t>(m_in.U32());
        date.value = std::bit_cast<double>(U64());
        // A writer of ours never writes a value that is no number, and a
        // valid date always lies in the calendar.
        const bool inRange = date.status != validStatus || (date.value >= first && date.value < limit);
        if (date.status < -1 || date.status > 2 || !std::isfinite(date.value) || !inRange)
            m_in.Fail();
        return date;
    }
    SavedDate Date() { return Date(endOfLastDate, firstDate); }
    SavedDate Span() { return Date(longestSpan, -longestSpan); }

    std::vector<std::int32_t> Indices(std::uint64_t count)
    {
        if (count > maxArchivedImages || !Fits(count, indexSize))
            return {};
        std::vector<std::int32_t> indices(static_cast<std::size_t>(count));
        for (std::int32_t& index : indices)
            index = static_cast<std::int32_t>(m_in.U32());
        return indices;
    }

    void Read(SavedAppointment& appointment)
    {
        appointment.start = Date();
        appointment.finish = Date();
        appointment.description = m_in.String();
        appointment.allDay = static_cast<std::int32_t>(m_in.U32());
        appointment.background = m_in.U32();
        appointment.durationBar = m_in.U32();
        appointment.foreground = m_in.U32();
        appointment.recurring = static_cast<std::int32_t>(m_in.U32());
        if (appointment.recurring && m_in.Ok()) {
            appointment.recurrenceId = m_in.U32();
            appointment.recurrenceDate = Date();
            appointment.clone = static_cast<std::int32_t>(m_in.U32());
            if (appointment.clone)
                appointment.exception = static_cast<std::int32_t>(m_in.U32());
            else
                appointment.recurrence = Recurrence();
        }
        std::uint64_t count = m_in.U16();
        if (count == 0xFFFF)
            count = m_in.U32();
        appointment.images = Indices(count);
    }

    std::optional<SavedRecurrence> Recurrence()
    {
        const auto record = m_in.ClassOf(true);
        if (!record || record->name.empty())
            return std::nullopt;
        if (record->name != recurrenceClass) {
            m_in.Fail();
            return std::nullopt;
        }
        SavedRecurrence recurrence;
        recurrence.rule = Rule();
        const std::uint32_t count = m_in.U32();
        if (count > maxArchivedExceptions || !Fits(count, smallestException))
            return std::nullopt;
        recurrence.exceptions.resize(count);
        for (SavedException& exception : recurrence.exceptions) {
            exception.date = Date();
            exception.start = Date();
            exception.finish = Date();
            exception.deleted = static_cast<std::int32_t>(m_in.U32());
            if (!exception.deleted && Object(propertyListClass))
                exception.properties = Properties();
            if (!m_in.Ok())
                return std::nullopt;
        }
        return recurrence;
    }

    std::optional<SavedRule> Rule()
    {
        const auto record = m_in.ClassOf(true);
        if (!record || record->name.empty())
            return std::nullopt;
        const RuleClass* ruleClass = nullptr;
        for (const RuleClass& candidate : ruleClasses)
            if (record->name == candidate.name)
                ruleClass = &candidate;
        if (!ruleClass) {
            m_in.Fail();
            return std::nullopt;
        }
        SavedRule rule;
        rule.kind = ruleClass->kind;
        rule.schema = record->schema;
        rule.dateStart = Date();
        rule.timeStart = Span();
        rule.timeFinish = Span();
        rule.limitType = m_in.U32();
        rule.limitDate = Date();
        rule.limitCount = static_cast<std::int32_t>(m_in.U32());
        if (rule.schema > 1)
            rule.ruleId = m_in.U32();
        rule.fields.resize(ruleClass->fieldCount);
        for (std::int32_t& field : rule.fields)
            field = static_cast<std::int32_t>(m_in.U32());
        return rule;
    }

    std::vector<SavedProperty> Properties()
    {
        const std::uint32_t count = m_in.U32();
        if (count > maxArchivedProperties || !Fits(count, smallestEntry))
            return {};
        std::vector<SavedProperty> properties(count);
        for (SavedProperty& property : properties) {
            property.id = m_in.U32();
            const auto record = m_in.ClassOf(false);
            if (!record)
                return {};
            property.isImages = record->name == imagesClass;
            if (property.isImages)
                property.images = Indices(m_in.U32());
            else if (record->name == propertyClass)
                property.value = Variant();
            else
                m_in.Fail();
            if (!m_in.Ok())
                return {};
        }
        return properties;
    }

    SavedVariant Variant()
    {
        SavedVariant value;
        value.type = m_in.U16();
        const std::optional<std::size_t> size = VariantSize(value.type);
        if (!size) {
            m_in.Fail();
            return value;
        }
        if (value.type == stringType)
            value.text = m_in.String();
        switch (*size) {
        case 1: value.bits = m_in.U8(); break;
        case 2: value.bits = m_in.U16(); break;
        case 4: value.bits = m_in.U32(); break;
        case 8: value.bits = U64(); break;
        }
        if (!IsFiniteVariant(value))
            m_in.Fail();
        return value;
    }

    ArchiveReader m_in;
};

class ClipWriter
{
public:
    std::vector<std::uint8_t> Archive(const std::vector<SavedAppointment>& appointments)
    {
        m_out.U32(static_cast<std::uint32_t>(appointments.size()));
        for (const SavedAppointment& appointment : appointments) {
            m_out.ClassOf(appointmentClass, schema);
            Write(appointment);
        }
        return m_out.Take();
    }

private:
    void U64(std::uint64_t value)
    {
        m_out.U32(static_cast<std::uint32_t>(value));
        m_out.U32(static_cast<std::uint32_t>(value >> 32));
    }

    void Date(const SavedDate& date)
    {
        m_out.U32(static_cast<std::uint32_t>(date.status));
        U64(std::bit_cast<std::uint64_t>(date.value));
    }

    void Indices(const std::vector<std::int32_t>& indices)
    {
        for (std::int32_t index : indices)
            m_out.U32(static_cast<std::uint32_t>(index));
    }

    void Write(const SavedAppointment& appointment)
    {
        Date(appointment.start);
        Date(appointment.finish);
        m_out.String(appointment.description);
        m_out.U32(static_cast<std::uint32_t>(appointment.allDay));
        m_out.U32(appointment.background);
        m_out.U32(appointment.durationBar);
        m_out.U32(appointment.foreground);
        m_out.U32(static_cast<std::uint32_t>(appointment.recurring));
        if (appointment.recurring) {
            m_out.U32(appointment.recurrenceId);
            Date(appointment.recurrenceDate);
            m_out.U32(static_cast<std::uint32_t>(appointment.clone));
            if (appointment.clone)
                m_out.U32(static_cast<std::uint32_t>(appointment.exception));
            else if (appointment.recurrence)
                Write(*appointment.recurrence);
            else
                m_out.NullObject();
        }
        m_out.Count(appointment.images.size());
        Indices(appointment.images);
    }

    void Write(const SavedRecurrence& recurrence)
    {
        m_out.ClassOf(recurrenceClass, schema);
        if (recurrence.rule)
            Write(*recurrence.rule);
        else
            m_out.NullObject();
        m_out.U32(static_cast<std::uint32_t>(recurrence.exceptions.size()));
        for (const SavedException& exception : recurrence.exceptions) {
            Date(exception.date);
            Date(exception.start);
            Date(exception.finish);
            m_out.U32(static_cast<std::uint32_t>(exception.deleted));
            if (!exception.deleted) {
                m_out.ClassOf(propertyListClass, schema);
                Write(exception.properties);
            }
        }
    }

    void Write(const SavedRule& rule)
    {
        m_out.ClassOf(RuleClassOf(rule.kind).name, rule.schema);
        Date(rule.dateStart);
        Date(rule.timeStart);
        Date(rule.timeFinish);
        m_out.U32(rule.limitType);
        Date(rule.limitDate);
        m_out.U32(static_cast<std::uint32_t>(rule.limitCount));
        if (rule.schema > 1)
            m_out.U32(rule.ruleId);
        Indices(rule.fields);
    }

    void Write(const std::vector<SavedProperty>& properties)
    {
        m_out.U32(static_cast<std::uint32_t>(properties.size()));
        for (const SavedProperty& property : properties) {
            m_out.U32(property.id);
            if (property.isImages) {
                m_out.ClassOf(imagesClass, schema);
                m_out.U32(static_cast<std::uint32_t>(property.images.size()));
                Indices(property.images);
            } else {
                m_out.ClassOf(propertyClass, schema);
                Write(property.value);
            }
        }
    }

    void Write(const SavedVariant& value)
    {
        m_out.U16(value.type);
        if (value.type == stringType)
            m_out.String(value.text);
        switch (VariantSize(value.type).value_or(0)) {
        case 1: m_out.U8(static_cast<std::uint8_t>(value.bits)); break;
        case 2: m_out.U16(static_cast<std::uint16_t>(value.bits)); break;
        case 4: m_out.U32(static_cast<std::uint32_t>(value.bits)); break;
        case 8: U64(value.bits); break;
        }
    }

    ArchiveWriter m_out;
};

} // namespace

std::optional<std::vector<SavedAppointment>> ReadPlannerClipArchive(std::span<const std::uint8_t> bytes)
{
    return ClipReader(bytes).Appointments();
}

std::vector<std::uint8_t> WritePlannerClipArchive(const std::vector<SavedAppointment>& appointments)
{
    return ClipWriter().Archive(appointments);
}

} // namespace planner
