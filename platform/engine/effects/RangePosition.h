#pragma once
// Where an effect that shapes the whole range (fades, the volume curve) is
// within that range. The transform is told the range but never the position
// of a block, so it counts frames from Reset; a preview that loops starts the
// range again, so the count wraps at the range's end.

#include <cstdint>

namespace audiocore {

class RangePosition
{
public:
    void SetRange(std::int64_t start, std::int64_t end) { m_length = end > start ? end - start : 0; }
    std::int64_t Length() const { return m_length; }
    void Reset() { m_frame = 0; }

    // The frame about to be processed.
    std::int64_t Frame() const { return m_frame; }
    // Frames from the one about to be processed to the range's end.
    std::int64_t Remaining() const { return m_length - m_frame; }
    // Moves on by up to Remaining() frames.
    void Skip(std::int64_t frames)
    {
        m_frame += frames;
        if (m_frame >= m_length)
            m_frame = 0;
    }

    // The frame about to be processed, then moves on by one.
    std::int64_t Next()
    {
        const std::int64_t frame = m_frame;
        if (++m_frame >= m_length)
            m_frame = 0;
        return frame;
    }

    // 0 at the first frame of the range, 1 at its last.
    double Fraction(std::int64_t frame) const
    {
        return m_length > 1 ? double(frame) / double(m_length - 1) : 1.0;
    }

private:
    std::int64_t m_length = 0;
    std::int64_t m_frame = 0;
};

} // namespace audiocore
