#pragma once
// Multiband Compressor: the signal is split into three or four bands by
// fourth-order Linkwitz-Riley crossovers, each band is compressed on its own
// and the bands are added again. Each band below a crossover also passes
// that crossover's all-pass, so that with no compression the bands add up
// to the input with a flat magnitude.

#include "effects/Biquad.h"
#include "effects/GainComputer.h"

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class MultibandCompressor
{
public:
    static constexpr int kMaxBands = 4;

    struct Band
    {
        double thresholdDb = -20.0;
        double ratio = 2.0;
        double gainDb = 0.0;
    };

    struct Settings
    {
        int bands = 4; // 3 or 4
        std::array<double, kMaxBands - 1> crossovers = {200.0, 2000.0, 8000.0}; // Hz
        std::array<Band, kMaxBands> band;
        double attackMs = 10.0;
        double releaseMs = 150.0;
    };

    // Values outside their ranges are clamped; the crossovers are kept in
    // rising order at least a third of an octave apart.
    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    void Process(float* samples, std::size_t frames);

    // The magnitude of the bands' sum at a frequency, without compression.
    double SumMagnitude(double frequency) const;

private:
    void Prepare();

    struct Crossover
    {
        Biquad low[2], high[2];
    };

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    std::array<Crossover, kMaxBands - 1> m_crossovers;
    // Band k passes the all-passes of the crossovers above k + 1.
    std::array<std::vector<Biquad>, kMaxBands> m_bandAllPasses;
    std::array<GainComputer, kMaxBands> m_gain;
    std::vector<double> m_bands; // bands x channels of the current frame
};

} // namespace audiocore
