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

// With sample i at history[kTaps - 1 + i], the twelve samples around the
// sample kDelay earlier start at history[i].
void TruePeak::Measure(int channel, const float* in, std::size_t n, float* peaks)
{
    std::vector<float>& h = m_history[std::size_t(channel)];
    std::copy(in, in + n, h.begin() + (kTaps - 1));
    std::copy(h.begin() + 5, h.begin() + 5 + std::ptrdiff_t(n), peaks);
    Transform4(peaks, n, [](Vector4 x) { return Abs4(x); });
    for (const auto& phase : m_phases) {
        Convolve(h.data(), phase.data(), kTaps, n, m_between.data());
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            Store4(peaks + i, Max4(Load4(peaks + i), Abs4(Load4(&m_between[i]))));
        for (; i < n; ++i)
            peaks[i] = std::max(peaks[i], std::abs(m_between[i]));
    }
    std::copy(h.begin() + std::ptrdiff_t(n), h.begin() + std::ptrdiff_t(n) + (kTaps - 1), h.begin());
}

} // namespace audiocore
