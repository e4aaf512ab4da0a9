#pragma once
// A circular delay line for one channel, read at whole or fractional delays
// (cubic Hermite interpolation between the four nearest samples), as the
// echo, the modulated delays of flanger and chorus and the reverb use it.

#include <cstddef>
#include <vector>

namespace audiocore {

class DelayLine
{
public:
    // Room for delays up to maxDelay samples (fractional reads need two more).
    void Allocate(std::size_t maxDelay);
    void Clear();

    void Push(float x)
    {
        m_write = (m_write + 1) & m_mask;
        m_buffer[m_write] = x;
    }
    // The sample pushed delay pushes ago (0: the last one).
    float At(std::size_t delay) const { return m_buffer[(m_write - delay) & m_mask]; }
    float Fractional(double delay) const;

private:
    std::vector<float> m_buffer;
    std::size_t m_mask = 0;
    std::size_t m_write = 0;
};

} // namespace audiocore
