#pragma once
// Dynamic Processor: compressor, expander and gate in one (see
// GainComputer), with attack and release times.

#include "effects/GainComputer.h"

#include <cstddef>

namespace audiocore {

class DynamicProcessor
{
public:
    struct Settings
    {
        DynamicsCurve curve;
        double attackMs = 10.0;
        double releaseMs = 100.0;
    };

    // Values outside their ranges are clamped.
    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset() { m_gain.Reset(); }
    void Process(float* samples, std::size_t frames);

private:
    void Apply();

    Settings m_settings;
    GainComputer m_gain;
    int m_rate = 44100;
    int m_channels = 0;
};

} // namespace audiocore
