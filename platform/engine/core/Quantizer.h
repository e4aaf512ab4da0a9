#pragma once
// Reduces float samples to a resolution, optionally with noise shaping
// (first-order error feedback) and triangular dither. The samples stay
// floats on the grid of the resolution.

#include <cstdint>
#include <vector>

namespace audiocore {

enum class Dither { None = 0, NoiseShaping = 1, NoiseShapingAndDither = 2 };

class Quantizer
{
public:
    // bits 32 leaves samples untouched; dither must be 0, 1 or 2. Quantisers
    // given different seeds dither with unrelated noise.
    Quantizer(int bits, int dither, int channels, uint32_t seed = 0x12345678u);

    void Process(float* samples, int64_t frames);

private:
    template <int Count>
    void ShapeGroup(float* samples, int64_t frames, int first);
    void RoundPlain(float* samples, int64_t count) const;

    int m_bits;
    Dither m_dither;
    int m_channels;
    std::vector<float> m_error;
    uint32_t m_random;
};

void CheckResolution(int bits, int dither);

} // namespace audiocore
