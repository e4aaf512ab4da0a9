#include "effects/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Eight running sums, so that the compiler can keep them in one vector.
float Dot(const float* a, const float* b, int n)
{
    float sums[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int j = 0; j < 8; ++j)
            sums[j] += a[i + j] * b[i + j];
    float total = 0.0f;
    for (; i < n; ++i)
        total += a[i] * b[i];
    for (float s : sums)
        total += s;
    return total;
}

} // namespace

const float* Oversampler::History::Push(float x, std::size_t length)
{
    samples[pos] = samples[pos + length] = x;
    pos = (pos + 1) % length;
    return &samples[pos];
}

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
    // High-rate sample 4n + p sees input n - k through tap 4k + p; with the
    // history oldest first, input n - k sits at index kPhaseTaps - 1 - k.
    for (int p = 0; p < kFactor; ++p)
        for (int k = 0; k < kPhaseTaps; ++k) {
            const int tap = kFactor * k + p;
            m_phases[std::size_t(p)][std::size_t(kPhaseTaps - 1 - k)] =
                tap < kTaps ? m_filter[std::size_t(tap)] * kFactor : 0.0f;
        }
}

void Oversampler::SetChannels(int channels)
{
    m_up.assign(std::size_t(channels), {std::vector<float>(2 * kPhaseTaps, 0.0f), 0});
    m_down.assign(std::size_t(channels), {std::vector<float>(2 * kTaps, 0.0f), 0});
}

void Oversampler::Reset()
{
    for (auto* histories : {&m_up, &m_down})
        for (History& h : *histories) {
            std::fill(h.samples.begin(), h.samples.end(), 0.0f);
            h.pos = 0;
        }
}

void Oversampler::Up(float x, int channel, float out[kFactor])
{
    const float* oldestFirst = m_up[std::size_t(channel)].Push(x, kPhaseTaps);
    for (int p = 0; p < kFactor; ++p)
        out[p] = Dot(m_phases[std::size_t(p)].data(), oldestFirst, kPhaseTaps);
}

float Oversampler::Down(const float in[kFactor], int channel)
{
    // The output is taken at the first of the four samples, which keeps the
    // delay a whole number of original samples; the filter is symmetric, so
    // it runs over the history oldest first.
    History& h = m_down[std::size_t(channel)];
    const float y = Dot(m_filter.data(), h.Push(in[0], kTaps), kTaps);
    for (int p = 1; p < kFactor; ++p)
        h.Push(in[p], kTaps);
    return y;
}

} // namespace audiocore
