#include "Quantizer.h"

#include "CoreError.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void CheckResolution(int bits, int dither)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        ThrowInvalid("unsupported resolution");
    if (dither < 0 || dither > 2)
        ThrowInvalid("unknown dither mode");
}

Quantizer::Quantizer(int bits, int dither, int channels, uint32_t seed)
    : m_bits(bits), m_dither(static_cast<Dither>(dither)), m_channels(channels),
      m_error(static_cast<size_t>(channels), 0.0f), m_random(seed != 0 ? seed : 1u)   // xorshift never leaves 0
{
    CheckResolution(bits, dither);
}

namespace {

// Two uniform values in [0, 1) from a xorshift generator; their difference
// is triangular in (-1, 1) LSB. The state is the caller's local, so that it
// stays in a register.
inline float Triangular(uint32_t& random)
{
    auto next = [&random] {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return static_cast<float>(random >> 8) * (1.0f / 16777216.0f);
    };
    float a = next();
    return a - next();
}

// Rounds to the nearest integer (ties to even) by adding and taking away
// 2^23 with the value's sign, where a float's step is 1: exact below 2^23,
// and anything beyond stays beyond 2^23 - 1, where the levels are clamped.
// Much faster than nearbyint, which some C libraries implement by switching
// the floating-point environment for every call, and it keeps the error
// feedback's chain from sample to sample short.
inline float RoundToInteger(float value)
{
    const float shift = std::copysign(8388608.0f, value);
    return (value + shift) - shift;
}

} // namespace

void Quantizer::RoundPlain(float* samples, int64_t count) const
{
    // Clamped first, the levels stay far below 2^22, where adding and
    // taking away 1.5 x 2^23 rounds a float to the nearest integer.
    constexpr float kShift = 12582912.0f;
    const float scale = std::ldexp(1.0f, m_bits - 1);
    const float step = 1.0f / scale;
    const float lowest = -scale;
    const float highest = scale - 1.0f;
    for (int64_t i = 0; i < count; ++i) {
        float level = samples[i] * scale;
        level = level != level ? 0.0f : level;   // NaN
        level = level < lowest ? lowest : level > highest ? highest : level;
        samples[i] = ((level + kShift) - kShift) * step;
    }
}

void Quantizer::Process(float* samples, int64_t frames)
{
    if (m_bits == 32)
        return;
    if (m_dither == Dither::None && m_bits <= 16) {
        RoundPlain(samples, frames * m_channels);
        return;
    }
    // The feedback of each channel waits for its previous sample: the
    // channels of a frame are worked on side by side so that their chains
    // overlap, with the errors in registers, which the samples cannot
    // overlap.
    constexpr int kGroup = 4;
    for (int first = 0; first < m_channels; first += kGroup) {
        switch (std::min(kGroup, m_channels - first)) {
        case 1: ShapeGroup<1>(samples, frames, first); break;
        case 2: ShapeGroup<2>(samples, frames, first); break;
        case 3: ShapeGroup<3>(samples, frames, first); break;
        default: ShapeGroup<4>(samples, frames, first); break;
        }
    }
}

template <int Count>
void Quantizer::ShapeGroup(float* samples, int64_t frames, int first)
{
    const float scale = std::ldexp(1.0f, m_bits - 1);
    const float step = 1.0f / scale;   // a power of two: exact
    const float lowest = -scale;
    const float highest = scale - 1.0f;
    const bool shaping = m_dither != Dither::None;
    const bool dither = m_dither == Dither::NoiseShapingAndDither;
    float errors[Count];
    std::copy_n(m_error.begin() + first, Count, errors);
    uint32_t random = m_random;
    for (int64_t f = 0; f < frames; ++f) {
        float* frame = samples + f * m_channels + first;
        for (int c = 0; c < Count; ++c) {
            float target = frame[c] * scale;
            if (target != target)   // NaN
                target = 0.0f;
            if (shaping)
                target -= errors[c];
            const float offset = dither ? Triangular(random) : 0.0f;
            const float level = std::clamp(RoundToInteger(target + offset), lowest, highest);
            // A clipped sample must not wind the feedback up.
            errors[c] = std::clamp(level - target, -1.0f, 1.0f);
            frame[c] = level * step;
        }
    }
    m_random = random;
    std::copy_n(errors, Count, m_error.begin() + first);
}

} // namespace audiocore
