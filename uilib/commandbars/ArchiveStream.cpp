#include "commandbars/ArchiveStream.h"

namespace {

constexpr std::uint16_t nullTag = 0;
constexpr std::uint16_t newClassTag = 0xFFFF;
constexpr std::uint16_t classTag = 0x8000;
constexpr std::uint16_t bigObjectTag = 0x7FFF;
constexpr std::uint32_t bigClassTag = 0x80000000;

} // namespace

void ArchiveWriter::U8(std::uint8_t value)
{
    m_bytes.push_back(value);
}

void ArchiveWriter::U16(std::uint16_t value)
{
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ArchiveWriter::U32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ArchiveWriter::Count(std::size_t count)
{
    if (count < 0xFFFF) {
        U16(static_cast<std::uint16_t>(count));
    } else {
        U16(0xFFFF);
        U32(static_cast<std::uint32_t>(count));
    }
}

void ArchiveWriter::String(const std::string& text)
{
    const std::size_t length = text.size();
    if (length < 0xFF) {
        m_bytes.push_back(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        m_bytes.push_back(0xFF);
        U16(static_cast<std::uint16_t>(length));
    } else {
        m_bytes.push_back(0xFF);
        U16(0xFFFF);
        U32(static_cast<std::uint32_t>(length));
    }
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void ArchiveWriter::Tag(std::uint32_t index)
{
    if (index < bigObjectTag) {
        U16(static_cast<std::uint16_t>(classTag | index));
    } else {
        U16(bigObjectTag);
        U32(bigClassTag | index);
    }
}

void ArchiveWriter::ClassOf(const std::string& name, std::uint16_t schema)
{
    if (const auto known = m_classes.find(name); known != m_classes.end()) {
        Tag(known->second);
    } else {
        U16(newClassTag);
        U16(schema);
        U16(static_cast<std::uint16_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        m_classes[name] = m_mapCount++;
    }
    // The object itself takes the next index.
    ++m_mapCount;
}

void ArchiveWriter::NullObject()
{
    U16(nullTag);
}

bool ArchiveReader::Need(std::size_t size)
{
    if (m_failed || size > Left())
        m_failed = true;
    return !m_failed;
}

std::uint32_t ArchiveReader::Byte()
{
    if (!Need(1))
        return 0;
    return m_bytes[m_position++];
}

std::uint8_t ArchiveReader::U8()
{
    return static_cast<std::uint8_t>(Byte());
}

std::uint16_t ArchiveReader::U16()
{
    if (!Need(2))
        return 0;
    const std::uint16_t value = static_cast<std::uint16_t>(m_bytes[m_position] | m_bytes[m_position + 1] << 8);
    m_position += 2;
    return value;
}

std::uint32_t ArchiveReader::U32()
{
    if (!Need(4))
        return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | m_bytes[m_position + i];
    m_position += 4;
    return value;
}

std::size_t ArchiveReader::Count(std::size_t minimumSize)
{
    std::uint32_t count = U16();
    if (count == 0xFFFF)
        count = U32();
    if (count > Left() / minimumSize)
        Fail();
    return Ok() ? count : 0;
}

std::string ArchiveReader::String()
{
    std::uint32_t length = Byte();
    if (length == 0xFF) {
        length = U16();
        // 0xFFFE marks a wide string, which this program never writes.
        if (length == 0xFFFE)
            Fail();
        else if (length == 0xFFFF)
            length = U32();
    }
    if (!Need(length))
        return {};
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
    m_position += length;
    return text;
}

std::optional<std::string> ArchiveReader::ClassOf()
{
    std::optional<ClassRecord> record = ClassOf(false);
    if (!record)
        return std::nullopt;
    return std::move(record->name);
}

std::optional<ArchiveReader::ClassRecord> ArchiveReader::ClassOf(bool allowNull)
{
    const std::uint16_t tag = U16();
    std::uint32_t classIndex = 0;
    if (tag == newClassTag) {
        ClassRecord record;
        record.schema = U16();
        const std::uint16_t nameLength = U16();
        if (nameLength == 0 || !Need(nameLength)) {
            Fail();
            return std::nullopt;
        }
        record.name.assign(reinterpret_cast<const char*>(m_bytes.data() + m_position), nameLength);
        m_position += nameLength;
        // A writer names each class once and refers to it after: a second
        // definition, perhaps of another schema, is damage.
        for (const std::optional<ClassRecord>& entry : m_entries)
            if (entry && entry->name == record.name) {
                Fail();
                return std::nullopt;
            }
        m_entries.push_back(record);
        m_entries.push_back(std::nullopt);
        return record;
    }
    if (tag == nullTag && allowNull && Ok())
        return ClassRecord{};
    if (tag == bigObjectTag) {
        const std::uint32_t bigTag = U32();
        if (!(bigTag & bigClassTag)) {
            Fail();
            return std::nullopt;
        }
        classIndex = bigTag & ~bigClassTag;
    } else if (tag != nullTag && (tag & classTag)) {
        classIndex = tag & ~classTag;
    } else {
        Fail();
        return std::nullopt;
    }
    if (!Ok() || classIndex == 0 || classIndex > m_entries.size() || !m_entries[classIndex - 1]) {
        Fail();
        return std::nullopt;
    }
    m_entries.push_back(std::nullopt);
    return m_entries[classIndex - 1];
}
