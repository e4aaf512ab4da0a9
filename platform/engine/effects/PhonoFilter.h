#pragma once
// Phono Filter: the RIAA playback de-emphasis (time constants 3180 us,
// 318 us and 75 us) for records transferred without a phono preamplifier,
// 0 dB at 1 kHz. A third-order filter fitted to the analogue curve: within
// a few hundredths of a decibel from 20 Hz to 20 kHz at the usual rates.

#include "effects/Effect.h"

#include <array>
#include <vector>

namespace audiocore {

class PhonoFilter final : public Effect
{
public:
    enum ParameterIndex { Gain };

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
};

} // namespace audiocore
