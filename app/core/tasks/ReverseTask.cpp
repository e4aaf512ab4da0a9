#include "tasks/ReverseTask.h"

#include <algorithm>
#include <utility>

#include "CoreResource.h"

CReverseTask::CReverseTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd,
                           uint32_t nChannelMask)
    : CSourceWriterTask(pSource, pDestination, CSection(nStart, nEnd), nChannelMask, nEnd, IDS_REVERSING)
{
}

CReverseTask::~CReverseTask()
{
    StopWorker();
}

bool CReverseTask::Stream(CBlockStream& stream, long /*nRate*/, short nChannels)
{
    // The unselected channels come from a second block read where the output goes.
    const bool bPartial = !SelectsAll(nChannels);
    CComSafeArray block, kept;
    CComSafeArray* pKept = bPartial ? &kept : nullptr;
    if (!stream.SizeBlock(block, CBlockStream::kBlockFrames) ||
        (pKept && !stream.SizeBlock(*pKept, CBlockStream::kBlockFrames)))
        return false;

    const int64_t nStart = m_section.m_nStart, nEnd = m_section.m_nEnd;
    m_nPosition = nEnd;
    while (!m_bAbort && m_nPosition > nStart) {
        const int64_t nCount = std::min<int64_t>(CBlockStream::kBlockFrames, m_nPosition - nStart);
        if (!stream.SizeBlock(block, nCount) || !stream.Read(m_nPosition - nCount, block))
            return false;
        if (pKept && (!stream.SizeBlock(*pKept, nCount) || !stream.Read(nStart + (nEnd - m_nPosition), *pKept)))
            return false;
        if (!ReverseBlock(stream, block, pKept, nChannels) || !stream.Write(block))
            return false;
        m_nPosition -= nCount;
    }
    return !m_bAbort && m_nPosition <= nStart;
}

bool CReverseTask::ReverseBlock(const CBlockStream& stream, CComSafeArray& block, CComSafeArray* pKept,
                                short nChannels)
{
    const long nFrames = stream.FramesIn(block);
    SafeArrayData<float> samples(block);
    float* s = samples.Data();
    if (!s)
        return false;
    for (long i = 0, j = nFrames - 1; i < j; ++i, --j)
        std::swap_ranges(s + i * nChannels, s + (i + 1) * nChannels, s + j * nChannels);
    if (!pKept)
        return true;
    SafeArrayData<float> keptSamples(*pKept);
    const float* k = keptSamples.Data();
    if (!k)
        return false;
    for (short c = 0; c < nChannels; ++c) {
        if (IsSelected(c))
            continue;
        for (long f = 0; f < nFrames; ++f)
            s[f * nChannels + c] = k[f * nChannels + c];
    }
    return true;
}
