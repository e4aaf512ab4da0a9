#include "effects/TruePeak.h"

#include "effects/SimdMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

TruePeak::TruePeak()
{
    // Point p/4 after sample m, from samples m-5 .. m+6 (history index 0..11).
    for (int p = 1; p <= 3; ++p)
        for (int k = 0; k < kTaps; ++k) {
            const double d = double(k - 5) - p / 4.0;
            const double sinc = std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / (kTaps / 2.0 + 0.5));
            m_phases[std::size_t(p - 1)][std::size_t(k)] = float(sinc * window);
        }
    for (const auto& phase : m_phases) {
        float sum = 0.0f;
        for (float tap : phase)
            sum += std::abs(tap);
        m_overshoot = std::max(m_overshoot, sum * 1.0001f);
    }
}

void TruePeak::SetChannels(int channels, std::size_t maxBlock)
{
    m_history.assign(std::size_t(channels), std::vector<float>(kTaps - 1 + maxBlock, 0.0f));
    m_between.assign(maxBlock, 0.0f);
}

void TruePeak::Reset()
{
    for (auto& h : m_history)
        std::fill(h.begin(), h.end(), 0.0f);
}

void TruePeak::Measure(int channel, const float* in, std::size_t n, float* peaks)
{
    MeasureReaching(channel, in, 1, n, 0.0f, peaks);
}

bool TruePeak::MeasureReaching(int channel, const float* in, std::size_t stride, std::size_t n, float level,
                               float* peaks)
{
    std::vector<float>& h = m_history[std::size_t(channel)];
    for (std::size_t i = 0; i < n; ++i)
        h[kTaps - 1 + i] = in[i * stride];
    // Most of a recording stays well under a limiter's ceiling: there the
    // largest sample bounds every point between them.
    Vector4 largest4 = Splat4(0.0f);
    std::size_t i = 0;
    for (; i + 4 <= kTaps - 1 + n; i += 4)
        largest4 = Max4(largest4, Abs4(Load4(&h[i])));
    float largest = std::max(std::max(largest4[0], largest4[1]), std::max(largest4[2], largest4[3]));
    for (; i < kTaps - 1 + n; ++i)
        largest = std::max(largest, std::abs(h[i]));
    const bool reaches = largest * m_overshoot >= level;
    if (reaches)
        Estimate(h.data(), n, peaks);
    std::copy(h.begin() + std::ptrdiff_t(n), h.begin() + std::ptrdiff_t(n) + (kTaps - 1), h.begin());
    return reaches;
}

// With sample i at h[kTaps - 1 + i], the twelve samples around the sample
// kDelay earlier start at h[i].
void TruePeak::Estimate(const float* h, std::size_t n, float* peaks)
{
    std::copy(h + 5, h + 5 + n, peaks);
    Transform4(peaks, n, [](Vector4 x) { return Abs4(x); });
    for (const auto& phase : m_phases) {
        Convolve(h, phase.data(), kTaps, n, m_between.data());
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            Store4(peaks + i, Max4(Load4(peaks + i), Abs4(Load4(&m_between[i]))));
        for (; i < n; ++i)
            peaks[i] = std::max(peaks[i], std::abs(m_between[i]));
    }
}

} // namespace audiocore
