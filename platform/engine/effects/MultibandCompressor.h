#pragma once
// Multiband Compressor: the signal is split into three or four bands by
// fourth-order Linkwitz-Riley crossovers, each band is compressed on its own
// and the bands are added again. Each band below a crossover also passes
// that crossover's all-pass, so that with no compression the bands add up
// to the input with a flat magnitude.

#include "effects/Biquad.h"
#include "effects/Effect.h"
#include "effects/GainComputer.h"

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class MultibandCompressor final : public Effect
{
public:
    static constexpr int kMaxBands = 4;
    // Each band's threshold, ratio and gain follow the crossovers, band by band.
    enum ParameterIndex { Bands, Crossover1, Crossover2, Crossover3, FirstBand, Attack = FirstBand + 3 * kMaxBands, Release };
    enum BandParameter { BandThreshold, BandRatio, BandGain };

    MultibandCompressor();
    static std::span<const ParameterInfo> ParameterTable();
    static std::size_t BandParameterIndex(int band, BandParameter p) { return std::size_t(FirstBand + 3 * band + p); }

    const char* StateKey() const override { return "MultibandCompressor"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;

    // The magnitude of the bands' sum at a frequency, without compression.
    double SumMagnitude(double frequency) const;

protected:
    void ParametersChanged() override;

private:

    struct Crossover
    {
        Biquad low[2], high[2];
    };

    int m_bands = 0;
    int m_rate = 44100;
    int m_channels = 0;
    std::array<Crossover, kMaxBands - 1> m_crossovers;
    // Band k passes the all-passes of the crossovers above k + 1.
    std::array<std::vector<Biquad>, kMaxBands> m_bandAllPasses;
    std::array<GainComputer, kMaxBands> m_gain;
    std::vector<double> m_bandSamples; // bands x channels of the current frame
};

} // namespace audiocore
