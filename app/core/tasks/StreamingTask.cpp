#include "tasks/StreamingTask.h"

CStreamingTask::CStreamingTask(const CSection& section, uint32_t nChannelMask, int64_t nStartPosition)
    : m_nPosition(nStartPosition), m_section(section), m_nChannelMask(nChannelMask)
{
}

bool CStreamingTask::IsSelected(int nChannel) const
{
    return nChannel >= 0 && nChannel < 32 && (m_nChannelMask >> nChannel & 1u) != 0;
}

bool CStreamingTask::SelectsAll(int nChannels) const
{
    const uint64_t all = nChannels >= 32 ? 0xFFFFFFFFull : (1ull << nChannels) - 1;
    return (m_nChannelMask & all) == all;
}

float CStreamingTask::Fraction(int64_t nDone) const
{
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nLength <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(nDone) / static_cast<double>(nLength));
}

bool CStreamingTask::CompletedSection(CSection& section) const
{
    if (!m_bCompleted)
        return false;
    section = m_section;
    return true;
}
