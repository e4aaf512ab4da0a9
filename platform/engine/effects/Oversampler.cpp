#include "effects/Oversampler.h"

#include "effects/SimdMath.h"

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

// Drops the block from a buffer and keeps the last `keep` samples as the
// history of the next block.
void KeepHistory(std::vector<float>& buffer, std::size_t n, std::size_t keep)
{
    std::copy(buffer.begin() + std::ptrdiff_t(n), buffer.begin() + std::ptrdiff_t(n + keep), buffer.begin());
}

// out[2i] = even[i], out[2i + 1] = odd[i].
void Interleave(const float* even, const float* odd, std::size_t n, float* out)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Vector4 a = Load4(even + i), b = Load4(odd + i);
        Store4(out + 2 * i, _mm_unpacklo_ps(a, b));
        Store4(out + 2 * i + 4, _mm_unpackhi_ps(a, b));
    }
    for (; i < n; ++i) {
        out[2 * i] = even[i];
        out[2 * i + 1] = odd[i];
    }
}

void Deinterleave(const float* in, std::size_t n, float* even, float* odd)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Vector4 a = Load4(in + 2 * i), b = Load4(in + 2 * i + 4);
        Store4(even + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        Store4(odd + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    for (; i < n; ++i) {
        even[i] = in[2 * i];
        odd[i] = in[2 * i + 1];
    }
}

} // namespace

HalfBand::HalfBand(int halfOrder, double beta) : m_halfOrder(halfOrder)
{
    // Tap i of 4M + 1 (centre c = 2M): half of a sinc that crosses zero at
    // every even distance from the centre, under a Kaiser window. Only the
    // odd taps are kept; the filter is symmetric, so their order also serves
    // histories kept oldest first.
    const int centre = 2 * halfOrder;
    for (std::size_t k = 0; k < OddTaps(); ++k) {
        const double t = double(2 * int(k) + 1 - centre);
        const double sinc = std::sin(std::numbers::pi * t / 2.0) / (std::numbers::pi * t);
        const double r = t / centre;
        const double tap = sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(beta);
        m_odd.push_back(float(tap));
        m_doubledOdd.push_back(float(2.0 * tap));
    }
}

void HalfBand::SetChannels(int channels, std::size_t maxBlock)
{
    const std::size_t taps = OddTaps(), half = std::size_t(m_halfOrder);
    const History empty{std::vector<float>(taps - 1 + maxBlock, 0.0f), std::vector<float>(half + maxBlock, 0.0f),
                        std::vector<float>(taps + maxBlock, 0.0f)};
    m_histories.assign(std::size_t(channels), empty);
}

void HalfBand::Reset()
{
    for (History& h : m_histories)
        for (auto* buffer : {&h.up, &h.downEven, &h.downOdd})
            std::fill(buffer->begin(), buffer->end(), 0.0f);
}

// With the input x[i] at up[2M - 1 + i]: even[i] = x[i - M] (the centre tap,
// 1/2, times the gain of 2); odd[i] = 2 * the odd taps over x[i - 2M + 1 ..
// i], which start at up[i].
void HalfBand::Up(int channel, const float* in, std::size_t n, float* even, float* odd)
{
    std::vector<float>& up = m_histories[std::size_t(channel)].up;
    const std::size_t taps = OddTaps(), half = std::size_t(m_halfOrder);
    std::copy(in, in + n, up.begin() + std::ptrdiff_t(taps - 1));
    ConvolveSymmetric(up.data(), m_doubledOdd.data(), taps, n, odd);
    std::copy(up.begin() + std::ptrdiff_t(half - 1), up.begin() + std::ptrdiff_t(half - 1 + n), even);
    KeepHistory(up, n, taps - 1);
}

// out[i] = v[2i - 2M] / 2 + the odd taps over the odd samples v[2i - 4M + 1
// .. 2i - 1]: the newest odd sample, v[2i + 1], counts only for the next
// output. With even sample i at downEven[M + i] and odd sample i at
// downOdd[2M + i], those are downEven[i] and the run from downOdd[i].
void HalfBand::Down(int channel, std::size_t n, float* out)
{
    History& h = m_histories[std::size_t(channel)];
    const std::size_t taps = OddTaps(), half = std::size_t(m_halfOrder);
    ConvolveSymmetric(h.downOdd.data(), m_odd.data(), taps, n, out);
    for (std::size_t i = 0; i < n; ++i)
        out[i] += 0.5f * h.downEven[i];
    KeepHistory(h.downEven, n, half);
    KeepHistory(h.downOdd, n, taps);
}

Oversampler::Oversampler() : m_first(kFirstHalfOrder, 9.0), m_second(kSecondHalfOrder, 9.0) {}

void Oversampler::SetChannels(int channels)
{
    m_first.SetChannels(channels, kMaxBlock);
    m_second.SetChannels(channels, 2 * kMaxBlock);
    m_even.assign(kMaxBlock, 0.0f);
    m_odd.assign(kMaxBlock, 0.0f);
    m_twice.assign(2 * kMaxBlock, 0.0f);
}

void Oversampler::Reset()
{
    m_first.Reset();
    m_second.Reset();
}

Oversampler::Phases Oversampler::Up(int channel, const float* in, std::size_t n)
{
    m_first.Up(channel, in, n, m_even.data(), m_odd.data());
    Interleave(m_even.data(), m_odd.data(), n, m_twice.data());
    Phases phases{m_second.EvenInput(channel), m_second.OddInput(channel), 2 * n};
    m_second.Up(channel, m_twice.data(), 2 * n, phases.even, phases.odd);
    return phases;
}

void Oversampler::Down(int channel, std::size_t n, float* out)
{
    m_second.Down(channel, 2 * n, m_twice.data());
    Deinterleave(m_twice.data(), n, m_first.EvenInput(channel), m_first.OddInput(channel));
    m_first.Down(channel, n, out);
}

} // namespace audiocore
