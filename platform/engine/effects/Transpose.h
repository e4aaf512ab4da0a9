#pragma once
// Transpose: the pitch moves by semitones and cents while the duration stays
// (see PitchShifter).

#include "effects/PitchShifter.h"

#include <cstddef>

namespace audiocore {

class Transpose
{
public:
    struct Settings
    {
        double semitones = 0.0; // -24 .. 24
        double cents = 0.0;     // -100 .. 100
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset() { m_shifter.Reset(); }
    std::size_t Latency() const { return m_shifter.Latency(); }
    void Process(float* samples, std::size_t frames) { m_shifter.Process(samples, frames); }

private:
    Settings m_settings;
    PitchShifter m_shifter;
};

} // namespace audiocore
