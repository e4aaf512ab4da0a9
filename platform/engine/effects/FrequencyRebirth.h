#pragma once
// High Frequency Rebirth: brings back the band above a cutoff that a lossy
// or worn source lost. The octave below the cutoff is rectified, which
// makes its harmonics in the octave above; they are kept above the cutoff
// and set to the level at which the spectrum's slope over the two octaves
// below would continue, times the amount.

#include "effects/Biquad.h"
#include "effects/Effect.h"

#include <vector>

namespace audiocore {

class FrequencyRebirth final : public Effect
{
public:
    enum ParameterIndex { Amount, Cutoff };

    FrequencyRebirth();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "FrequencyRebirth"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    struct Levels
    {
        double lower = 0.0, band = 0.0, made = 0.0;
    };
    void Design();

    int m_rate = 44100;
    int m_channels = 0;
    bool m_active = false;
    double m_smoothing = 0.0;
    // Filters in cascades of two sections: the octave below the cutoff,
    // the octave under that, and the band made above the cutoff.
    Biquad m_bandHigh[2], m_bandLow[2], m_lowerHigh[2], m_lowerLow[2], m_madeHigh[2], m_madeLow[2];
    std::vector<Levels> m_levels;
};

} // namespace audiocore
