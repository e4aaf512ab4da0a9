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

} // namespace

template <int kHalfOrder>
const float* HalfBand<kHalfOrder>::History::Push(float x, std::size_t length)
{
    samples[start] = samples[start + length] = x;
    if (++start == length)
        start = 0;
    return &samples[start];
}

template <int kHalfOrder>
HalfBand<kHalfOrder>::HalfBand(double beta)
{
    // Tap i of 4M + 1 (centre c = 2M): half of a sinc that crosses zero at
    // every even distance from the centre, under a Kaiser window. Only the
    // odd taps are kept; the filter is symmetric, so their order also serves
    // histories kept oldest first.
    const int centre = 2 * kHalfOrder;
    for (int k = 0; k < kOddTaps; ++k) {
        const double t = double(2 * k + 1 - centre);
        const double sinc = std::sin(std::numbers::pi * t / 2.0) / (std::numbers::pi * t);
        const double r = t / centre;
        m_odd.push_back(float(sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(beta)));
    }
}

template <int kHalfOrder>
void HalfBand<kHalfOrder>::SetChannels(int channels)
{
    m_up.assign(std::size_t(channels), {std::vector<float>(2 * kOddTaps, 0.0f), 0});
    m_downOdd.assign(std::size_t(channels), {std::vector<float>(2 * kOddTaps, 0.0f), 0});
    m_downEven.assign(std::size_t(channels), {std::vector<float>(2 * (kHalfOrder + 1), 0.0f), 0});
}

template <int kHalfOrder>
void HalfBand<kHalfOrder>::Reset()
{
    for (auto* histories : {&m_up, &m_downOdd, &m_downEven})
        for (History& h : *histories) {
            std::fill(h.samples.begin(), h.samples.end(), 0.0f);
            h.start = 0;
        }
}

// With the history x[n - 2M + 1 .. n] oldest first: y[2n] = x[n - M] (the
// centre tap, 1/2, times the gain of 2);
// y[2n + 1] = 2 * sum of the odd taps over x[n - 2M + 1 .. n].
template <int kHalfOrder>
void HalfBand<kHalfOrder>::Up(float x, int channel, float out[2])
{
    const float* oldestFirst = m_up[std::size_t(channel)].Push(x, kOddTaps);
    out[0] = oldestFirst[kHalfOrder - 1];
    float sum = 0.0f;
    for (int k = 0; k < kOddTaps; ++k)
        sum += m_odd[std::size_t(k)] * oldestFirst[k];
    out[1] = 2.0f * sum;
}

// z[n] = v[2n - 2M] / 2 + the odd taps over the odd samples v[2n - 4M + 1 ..
// 2n - 1]: the newest odd sample, v[2n + 1], counts only for the next output.
template <int kHalfOrder>
float HalfBand<kHalfOrder>::Down(const float in[2], int channel)
{
    History& odd = m_downOdd[std::size_t(channel)];
    const float centre = m_downEven[std::size_t(channel)].Push(in[0], kHalfOrder + 1)[0];
    const float* oldestFirst = &odd.samples[odd.start];
    float sum = 0.0f;
    for (int k = 0; k < kOddTaps; ++k)
        sum += m_odd[std::size_t(k)] * oldestFirst[k];
    const float y = 0.5f * centre + sum;
    odd.Push(in[1], kOddTaps);
    return y;
}

template class HalfBand<20>;
template class HalfBand<7>;

Oversampler::Oversampler() : m_first(9.0), m_second(9.0) {}

void Oversampler::SetChannels(int channels)
{
    m_first.SetChannels(channels);
    m_second.SetChannels(channels);
}

void Oversampler::Reset()
{
    m_first.Reset();
    m_second.Reset();
}

void Oversampler::Up(float x, int channel, float out[kFactor])
{
    float twice[2];
    m_first.Up(x, channel, twice);
    m_second.Up(twice[0], channel, out);
    m_second.Up(twice[1], channel, out + 2);
}

float Oversampler::Down(const float in[kFactor], int channel)
{
    const float twice[2] = {m_second.Down(in, channel), m_second.Down(in + 2, channel)};
    return m_first.Down(twice, channel);
}

} // namespace audiocore
