#pragma once
// Harmonizer: up to three pitch-shifted voices (see PitchShifter), each at its
// own interval and level, mixed with the dry signal, which is delayed by the
// same amount so that the voices stay with it.

#include "effects/PitchShifter.h"

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class Harmonizer
{
public:
    static constexpr int kVoices = 3;

    struct Voice
    {
        double semitones = 0.0; // -24 .. 24
        double level = 0.0;     // 0 .. 1; 0 leaves the voice out
    };

    struct Settings
    {
        std::array<Voice, kVoices> voice = {{{4.0, 0.5}, {7.0, 0.5}, {12.0, 0.0}}};
        double dry = 1.0;
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    std::size_t Latency() const { return m_latency; }
    void Process(float* samples, std::size_t frames);

private:
    void Prepare();

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    std::array<PitchShifter, kVoices> m_shifters;
    std::size_t m_latency = 0;
    std::vector<float> m_dryDelay; // interleaved, the common delay long
    std::size_t m_dryPos = 0;
    std::vector<float> m_voice, m_mix;
};

} // namespace audiocore
