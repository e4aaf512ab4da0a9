#pragma once
// A circular delay line for one channel, read at whole or fractional delays
// (cubic Hermite interpolation between the four nearest samples), as the
// echo, the modulated delays of flanger and chorus and the reverb use it.

#include "effects/SimdMath.h"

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
        // The first samples again past the end, so that any four
        // neighbours can be read in one piece.
        if (m_write < 3)
            m_buffer[m_mask + 1 + m_write] = x;
    }
    // The sample pushed delay pushes ago (0: the last one).
    float At(std::size_t delay) const { return m_buffer[(m_write - delay) & m_mask]; }
    float Fractional(double delay) const
    {
        const double d = delay < 1.0 ? 1.0 : delay;
        const std::size_t whole = std::size_t(d);
        return Between(whole, float(d - double(whole)));
    }
    // The point t (0 .. 1) of the way from the sample `whole` pushes ago to
    // the one before it; whole at least 1.
    float Between(std::size_t whole, float t) const
    {
        // Samples around the read point, from newer (ym1) to older (y2).
        const float ym1 = At(whole - 1), y0 = At(whole), y1 = At(whole + 1), y2 = At(whole + 2);
        const float c1 = 0.5f * (y1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
        const float c3 = 0.5f * (y2 - ym1) + 1.5f * (y0 - y1);
        return ((c3 * t + c2) * t + c1) * t + y0;
    }

    // Between for four reads at once, each with its own whole and t.
    Vector4 Between4(const std::size_t* whole, Vector4 t) const
    {
        __m128 oldestFirst[4];
        for (int j = 0; j < 4; ++j)
            oldestFirst[j] = _mm_loadu_ps(&m_buffer[(m_write - whole[j] - 2) & m_mask]);
        _MM_TRANSPOSE4_PS(oldestFirst[0], oldestFirst[1], oldestFirst[2], oldestFirst[3]);
        const Vector4 y2 = oldestFirst[0], y1 = oldestFirst[1], y0 = oldestFirst[2], ym1 = oldestFirst[3];
        const Vector4 c1 = 0.5f * (y1 - ym1);
        const Vector4 c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
        const Vector4 c3 = 0.5f * (y2 - ym1) + 1.5f * (y0 - y1);
        return ((c3 * t + c2) * t + c1) * t + y0;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_mask = 0;
    std::size_t m_write = 0;
};

} // namespace audiocore
