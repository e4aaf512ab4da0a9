#include "conversion/Quantizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quantizer::Quantizer(int resolution, DitherMode mode, int channels)
    : mode_(mode), channels_(channels), error_(std::size_t(channels), 0.0)
{
    if (resolution == 8 || resolution == 16 || resolution == 24)
        steps_ = std::ldexp(1.0, resolution - 1);
}

float Quantizer::nextDither()
{
    auto uniform = [this] {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        return double(random_) / 4294967296.0;
    };
    return float(uniform() - uniform());
}

void Quantizer::process(float* data, std::size_t frames)
{
    if (steps_ == 0.0)
        return;
    const double lowest = -steps_, highest = steps_ - 1.0;
    const bool shaping = mode_ != DitherMode::None;
    const bool dither = mode_ == DitherMode::NoiseShapingAndDither;
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            float& sample = data[f * std::size_t(channels_) + std::size_t(c)];
            double wanted = double(sample) * steps_ - (shaping ? error_[std::size_t(c)] : 0.0);
            double level = std::nearbyint(wanted + (dither ? double(nextDither()) : 0.0));
            level = std::clamp(level, lowest, highest);
            // A clipped sample would feed a huge error back; keep it bounded.
            error_[std::size_t(c)] = std::clamp(level - wanted, -1.0, 1.0);
            sample = float(level / steps_);
        }
    }
}

} // namespace engine
