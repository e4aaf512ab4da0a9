#pragma once
// Chorus: up to four voices, each the signal delayed by some twenty
// milliseconds with the delay slowly swept by a sine (read between samples
// with cubic interpolation), their sweeps spread evenly over the period and
// the channels' sweeps offset, mixed with the dry signal.

#include "effects/DelayLine.h"

#include <cstddef>
#include <vector>

namespace audiocore {

class Chorus
{
public:
    static constexpr int kMaxVoices = 4;

    struct Settings
    {
        int voices = 2;
        double delayMs = 20.0;
        double depthMs = 4.0;
        double rateHz = 0.8;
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
};

} // namespace audiocore
