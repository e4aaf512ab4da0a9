#pragma once
// Distortion: a guitar-amplifier style overdrive. The driven signal is shaped
// by a soft (hyperbolic tangent) or hard clipping curve at four times the
// sample rate (see Oversampler) so that it does not alias, then a tone
// low-pass and the output level follow, mixed with the dry signal.

#include "effects/Biquad.h"
#include "effects/Oversampler.h"

#include <cstddef>
#include <vector>

namespace audiocore {

class Distortion
{
public:
    enum class Curve { Soft, Hard };

    struct Settings
    {
        double driveDb = 20.0;
        Curve curve = Curve::Soft;
        double toneHz = 6000.0;
        double outputDb = -6.0;
        double mix = 1.0;
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    std::size_t Latency() const { return Oversampler::kLatency; }
    void Process(float* samples, std::size_t frames);

private:
    void Prepare();

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    Oversampler m_oversampler;
    Biquad m_tone;
    std::vector<std::vector<float>> m_dry; // per channel, delayed to match the shaped path
    std::size_t m_dryPos = 0;
};

} // namespace audiocore
