#include "effects/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

constexpr int kUpTaps = (Oversampler::kTaps + Oversampler::kFactor - 1) / Oversampler::kFactor;

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

} // namespace

Oversampler::Oversampler()
{
    // Low-pass at 0.45 of the original rate, Kaiser window (about 90 dB).
    const double cutoff = 0.45 / kFactor;
    const double beta = 9.0;
    const double middle = (kTaps - 1) / 2.0;
    m_filter.resize(kTaps);
    for (int n = 0; n < kTaps; ++n) {
        const double t = n - middle;
        const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin(2.0 * std::numbers::pi * cutoff * t) / (std::numbers::pi * t);
        const double r = t / middle;
        m_filter[std::size_t(n)] = float(sinc * BesselI0(beta * std::sqrt(1.0 - r * r)) / BesselI0(beta));
    }
}

void Oversampler::SetChannels(int channels)
{
    m_upHistory.assign(std::size_t(channels), std::vector<float>(kUpTaps, 0.0f));
    m_downHistory.assign(std::size_t(channels), std::vector<float>(2 * kTaps, 0.0f));
    m_downPos.assign(std::size_t(channels), 0);
}

void Oversampler::Reset()
{
    for (auto& h : m_upHistory)
        std::fill(h.begin(), h.end(), 0.0f);
    for (auto& h : m_downHistory)
        std::fill(h.begin(), h.end(), 0.0f);
    std::fill(m_downPos.begin(), m_downPos.end(), 0);
}

void Oversampler::Up(float x, int channel, float out[kFactor])
{
    auto& h = m_upHistory[std::size_t(channel)];
    std::copy(h.begin() + 1, h.end(), h.begin());
    h.back() = x;
    // High-rate sample 4n + p sees the inputs at 4(n - k), weighted by tap 4k + p.
    for (int p = 0; p < kFactor; ++p) {
        float y = 0.0f;
        for (int k = 0; k < kUpTaps; ++k) {
            const int tap = kFactor * k + p;
            if (tap < kTaps)
                y += m_filter[std::size_t(tap)] * h[std::size_t(kUpTaps - 1 - k)];
        }
        out[p] = y * kFactor;
    }
}

float Oversampler::Down(const float in[kFactor], int channel)
{
    // The history is kept twice over, so that the newest kTaps samples always
    // lie in one contiguous run. The output is taken at the first of the four
    // samples, which keeps the delay a whole number of original samples.
    auto& h = m_downHistory[std::size_t(channel)];
    std::size_t& pos = m_downPos[std::size_t(channel)];
    float y = 0.0f;
    for (int p = 0; p < kFactor; ++p) {
        h[pos] = h[pos + kTaps] = in[p];
        pos = (pos + 1) % kTaps;
        if (p == 0) {
            const float* oldestFirst = &h[pos];
            for (int n = 0; n < kTaps; ++n)
                y += m_filter[std::size_t(n)] * oldestFirst[kTaps - 1 - n];
        }
    }
    return y;
}

} // namespace audiocore
