#include "Section.h"

void CSection::Clamp(CSection bounds)
{
    const int64_t length = m_nEnd - m_nStart;
    if (length >= bounds.m_nEnd - bounds.m_nStart) {
        *this = bounds;
    } else if (m_nEnd > bounds.m_nEnd) {
        m_nStart = m_nStart - m_nEnd + bounds.m_nEnd;
        m_nEnd = bounds.m_nEnd;
    } else if (m_nStart < bounds.m_nStart) {
        m_nEnd = bounds.m_nStart + length;
        m_nStart = bounds.m_nStart;
    }
}
