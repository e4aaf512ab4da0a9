#pragma once
// Phono Filter: the RIAA playback de-emphasis (time constants 3180 us,
// 318 us and 75 us) for records transferred without a phono preamplifier,
// 0 dB at 1 kHz. A third-order filter fitted to the analogue curve: within
// a few hundredths of a decibel from 20 Hz to 20 kHz at the usual rates.
// The curve raises the lowest frequencies by up to 20 dB, a DC offset too;
// the optional rumble filter (off by default) is the 7950 us high-pass of
// the IEC amendment to the curve, 3 dB down at 20 Hz.

#include "effects/Effect.h"

#include <array>
#include <vector>

namespace audiocore {

class PhonoFilter final : public Effect
{
public:
    enum ParameterIndex { Gain, RumbleFilter };

    PhonoFilter();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "PhonoFilter"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;

    // The analogue RIAA playback response at a frequency, relative to 1 kHz.
    static double CurveDecibels(double frequency);
    // The response of the filter as designed for the current rate.
    double ResponseDecibels(double frequency) const;

private:
    struct Coefficients
    {
        std::array<double, 4> b;
        std::array<double, 3> a;   // a1..a3, a0 = 1
    };
    static Coefficients Design(int rate);

    Coefficients m_coefficients{};
    int m_rate = 0;
    int m_channels = 0;
    std::vector<std::array<double, 3>> m_state;   // per channel, transposed direct form II
    // The rumble filter: one-pole high-pass coefficients, and per channel
    // the last input and output.
    double m_rumbleGain = 1.0, m_rumblePole = 0.0;
    std::vector<std::array<double, 2>> m_rumbleState;
};

} // namespace audiocore
