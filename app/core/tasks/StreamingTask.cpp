#include "tasks/StreamingTask.h"

#include <cstdlib>

CStreamingTask::CStreamingTask(const CSection& section, uint32_t nChannelMask, int64_t nStartPosition,
                               unsigned int nNameId)
    : m_nPosition(nStartPosition), m_section(section), m_nChannelMask(nChannelMask),
      m_nStartPosition(nStartPosition), m_nNameId(nNameId)
{
}

float CStreamingTask::GetProgress()
{
    return Fraction(std::llabs(m_nPosition - m_nStartPosition));
}

CString CStreamingTask::GetName()
{
    CString name;
    name.LoadString(m_nNameId);
    return name;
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

bool CStreamingTask::ForwardPass(CBlockStream& stream, const CBlockStream::BlockChange& change)
{
    CComSafeArray block;
    if (!stream.SizeBlock(block, CBlockStream::kBlockFrames))
        return false;
    m_nPosition = m_section.m_nStart;
    return stream.ForwardLoop(m_nPosition, m_section.m_nEnd, m_bAbort, block, change);
}

void CStreamingTask::Run()
{
    CWorkerCom com;
    m_bCompleted = Pass();
}

bool CStreamingTask::Pass()
{
    CComPtr<IAudioReader> source;
    CComPtr<IAudioWriter> destination;
    long nRate = 0;
    short nChannels = 0;
    if (!Connect(source, destination, nRate, nChannels))
        return false;
    CBlockStream stream(source, destination);
    if (!stream.Open(nRate, nChannels))
        return false;
    const bool bDone = Stream(stream, nRate, nChannels);
    return stream.Close() && bDone;
}
