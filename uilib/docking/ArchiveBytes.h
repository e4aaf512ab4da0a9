#pragma once
// Writing and reading the framework's archive format byte by byte: little-
// endian words, counts, counted strings and class references with their
// back-reference tags. Plain C++ without Windows headers; the saved forms of
// the bars are built on it and are fuzzed natively.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ArchiveWriter
{
public:
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

    void U16(std::uint16_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Count(std::size_t count)
    {
        if (count < 0xFFFF) {
            U16(static_cast<std::uint16_t>(count));
        } else {
            U16(0xFFFF);
            U32(static_cast<std::uint32_t>(count));
        }
    }
    void String(const std::string& text)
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
    // The class reference that starts an object: the class record the first
    // time, a back reference after that. The object takes the next index.
    void ObjectClass(const char* name, std::uint16_t schema)
    {
        for (std::size_t i = 0; i < m_classes.size(); ++i) {
            if (m_classes[i].name == name) {
                Tag(m_classes[i].index);
                ++m_mapCount;
                return;
            }
        }
        const std::uint16_t length = static_cast<std::uint16_t>(std::strlen(name));
        U16(newClassTag);
        U16(schema);
        U16(length);
        m_bytes.insert(m_bytes.end(), name, name + length);
        m_classes.push_back({name, m_mapCount++});
        ++m_mapCount;
    }

    static constexpr std::uint16_t newClassTag = 0xFFFF;
    static constexpr std::uint16_t classTag = 0x8000;
    static constexpr std::uint16_t bigObjectTag = 0x7FFF;
    static constexpr std::uint32_t bigClassTag = 0x80000000;

private:
    struct Known
    {
        std::string name;
        std::uint32_t index;
    };

    void Tag(std::uint32_t index)
    {
        if (index < bigObjectTag) {
            U16(static_cast<std::uint16_t>(classTag | index));
        } else {
            U16(bigObjectTag);
            U32(bigClassTag | index);
        }
    }

    std::vector<std::uint8_t> m_bytes;
    // Index 0 is the null reference; classes and objects share the numbering.
    std::uint32_t m_mapCount = 1;
    std::vector<Known> m_classes;
};

// Reads with every length and count checked against what is left; any
// violation marks the reader failed and every later read answers zero.
class ArchiveReader
{
public:
    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_position == m_bytes.size(); }
    void Fail() { m_failed = true; }
    std::size_t Left() const { return m_bytes.size() - m_position; }

    std::uint16_t U16()
    {
        if (!Need(2))
            return 0;
        const std::uint16_t value = static_cast<std::uint16_t>(m_bytes[m_position] | m_bytes[m_position + 1] << 8);
        m_position += 2;
        return value;
    }
    std::uint32_t U32()
    {
        if (!Need(4))
            return 0;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | m_bytes[m_position + i];
        m_position += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A count of elements that each take at least minimumSize bytes.
    std::size_t Count(std::size_t minimumSize)
    {
        std::uint32_t count = U16();
        if (count == 0xFFFF)
            count = U32();
        return Checked(count, minimumSize);
    }
    // A 32-bit count of elements that each take at least minimumSize bytes.
    std::size_t Count32(std::size_t minimumSize)
    {
        const std::uint32_t count = U32();
        if (static_cast<std::int32_t>(count) < 0)
            Fail();
        return Checked(count, minimumSize);
    }
    std::string String()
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
    // The class of the next object: a new class record or a reference to one
    // read before; the object itself takes the next index. Null entries and
    // object back-references answer nothing (and fail the reader): the
    // saved forms here never hold them.
    std::optional<std::string> ObjectClass()
    {
        const std::uint16_t tag = U16();
        if (tag == ArchiveWriter::newClassTag) {
            U16();  // schema: the readers here read the one layout each class has
            const std::uint16_t nameLength = U16();
            if (!Need(nameLength))
                return std::nullopt;
            std::string name(reinterpret_cast<const char*>(m_bytes.data() + m_position), nameLength);
            m_position += nameLength;
            m_entries.push_back(name);
            m_entries.push_back(std::nullopt);
            return name;
        }
        std::uint32_t classIndex = 0;
        if (tag == ArchiveWriter::bigObjectTag) {
            const std::uint32_t bigTag = U32();
            if (bigTag & ArchiveWriter::bigClassTag)
                classIndex = bigTag & ~ArchiveWriter::bigClassTag;
        } else if (tag & ArchiveWriter::classTag) {
            classIndex = tag & ~ArchiveWriter::classTag;
        }
        if (classIndex == 0 || classIndex > m_entries.size() || !m_entries[classIndex - 1]) {
            Fail();
            return std::nullopt;
        }
        m_entries.push_back(std::nullopt);
        return m_entries[classIndex - 1];
    }

private:
    bool Need(std::size_t size)
    {
        if (m_failed || size > Left())
            m_failed = true;
        return !m_failed;
    }
    std::uint32_t Byte()
    {
        if (!Need(1))
            return 0;
        return m_bytes[m_position++];
    }
    std::size_t Checked(std::uint32_t count, std::size_t minimumSize)
    {
        if (count > Left() / minimumSize)
            Fail();
        return Ok() ? count : 0;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
    // Archive map entries from index 1 on: a class name, or empty for an object.
    std::vector<std::optional<std::string>> m_entries;
};
