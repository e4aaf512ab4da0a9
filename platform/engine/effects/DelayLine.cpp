#include "effects/DelayLine.h"

#include <algorithm>

namespace audiocore {

void DelayLine::Allocate(std::size_t maxDelay)
{
    std::size_t size = 4;
    while (size < maxDelay + 4)
        size *= 2;
    m_buffer.assign(size, 0.0f);
    m_mask = size - 1;
    m_write = 0;
}

void DelayLine::Clear()
{
    std::fill(m_buffer.begin(), m_buffer.end(), 0.0f);
}

float DelayLine::Fractional(double delay) const
{
    const double d = std::max(delay, 1.0);
    const std::size_t whole = std::size_t(d);
    const float t = float(d - double(whole));
    // Samples around the read point, from newer (ym1) to older (y2).
    const float ym1 = At(whole - 1), y0 = At(whole), y1 = At(whole + 1), y2 = At(whole + 2);
    const float c1 = 0.5f * (y1 - ym1);
    const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
    const float c3 = 0.5f * (y2 - ym1) + 1.5f * (y0 - y1);
    return ((c3 * t + c2) * t + c1) * t + y0;
}

} // namespace audiocore
