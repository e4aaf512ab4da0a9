#include "chain/ChainFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace chainfile {

const ClassId kLegacyType = {0x65, 0x11, 0x85, 0x06, 0x92, 0xC1, 0x85, 0x41,
                             0x95, 0x99, 0x00, 0x46, 0xA8, 0x76, 0xD8, 0x2B};

namespace {

constexpr std::string_view kMagic = "Kestrovan Effect Chain File";
constexpr std::string_view kLegacyMagic = "Generic Data File";
constexpr std::size_t kLegacyMagicField = 18;
constexpr std::uint32_t kLegacyFormat = 1000;

enum LegacyTag : std::uint16_t { kTagKind = 1, kTagText = 2, kTagPath = 3, kTagClassId = 4, kTagFlag = 5,
                                 kTagState = 6 };

// Reads little-endian values from the front of the bytes; every read checks
// that the bytes hold it, and a failed read leaves the cursor failed.
class Cursor
{
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Left() const { return m_ok ? m_bytes.size() - m_pos : 0; }

    std::span<const std::uint8_t> Take(std::size_t count)
    {
        if (!m_ok || count > Left()) {
            m_ok = false;
            return {};
        }
        const auto taken = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return taken;
    }
    std::uint32_t Number(std::size_t size)
    {
        std::uint32_t value = 0;
        const auto bytes = Take(size);
        for (std::size_t i = bytes.size(); i-- > 0;)
            value = value << 8 | bytes[i];
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
    std::uint32_t U32() { return Number(4); }
    ClassId Id()
    {
        ClassId id{};
        const auto bytes = Take(id.size());
        std::copy(bytes.begin(), bytes.end(), id.begin());
        return id;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Text of a file field up to its first NUL.
std::string FieldText(std::span<const std::uint8_t> bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view text)
{
    return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

std::optional<Chain> Refuse(ReadError reason, ReadError* error)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

std::optional<Chain> ReadCurrent(Cursor& in, ReadError* error)
{
    Chain chain;
    in.Take(kMagic.size());
    chain.version = in.U32();
    if (!in.Ok())
        return Refuse(ReadError::Damaged, error);
    if (chain.version > kVersion)
        return Refuse(ReadError::NewerVersion, error);
    const auto count = static_cast<std::int16_t>(in.U16());
    for (int i = 0; in.Ok() && i < count; ++i) {
        Entry entry;
        entry.classId = in.Id();
        if (chain.version < kVersion)
            in.Take(in.U16());   // a name the file kept, not used
        entry.enabled = in.U8();
        const auto state = in.Take(in.U32());
        entry.state.assign(state.begin(), state.end());
        chain.entries.push_back(std::move(entry));
    }
    if (!in.Ok())
        return Refuse(ReadError::Damaged, error);
    return chain;
}

// One entry of the older layout: its properties, each a tag, a length and
// that many bytes.
bool ReadLegacyEntry(Cursor& in, Entry& entry)
{
    const std::uint16_t properties = in.U16();
    for (std::uint16_t p = 0; in.Ok() && p < properties; ++p) {
        const std::uint16_t tag = in.U16();
        const auto body = in.Take(in.U32());
        switch (tag) {
        case kTagKind:
            entry.kind = body.empty() ? LegacyKind::None : static_cast<LegacyKind>(body[0]);
            break;
        case kTagPath:
            entry.vstPath = FieldText(body);
            break;
        case kTagClassId:
            entry.classIdText = FieldText(body);
            break;
        case kTagState:
            entry.state.assign(body.begin(), body.end());
            break;
        default:   // kTagText, kTagFlag and unknown tags carry nothing we use
            break;
        }
    }
    // The settings field of a VST plug-in holds the path and its NUL.
    return in.Ok() && !(entry.kind == LegacyKind::VstPlugIn && entry.vstPath.size() >= kVstPathField);
}

std::optional<Chain> ReadLegacy(Cursor& in, ReadError* error)
{
    const auto magic = in.Take(kLegacyMagicField);
    const std::uint32_t format = in.U32();
    const ClassId type = in.Id();
    if (!in.Ok() || !StartsWith(magic, kLegacyMagic) || format != kLegacyFormat || type != kLegacyType)
        return Refuse(ReadError::NotAChain, error);
    Chain chain;
    chain.version = 0;
    chain.legacy = true;
    const auto count = static_cast<std::int32_t>(in.U32());
    for (std::int32_t i = 0; in.Ok() && i < count; ++i) {
        Entry entry;
        if (!ReadLegacyEntry(in, entry))
            return Refuse(ReadError::Damaged, error);
        if (entry.kind == LegacyKind::VstPlugIn || entry.kind == LegacyKind::DirectXPlugIn ||
            entry.kind == LegacyKind::Effect)
            chain.entries.push_back(std::move(entry));
    }
    if (!in.Ok())
        return Refuse(ReadError::Damaged, error);
    return chain;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::optional<Chain> Read(std::span<const std::uint8_t> bytes, ReadError* error)
{
    if (error)
        *error = ReadError::None;
    Cursor in(bytes);
    if (StartsWith(bytes, kMagic))
        return ReadCurrent(in, error);
    return ReadLegacy(in, error);
}

std::optional<std::vector<std::uint8_t>> Write(const std::vector<Entry>& entries)
{
    // Readers take the count as a signed 16-bit number.
    if (entries.size() > 0x7FFF)
        return std::nullopt;
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    Put(out, kVersion, 4);
    Put(out, static_cast<std::uint32_t>(entries.size()), 2);
    for (const Entry& entry : entries) {
        if (entry.state.size() > 0xFFFFFFFFu)
            return std::nullopt;
        out.insert(out.end(), entry.classId.begin(), entry.classId.end());
        out.push_back(entry.enabled);
        Put(out, static_cast<std::uint32_t>(entry.state.size()), 4);
        out.insert(out.end(), entry.state.begin(), entry.state.end());
    }
    return out;
}

} // namespace chainfile
