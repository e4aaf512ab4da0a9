// A half-open range of sample frames [m_nStart, m_nEnd): the selection of a
// view, the range a task works on and the regions of a recording.
#pragma once

#include <cstdint>

class CSection
{
public:
    CSection() = default;
    CSection(int64_t nStart, int64_t nEnd) : m_nStart(nStart), m_nEnd(nEnd) {}
    CSection(const CSection&) = default;
    CSection& operator=(const CSection&) = default;
    virtual ~CSection() = default;

    // Fits the range into the bounds, keeping its length where it fits and
    // moving it at most once; a range not shorter than the bounds becomes them.
    void Clamp(CSection bounds);

    int64_t m_nStart = 0;
    int64_t m_nEnd = 0;
};
