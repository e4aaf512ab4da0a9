#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class DitherMode { None = 0, NoiseShaping = 1, NoiseShapingAndDither = 2 };

// Rounds float samples onto the grid of an integer resolution (8, 16 or 24
// bits) so that writing them at that resolution later changes nothing;
// 32 (IEEE float) passes samples through. Noise shaping feeds each
// channel's rounding error back (first order, pushing the error noise up
// in frequency); dithering adds triangular noise of one step before
// rounding, so quiet signals fade into noise instead of distortion.
class Quantizer {
public:
    Quantizer(int resolution, DitherMode mode, int channels);
    void process(float* interleaved, std::size_t frames);

private:
    float nextDither();

    double steps_ = 0.0;                // 2^(bits-1); 0 = no quantising
    DitherMode mode_;
    int channels_;
    std::vector<double> error_;         // last rounding error per channel
    std::uint32_t random_ = 0x12345678u;
};

} // namespace engine
