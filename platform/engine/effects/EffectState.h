#pragma once
// The saved settings of an effect as opaque bytes for presets and effect
// chains. Layout (little-endian):
//
//   "TWFX"  u16 layout version (1)  u32 body length
//   body:   u8 key length, key      u16 effect state version
//           u32 parameter count, that many f32
//           u32 extra length, that many bytes
//   u32 CRC-32 of the body
//
// The header tells a reader how many bytes follow, so that a state can be
// read from the middle of a longer stream; the checksum refuses damage.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audiocore {

struct EffectState
{
    std::string key;
    std::uint16_t version = 0;
    std::vector<float> values;
    std::vector<std::uint8_t> extra;
};

class EffectStateCodec
{
public:
    static constexpr std::size_t kHeaderSize = 10;
    static constexpr std::size_t kMaxBody = 1 << 24;

    static std::vector<std::uint8_t> Encode(const EffectState& state);
    // The number of bytes still to read after the header (body and checksum),
    // or nothing when the header is not one of ours.
    static std::optional<std::size_t> RemainingAfterHeader(std::span<const std::uint8_t> header);
    // Nothing when the bytes (header, body, checksum) are damaged.
    static std::optional<EffectState> Decode(std::span<const std::uint8_t> bytes);
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

} // namespace audiocore
