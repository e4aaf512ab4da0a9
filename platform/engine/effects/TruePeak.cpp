#include "effects/TruePeak.h"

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

void TruePeak::SetChannels(int channels)
{
    m_history.assign(std::size_t(channels), {});
    m_start = 0;
}

void TruePeak::Reset()
{
    for (auto& h : m_history)
        h.fill(0.0f);
    m_start = 0;
}

float TruePeak::Next(float x, int channel)
{
    // The write position moves on with the last channel of a frame.
    auto& h = m_history[std::size_t(channel)];
    h[m_start] = h[m_start + kTaps] = x;
    const float* oldestFirst = &h[m_start + 1];
    if (channel + 1 == int(m_history.size()) && ++m_start == kTaps)
        m_start = 0;
    float peak = std::abs(oldestFirst[5]);
    for (const auto& phase : m_phases) {
        float y = 0.0f;
        for (int k = 0; k < kTaps; ++k)
            y += phase[std::size_t(k)] * oldestFirst[k];
        peak = std::max(peak, std::abs(y));
    }
    return peak;
}

} // namespace audiocore
