#pragma once
// Flanger: the signal mixed with a copy of itself delayed by a few
// milliseconds, the delay swept by a sine (read between samples with cubic
// interpolation) and fed back for a sharper comb. The second channel's sweep
// runs a quarter period ahead.

#include "effects/DelayLine.h"

#include <cstddef>
#include <vector>

namespace audiocore {

class Flanger
{
public:
    struct Settings
    {
        double delayMs = 1.0;   // shortest delay
        double depthMs = 2.0;   // sweep width
        double rateHz = 0.25;
        double feedback = 0.5;  // -0.95 .. 0.95
        double mix = 0.5;
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    std::size_t TailFrames() const;
    void Process(float* samples, std::size_t frames);

private:
    void Prepare();

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    double m_phase = 0.0, m_step = 0.0;
    std::vector<DelayLine> m_lines;
    std::vector<float> m_last; // the last delayed sample per channel, fed back
};

} // namespace audiocore
