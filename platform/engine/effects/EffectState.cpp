#include "effects/EffectState.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace audiocore {

namespace {

constexpr char kMagic[4] = {'T', 'W', 'F', 'X'};
constexpr std::uint16_t kLayoutVersion = 1;

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Reads little-endian fields from a span, failing once it runs short.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Get(std::uint64_t& value, int bytes)
    {
        if (m_bytes.size() - m_position < std::size_t(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(m_bytes[m_position + std::size_t(i)]) << (8 * i);
        m_position += std::size_t(bytes);
        return true;
    }
    bool Take(std::size_t count, std::span<const std::uint8_t>& out)
    {
        if (m_bytes.size() - m_position < count)
            return false;
        out = m_bytes.subspan(m_position, count);
        m_position += count;
        return true;
    }
    bool AtEnd() const { return m_position == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    return table;
}

} // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        crc = CrcTable()[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EffectStateCodec::Encode(const EffectState& state)
{
    std::vector<std::uint8_t> body;
    const std::size_t keyLength = std::min<std::size_t>(state.key.size(), 255);
    Put(body, keyLength, 1);
    body.insert(body.end(), state.key.begin(), state.key.begin() + std::ptrdiff_t(keyLength));
    Put(body, state.version, 2);
    Put(body, state.values.size(), 4);
    for (float value : state.values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        Put(body, bits, 4);
    }
    Put(body, state.extra.size(), 4);
    body.insert(body.end(), state.extra.begin(), state.extra.end());

    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Put(out, kLayoutVersion, 2);
    Put(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    Put(out, Crc32(body), 4);
    return out;
}

std::optional<std::size_t> EffectStateCodec::RemainingAfterHeader(std::span<const std::uint8_t> header)
{
    if (header.size() < kHeaderSize || std::memcmp(header.data(), kMagic, 4) != 0)
        return std::nullopt;
    Reader reader(header.subspan(4, 6));
    std::uint64_t version = 0, length = 0;
    reader.Get(version, 2);
    reader.Get(length, 4);
    if (version != kLayoutVersion || length > kMaxBody)
        return std::nullopt;
    return std::size_t(length) + 4;
}

std::optional<EffectState> EffectStateCodec::Decode(std::span<const std::uint8_t> bytes)
{
    const auto remaining = RemainingAfterHeader(bytes);
    if (!remaining || bytes.size() != kHeaderSize + *remaining)
        return std::nullopt;
    const auto body = bytes.subspan(kHeaderSize, *remaining - 4);
    Reader checksum(bytes.subspan(kHeaderSize + body.size()));
    std::uint64_t crc = 0;
    if (!checksum.Get(crc, 4) || crc != Crc32(body))
        return std::nullopt;

    Reader reader(body);
    EffectState state;
    std::uint64_t keyLength = 0, version = 0, count = 0, extraLength = 0;
    std::span<const std::uint8_t> key, values, extra;
    if (!reader.Get(keyLength, 1) || !reader.Take(std::size_t(keyLength), key) || !reader.Get(version, 2) ||
        !reader.Get(count, 4) || count > body.size() / 4 || !reader.Take(std::size_t(count) * 4, values) ||
        !reader.Get(extraLength, 4) || !reader.Take(std::size_t(extraLength), extra) || !reader.AtEnd())
        return std::nullopt;
    state.key.assign(key.begin(), key.end());
    state.version = std::uint16_t(version);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b)
            bits |= std::uint32_t(values[4 * i + std::size_t(b)]) << (8 * b);
        float value = 0.0f;
        std::memcpy(&value, &bits, 4);
        state.values.push_back(value);
    }
    state.extra.assign(extra.begin(), extra.end());
    return state;
}

} // namespace audiocore
