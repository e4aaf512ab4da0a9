#pragma once
// Echo: the signal comes back after a delay, each repeat weaker by the
// feedback and, with a high-cut in the loop, duller than the last.

#include "effects/Biquad.h"
#include "effects/DelayLine.h"

#include <cstddef>
#include <vector>

namespace audiocore {

class Echo
{
public:
    struct Settings
    {
        double delayMs = 300.0;
        double feedback = 0.4;   // 0 .. 0.95
        double mix = 0.35;       // wet share of the output
        double highCutHz = 20000.0; // at or above 20 kHz the loop is not filtered
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    // Until the repeats have died away below -80 dB (at most a minute).
    std::size_t TailFrames() const;
    void Process(float* samples, std::size_t frames);

private:
    void Prepare();

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    std::size_t m_delay = 1;
    bool m_filtered = false;
    Biquad m_highCut;
    std::vector<DelayLine> m_lines;
};

} // namespace audiocore
