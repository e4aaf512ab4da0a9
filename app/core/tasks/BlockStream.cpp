#include "tasks/BlockStream.h"

#include <climits>

CBlockStream::CBlockStream(IAudioReader* pSource, IAudioWriter* pDestination)
    : m_pSource(pSource), m_pDestination(pDestination)
{
}

CBlockStream::~CBlockStream()
{
    Close();
}

bool CBlockStream::Open(long nRate, short nChannels)
{
    if (!m_pSource || !m_pDestination || nChannels < 1)
        return false;
    m_nChannels = nChannels;
    if (FAILED(m_pDestination->SetFormat(nRate, nChannels)) || FAILED(m_pDestination->BeginWrite()))
        return false;
    m_bWriting = true;
    if (FAILED(m_pSource->BeginRead())) {
        Close();
        return false;
    }
    m_bReading = true;
    return true;
}

bool CBlockStream::Close()
{
    if (m_bReading)
        m_pSource->EndRead();
    m_bReading = false;
    const bool bFinished = m_bWriting && SUCCEEDED(m_pDestination->EndWrite());
    m_bWriting = false;
    return bFinished;
}

bool CBlockStream::SizeBlock(CComSafeArray& block, int64_t nFrames) const
{
    if (m_nChannels < 1 || nFrames < 0 || nFrames > LONG_MAX / m_nChannels)
        return false;
    const long nCount = static_cast<long>(nFrames) * m_nChannels;
    const ULONG nElements = static_cast<ULONG>(nCount);
    return SUCCEEDED(block.Get() ? block.Resize(nElements) : block.Create(VT_R4, nElements));
}

long CBlockStream::FramesIn(const CComSafeArray& block) const
{
    return m_nChannels > 0 ? static_cast<long>(block.GetCount()) / m_nChannels : 0;
}

bool CBlockStream::Read(int64_t nPos, CComSafeArray& block)
{
    return m_bReading && SUCCEEDED(m_pSource->ReadBlock(nPos, block.GetAddress()));
}

bool CBlockStream::Write(CComSafeArray& block)
{
    return m_bWriting && SUCCEEDED(m_pDestination->WriteBlock(block.Get()));
}

bool CBlockStream::ForwardLoop(std::atomic<int64_t>& position, int64_t nEnd, const std::atomic<bool>& bAbort,
                               CComSafeArray& block, const BlockChange& change)
{
    while (!bAbort && position < nEnd) {
        if (position + kBlockFrames > nEnd && !SizeBlock(block, nEnd - position))
            return false;
        if (!Read(position, block))
            return false;
        const long nFrames = FramesIn(block);
        {
            SafeArrayData<float> samples(block);
            if (!samples)
                return false;
            change(samples.Data(), nFrames);
        }
        if (!Write(block))
            return false;
        position += nFrames;
    }
    return !bAbort && position >= nEnd;
}
