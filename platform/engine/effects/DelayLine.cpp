#include "effects/DelayLine.h"

#include <algorithm>

namespace audiocore {

void DelayLine::Allocate(std::size_t maxDelay)
{
    std::size_t size = 4;
    while (size < maxDelay + 4)
        size *= 2;
    m_buffer.assign(size + 3, 0.0f);
    m_mask = size - 1;
    m_write = 0;
}

void DelayLine::Clear()
{
    std::fill(m_buffer.begin(), m_buffer.end(), 0.0f);
}

} // namespace audiocore
