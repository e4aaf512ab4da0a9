#include "effects/MultibandCompressor.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {


const ParameterInfo kMultibandCompressorParameters[] = {
    {"Bands", 3.0f, 4.0f, 4.0f, "3 bands|4 bands", 1.0f},
    {"Crossover 1", 40.0f, 1000.0f, 200.0f, "Hz", 5.0f},
    {"Crossover 2", 400.0f, 6000.0f, 2000.0f, "Hz", 10.0f},
    {"Crossover 3", 2000.0f, 16000.0f, 8000.0f, "Hz", 50.0f},
    {"Low threshold", -60.0f, 0.0f, -20.0f, "dB", 0.5f},
    {"Low ratio", 1.0f, 20.0f, 2.0f, ":1", 0.1f},
    {"Low gain", -24.0f, 24.0f, 0.0f, "dB", 0.5f},
    {"Low mid threshold", -60.0f, 0.0f, -20.0f, "dB", 0.5f},
    {"Low mid ratio", 1.0f, 20.0f, 2.0f, ":1", 0.1f},
    {"Low mid gain", -24.0f, 24.0f, 0.0f, "dB", 0.5f},
    {"High mid threshold", -60.0f, 0.0f, -20.0f, "dB", 0.5f},
    {"High mid ratio", 1.0f, 20.0f, 2.0f, ":1", 0.1f},
    {"High mid gain", -24.0f, 24.0f, 0.0f, "dB", 0.5f},
    {"High threshold", -60.0f, 0.0f, -20.0f, "dB", 0.5f},
    {"High ratio", 1.0f, 20.0f, 2.0f, ":1", 0.1f},
    {"High gain", -24.0f, 24.0f, 0.0f, "dB", 0.5f},
    {"Attack", 0.1f, 500.0f, 10.0f, "ms"},
    {"Release", 1.0f, 5000.0f, 150.0f, "ms"},
};

const FactoryPreset kMultibandCompressorPresets[] = {
    {"Gentle", {4.0f, 200.0f, 2000.0f, 8000.0f, -24.0f, 2.0f, 2.0f, -24.0f, 2.0f, 2.0f, -24.0f, 2.0f, 2.0f,
                -24.0f, 2.0f, 2.0f, 20.0f, 200.0f}},
    {"Broadcast", {4.0f, 150.0f, 1500.0f, 6000.0f, -30.0f, 4.0f, 6.0f, -28.0f, 3.0f, 5.0f, -28.0f, 3.0f, 5.0f,
                   -30.0f, 4.0f, 6.0f, 5.0f, 100.0f}},
    {"Tame the bass", {3.0f, 150.0f, 3000.0f, 8000.0f, -30.0f, 6.0f, 0.0f, -20.0f, 1.0f, 0.0f, -20.0f, 1.0f, 0.0f,
                       -20.0f, 1.0f, 0.0f, 10.0f, 150.0f}},
};

constexpr double kCrossoverQ = 0.70710678118654752;
constexpr double kKneeDb = 6.0;

} // namespace

MultibandCompressor::MultibandCompressor() : Effect(kMultibandCompressorParameters, kMultibandCompressorPresets) {}

std::span<const ParameterInfo> MultibandCompressor::ParameterTable()
{
    return kMultibandCompressorParameters;
}

bool MultibandCompressor::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    ParametersChanged();
    Reset();
    return true;
}

void MultibandCompressor::ParametersChanged()
{
    if (m_channels == 0)
        return;
    // Settings change while a preview plays: the filters keep their state
    // unless the bands themselves change.
    const int bands = Parameter(Bands) < 3.5f ? 3 : 4;
    const bool restart = bands != m_bands || m_bandSamples.size() != std::size_t(bands) * std::size_t(m_channels);
    m_bands = bands;
    const int splits = m_bands - 1;
    // Each crossover at least a third of an octave above the one below it,
    // and all of them below Nyquist.
    double crossovers[kMaxBands - 1];
    double lowest = 20.0;
    for (int k = 0; k < splits; ++k) {
        crossovers[k] = std::min(std::max(double(Parameter(std::size_t(Crossover1 + k))), lowest), m_rate * 0.45);
        lowest = crossovers[k] * 1.26;
    }
    for (int k = 0; k < splits; ++k) {
        const double f = crossovers[k];
        for (Biquad& b : m_crossovers[std::size_t(k)].low) {
            b.SetCoefficients(BiquadCoefficients::LowPass(f, kCrossoverQ, m_rate));
            b.SetChannels(m_channels);
        }
        for (Biquad& b : m_crossovers[std::size_t(k)].high) {
            b.SetCoefficients(BiquadCoefficients::HighPass(f, kCrossoverQ, m_rate));
            b.SetChannels(m_channels);
        }
    }
    for (int band = 0; band < m_bands; ++band) {
        auto& passes = m_bandAllPasses[std::size_t(band)];
        passes.resize(std::size_t(std::max(0, splits - band - 1)));
        for (int k = band + 1; k < splits; ++k) {
            Biquad& pass = passes[std::size_t(k - band - 1)];
            pass.SetCoefficients(BiquadCoefficients::AllPass(crossovers[k], kCrossoverQ, m_rate));
            pass.SetChannels(m_channels);
        }
        DynamicsCurve curve;
        curve.thresholdDb = Parameter(BandParameterIndex(band, BandThreshold));
        curve.ratio = Parameter(BandParameterIndex(band, BandRatio));
        curve.kneeDb = kKneeDb;
        curve.makeUpDb = Parameter(BandParameterIndex(band, BandGain));
        m_gain[std::size_t(band)].SetCurve(curve);
        m_gain[std::size_t(band)].SetTimes(Parameter(Attack), Parameter(Release), m_rate);
    }
    if (restart) {
        m_bandSamples.assign(std::size_t(m_bands) * std::size_t(m_channels), 0.0);
        Reset();
    }
}

void MultibandCompressor::Reset()
{
    for (auto& x : m_crossovers) {
        for (Biquad& b : x.low)
            b.Reset();
        for (Biquad& b : x.high)
            b.Reset();
    }
    for (auto& passes : m_bandAllPasses)
        for (Biquad& b : passes)
            b.Reset();
    for (GainComputer& g : m_gain)
        g.Reset();
}

void MultibandCompressor::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const int bands = m_bands;
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            double rest = f[c];
            for (int k = 0; k < bands - 1; ++k) {
                Crossover& x = m_crossovers[std::size_t(k)];
                double low = rest, high = rest;
                for (Biquad& b : x.low)
                    low = b.Run(low, int(c));
                for (Biquad& b : x.high)
                    high = b.Run(high, int(c));
                for (Biquad& b : m_bandAllPasses[std::size_t(k)])
                    low = b.Run(low, int(c));
                m_bandSamples[std::size_t(k) * channels + c] = low;
                rest = high;
            }
            m_bandSamples[std::size_t(bands - 1) * channels + c] = rest;
        }
        for (std::size_t c = 0; c < channels; ++c)
            f[c] = 0.0f;
        for (int band = 0; band < bands; ++band) {
            const double* b = &m_bandSamples[std::size_t(band) * channels];
            double peak = 0.0;
            for (std::size_t c = 0; c < channels; ++c)
                peak = std::max(peak, std::abs(b[c]));
            const double gain = m_gain[std::size_t(band)].Next(peak);
            for (std::size_t c = 0; c < channels; ++c)
                f[c] += float(b[c] * gain);
        }
    }
}

double MultibandCompressor::SumMagnitude(double frequency) const
{
    std::complex<double> sum = 0.0;
    std::complex<double> rest = 1.0;
    const int bands = m_bands;
    for (int k = 0; k < bands - 1; ++k) {
        const Crossover& x = m_crossovers[std::size_t(k)];
        std::complex<double> low = rest, high = rest;
        for (const Biquad& b : x.low)
            low *= b.Coefficients().Response(frequency, m_rate);
        for (const Biquad& b : x.high)
            high *= b.Coefficients().Response(frequency, m_rate);
        for (const Biquad& b : m_bandAllPasses[std::size_t(k)])
            low *= b.Coefficients().Response(frequency, m_rate);
        sum += low;
        rest = high;
    }
    return std::abs(sum + rest);
}

} // namespace audiocore
