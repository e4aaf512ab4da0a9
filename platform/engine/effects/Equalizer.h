#pragma once
// Equalizer: six parametric bands in series, each a second-order section of
// a chosen shape (shelves, peak, low-pass, high-pass) with its frequency,
// gain and Q, and an output gain.

#include "effects/Biquad.h"
#include "effects/Effect.h"

#include <array>

namespace audiocore {

class Equalizer final : public Effect
{
public:
    static constexpr int kBands = 6;
    // Each band's shape, frequency, gain and Q, band by band, then the output gain.
    enum BandParameter { BandShape, BandFrequency, BandGain, BandQ };
    enum ParameterIndex { Output = 4 * kBands };
    enum Shape { Off, LowShelf, Peak, HighShelf, LowPass, HighPass };

    Equalizer();
    static std::span<const ParameterInfo> ParameterTable();
    static std::size_t BandParameterIndex(int band, BandParameter p) { return std::size_t(4 * band + p); }

    // The magnitude response in dB at a frequency, for the page's curve.
    double ResponseDb(double frequency) const;

    const char* StateKey() const override { return "Equalizer"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    std::array<Biquad, kBands> m_filters;
    std::array<bool, kBands> m_active = {};
    float m_output = 1.0f;
};

} // namespace audiocore
