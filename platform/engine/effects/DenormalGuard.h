#pragma once
// Flushes numbers too small for full precision (subnormals) to zero while it
// lives. A feedback loop fed silence decays through that range for seconds,
// and the processor handles such numbers many times slower than others; no
// listener can hear anything below 1e-38.

#include <xmmintrin.h>

namespace audiocore {

class DenormalGuard
{
public:
    DenormalGuard() : m_saved(_mm_getcsr()) { _mm_setcsr(m_saved | kFlushToZero | kDenormalsAreZero); }
    ~DenormalGuard() { _mm_setcsr(m_saved); }
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
    // Results that would be subnormal become zero; subnormal inputs count
    // as zero.
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;

    unsigned m_saved;
};

} // namespace audiocore
