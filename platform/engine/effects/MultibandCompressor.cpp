#include "effects/MultibandCompressor.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

constexpr double kButterworthQ = 0.70710678118654752;
constexpr double kKneeDb = 6.0;

} // namespace

void MultibandCompressor::SetSettings(const Settings& s)
{
    m_settings.bands = s.bands <= 3 ? 3 : 4;
    double lowest = 20.0;
    for (std::size_t k = 0; k < m_settings.crossovers.size(); ++k) {
        m_settings.crossovers[k] = ClampSetting(s.crossovers[k], lowest, 20000.0, lowest);
        lowest = std::min(m_settings.crossovers[k] * 1.26, 20000.0);
    }
    for (std::size_t b = 0; b < m_settings.band.size(); ++b) {
        m_settings.band[b].thresholdDb = ClampSetting(s.band[b].thresholdDb, -60.0, 0.0, -20.0);
        m_settings.band[b].ratio = ClampSetting(s.band[b].ratio, 1.0, 20.0, 2.0);
        m_settings.band[b].gainDb = ClampSetting(s.band[b].gainDb, -24.0, 24.0, 0.0);
    }
    m_settings.attackMs = ClampSetting(s.attackMs, 0.1, 500.0, 10.0);
    m_settings.releaseMs = ClampSetting(s.releaseMs, 1.0, 5000.0, 150.0);
    if (m_channels > 0)
        Prepare();
}

bool MultibandCompressor::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void MultibandCompressor::Prepare()
{
    const int splits = m_settings.bands - 1;
    for (int k = 0; k < splits; ++k) {
        // Crossovers above the usable band would fold; keep them under Nyquist.
        const double f = std::min(m_settings.crossovers[std::size_t(k)], m_rate * 0.45);
        for (Biquad& b : m_crossovers[std::size_t(k)].low) {
            b.SetCoefficients(BiquadCoefficients::LowPass(f, kButterworthQ, m_rate));
            b.SetChannels(m_channels);
        }
        for (Biquad& b : m_crossovers[std::size_t(k)].high) {
            b.SetCoefficients(BiquadCoefficients::HighPass(f, kButterworthQ, m_rate));
            b.SetChannels(m_channels);
        }
    }
    for (int band = 0; band < m_settings.bands; ++band) {
        auto& passes = m_bandAllPasses[std::size_t(band)];
        passes.clear();
        for (int k = band + 1; k < splits; ++k) {
            const double f = std::min(m_settings.crossovers[std::size_t(k)], m_rate * 0.45);
            passes.emplace_back().SetCoefficients(BiquadCoefficients::AllPass(f, kButterworthQ, m_rate));
            passes.back().SetChannels(m_channels);
        }
        DynamicsCurve curve;
        curve.thresholdDb = m_settings.band[std::size_t(band)].thresholdDb;
        curve.ratio = m_settings.band[std::size_t(band)].ratio;
        curve.kneeDb = kKneeDb;
        curve.makeUpDb = m_settings.band[std::size_t(band)].gainDb;
        m_gain[std::size_t(band)].SetCurve(curve);
        m_gain[std::size_t(band)].SetTimes(m_settings.attackMs, m_settings.releaseMs, m_rate);
    }
    m_bands.assign(std::size_t(m_settings.bands) * std::size_t(m_channels), 0.0);
    Reset();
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
    const int bands = m_settings.bands;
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
                m_bands[std::size_t(k) * channels + c] = low;
                rest = high;
            }
            m_bands[std::size_t(bands - 1) * channels + c] = rest;
        }
        for (std::size_t c = 0; c < channels; ++c)
            f[c] = 0.0f;
        for (int band = 0; band < bands; ++band) {
            const double* b = &m_bands[std::size_t(band) * channels];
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
    const int bands = m_settings.bands;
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
