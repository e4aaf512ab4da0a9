#pragma once
// The framework's archive format at the level of its primitives:
// little-endian integers, counted strings, element counts and class
// references with back-reference tags. Plain C++ without Windows headers, so
// that every saved form built on it is also built natively and fuzzed.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ArchiveWriter
{
public:
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    // 16 bits, 0xFFFF escaping to 32.
    void Count(std::size_t count);
    void String(const std::string& text);
    // The class reference of the next object: the class record (name and
    // schema) on its first occurrence, a back reference afterwards.
    void ClassOf(const std::string& name, std::uint16_t schema = 1);
    // The null reference in place of an object.
    void NullObject();

private:
    void Tag(std::uint32_t index);

    std::vector<std::uint8_t> m_bytes;
    // Index 0 is the null reference; classes and objects share the numbering.
    std::uint32_t m_mapCount = 1;
    std::map<std::string, std::uint32_t> m_classes;
};

// Reads with every length and count checked against what is left; any
// violation marks the reader failed and every later read answers zero.
class ArchiveReader
{
public:
    // A class reference as read: the class's name and the schema its class
    // record carried.
    struct ClassRecord
    {
        std::string name;
        std::uint16_t schema = 0;
    };

    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_position == m_bytes.size(); }
    std::size_t Left() const { return m_bytes.size() - m_position; }
    void Fail() { m_failed = true; }

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    // A count of elements that each take at least minimumSize bytes.
    std::size_t Count(std::size_t minimumSize);
    std::string String();
    // The class name of the next object. Null references and references to
    // objects read before never occur in our saved forms: they fail.
    std::optional<std::string> ClassOf();
    // The class of the next object with its schema; the null reference gives
    // an empty name when allowNull is true and fails otherwise. References to
    // objects read before fail.
    std::optional<ClassRecord> ClassOf(bool allowNull);

private:
    bool Need(std::size_t size);
    std::uint32_t Byte();

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
    // Archive map entries from index 1 on: a class, or empty for an object.
    std::vector<std::optional<ClassRecord>> m_entries;
};

// The value when the reader read all of its bytes without fault, else nothing.
template <typename T>
std::optional<T> Finished(const ArchiveReader& reader, T value)
{
    if (!reader.Ok() || !reader.AtEnd())
        return std::nullopt;
    return value;
}
