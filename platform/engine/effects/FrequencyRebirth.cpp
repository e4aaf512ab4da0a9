#include "effects/FrequencyRebirth.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kFrequencyRebirthParameters[] = {
    {"Amount", 0.0f, 1.0f, 0.5f, "%"},
    {"Cutoff", 2000.0f, 20000.0f, 11000.0f, "Hz", 100.0f},
};

const FactoryPreset kFrequencyRebirthPresets[] = {
    {"Low bit rate MP3", {0.6f, 11000.0f}},
    {"Worn tape", {0.5f, 8000.0f}},
    {"Telephone", {0.4f, 3400.0f}},
};

constexpr double kButterworthQ[2] = {0.5412, 1.3066};   // fourth order as two sections
constexpr double kLevelTime = 0.05;                      // seconds the levels follow
constexpr double kMostGain = 8.0;

} // namespace

FrequencyRebirth::FrequencyRebirth() : Effect(kFrequencyRebirthParameters, kFrequencyRebirthPresets) {}

std::span<const ParameterInfo> FrequencyRebirth::ParameterTable()
{
    return kFrequencyRebirthParameters;
}

bool FrequencyRebirth::Configure(int rate, int channels)
{
    m_rate = rate;
    m_channels = channels;
    m_smoothing = std::exp(-1.0 / (kLevelTime * rate));
    for (Biquad* set : {m_bandHigh, m_bandLow, m_lowerHigh, m_lowerLow, m_madeHigh, m_madeLow})
        for (int i = 0; i < 2; ++i)
            set[i].SetChannels(channels);
    Design();
    Reset();
    return true;
}

void FrequencyRebirth::ParametersChanged()
{
    if (m_channels > 0)
        Design();
}

// Nothing to make when the octave above the cutoff lies beyond what the
// rate can carry.
void FrequencyRebirth::Design()
{
    const double cutoff = Parameter(Cutoff);
    const double top = 0.45 * m_rate;
    m_active = cutoff * 1.1 < top;
    if (!m_active)
        return;
    const double rate = m_rate;
    for (int i = 0; i < 2; ++i) {
        const double q = kButterworthQ[i];
        m_bandHigh[i].SetCoefficients(BiquadCoefficients::HighPass(cutoff / 2.0, q, rate));
        m_bandLow[i].SetCoefficients(BiquadCoefficients::LowPass(cutoff, q, rate));
        m_lowerHigh[i].SetCoefficients(BiquadCoefficients::HighPass(cutoff / 4.0, q, rate));
        m_lowerLow[i].SetCoefficients(BiquadCoefficients::LowPass(cutoff / 2.0, q, rate));
        m_madeHigh[i].SetCoefficients(BiquadCoefficients::HighPass(cutoff, q, rate));
        m_madeLow[i].SetCoefficients(BiquadCoefficients::LowPass(std::min(2.0 * cutoff, top), q, rate));
    }
}

void FrequencyRebirth::Reset()
{
    for (Biquad* set : {m_bandHigh, m_bandLow, m_lowerHigh, m_lowerLow, m_madeHigh, m_madeLow})
        for (int i = 0; i < 2; ++i)
            set[i].Reset();
    m_levels.assign(std::size_t(m_channels), {});
}

void FrequencyRebirth::Process(float* samples, std::size_t frames)
{
    const double amount = Parameter(Amount);
    if (!m_active || amount <= 0.0)
        return;
    const auto twice = [](Biquad* pair, double x, int c) { return pair[1].Run(pair[0].Run(x, c), c); };
    const double keep = m_smoothing, take = 1.0 - m_smoothing;
    for (int c = 0; c < m_channels; ++c) {
        Levels& levels = m_levels[std::size_t(c)];
        float* sample = samples + c;
        for (std::size_t i = 0; i < frames; ++i, sample += m_channels) {
            const double x = *sample;
            const double band = twice(m_bandLow, twice(m_bandHigh, x, c), c);
            const double lower = twice(m_lowerLow, twice(m_lowerHigh, x, c), c);
            const double made = twice(m_madeLow, twice(m_madeHigh, std::fabs(band), c), c);
            levels.band = keep * levels.band + take * band * band + 1e-30;
            levels.lower = keep * levels.lower + take * lower * lower + 1e-30;
            levels.made = keep * levels.made + take * made * made + 1e-30;
            // The slope from the octave under to the octave below the
            // cutoff, continued one octave up (never rising).
            const double slope = std::min(1.0, levels.band / levels.lower);
            const double gain = std::min(kMostGain, std::sqrt(levels.band * slope / levels.made));
            *sample = float(x + amount * gain * made);
        }
    }
}

} // namespace audiocore
