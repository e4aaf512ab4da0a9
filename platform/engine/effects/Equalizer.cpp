#include "effects/Equalizer.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

#define EQ_BAND(n, shape, frequency, q)                                          \
    {"Band " #n " shape", 0.0f, 5.0f, shape, "Off|Low shelf|Peak|High shelf|Low-pass|High-pass", 1.0f},                         \
    {"Band " #n " frequency", 20.0f, 20000.0f, frequency, "Hz", 1.0f},          \
    {"Band " #n " gain", -24.0f, 24.0f, 0.0f, "dB", 0.1f},                      \
    {"Band " #n " Q", 0.1f, 10.0f, q, "", 0.01f}

const ParameterInfo kEqualizerParameters[] = {
    EQ_BAND(1, 1.0f, 80.0f, 0.71f),
    EQ_BAND(2, 2.0f, 250.0f, 1.0f),
    EQ_BAND(3, 2.0f, 1000.0f, 1.0f),
    EQ_BAND(4, 2.0f, 3000.0f, 1.0f),
    EQ_BAND(5, 2.0f, 6000.0f, 1.0f),
    EQ_BAND(6, 3.0f, 12000.0f, 0.71f),
    {"Output gain", -24.0f, 24.0f, 0.0f, "dB", 0.1f},
};
#undef EQ_BAND

// Presets give the six bands' gains over the default shapes and frequencies.
std::vector<float> WithGains(std::array<float, Equalizer::kBands> gains, float output = 0.0f)
{
    std::vector<float> values;
    for (int b = 0; b < Equalizer::kBands; ++b)
        for (int p = 0; p < 4; ++p)
            values.push_back(p == Equalizer::BandGain ? gains[std::size_t(b)] : kEqualizerParameters[4 * b + p].initial);
    values.push_back(output);
    return values;
}

const FactoryPreset kEqualizerPresets[] = {
    {"Flat", WithGains({0, 0, 0, 0, 0, 0})},
    {"Bass boost", WithGains({6, 2, 0, 0, 0, 0}, -3.0f)},
    {"Treble boost", WithGains({0, 0, 0, 1, 3, 6}, -3.0f)},
    {"Loudness", WithGains({6, 1, 0, 0, 2, 5}, -3.0f)},
    {"Presence", WithGains({0, 0, 0, 4, 2, 0}, -2.0f)},
    {"Remove mud", WithGains({0, -5, 0, 0, 0, 0})},
    {"Telephone", WithGains({-24, -6, 3, 3, -12, -24})},
};

} // namespace

Equalizer::Equalizer() : Effect(kEqualizerParameters, kEqualizerPresets) {}

std::span<const ParameterInfo> Equalizer::ParameterTable()
{
    return kEqualizerParameters;
}

bool Equalizer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    for (Biquad& f : m_filters)
        f.SetChannels(channels);
    ParametersChanged();
    Reset();
    return true;
}

void Equalizer::ParametersChanged()
{
    for (int b = 0; b < kBands; ++b) {
        const auto shape = Shape(std::lround(Parameter(BandParameterIndex(b, BandShape))));
        const double frequency = Parameter(BandParameterIndex(b, BandFrequency));
        const double gain = Parameter(BandParameterIndex(b, BandGain));
        const double q = Parameter(BandParameterIndex(b, BandQ));
        BiquadCoefficients c;
        switch (shape) {
        case LowShelf: c = BiquadCoefficients::LowShelf(frequency, q, gain, m_rate); break;
        case Peak: c = BiquadCoefficients::Peak(frequency, q, gain, m_rate); break;
        case HighShelf: c = BiquadCoefficients::HighShelf(frequency, q, gain, m_rate); break;
        case LowPass: c = BiquadCoefficients::LowPass(frequency, q, m_rate); break;
        case HighPass: c = BiquadCoefficients::HighPass(frequency, q, m_rate); break;
        case Off: break;
        }
        // Bands above what the rate can hold are left out rather than folded;
        // bands without gain are left out because they change nothing.
        const bool audible = frequency < 0.49 * m_rate;
        const bool flat = shape == Off || (gain == 0.0 && shape != LowPass && shape != HighPass);
        m_active[std::size_t(b)] = audible && !flat;
        m_filters[std::size_t(b)].SetCoefficients(m_active[std::size_t(b)] ? c : BiquadCoefficients{});
    }
    m_output = float(DbToGain(Parameter(Output)));
}

void Equalizer::Reset()
{
    for (Biquad& f : m_filters)
        f.Reset();
}

void Equalizer::Process(float* samples, std::size_t frames)
{
    for (std::size_t b = 0; b < m_filters.size(); ++b)
        if (m_active[b])
            m_filters[b].Process(samples, frames, m_channels);
    if (m_output != 1.0f)
        for (std::size_t i = 0; i < frames * std::size_t(m_channels); ++i)
            samples[i] *= m_output;
}

double Equalizer::ResponseDb(double frequency) const
{
    double db = Parameter(Output);
    for (std::size_t b = 0; b < m_filters.size(); ++b)
        if (m_active[b])
            db += GainToDb(std::abs(m_filters[b].Coefficients().Response(frequency, m_rate)));
    return db;
}

} // namespace audiocore
