#include "tasks/NormalizeTask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CoreResource.h"

namespace {

// The largest absolute sample of channel c in the block, with four running
// maxima that do not wait for each other.
float ChannelPeak(const float* s, long nFrames, short nChannels, short c)
{
    float peaks[4] = {};
    long f = 0;
    for (; f + 4 <= nFrames; f += 4) {
        for (int k = 0; k < 4; ++k)
            peaks[k] = std::max(peaks[k], std::fabs(s[(f + k) * nChannels + c]));
    }
    for (; f < nFrames; ++f)
        peaks[0] = std::max(peaks[0], std::fabs(s[f * nChannels + c]));
    return std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
}

} // namespace

CNormalizeTask::CNormalizeTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd,
                               uint32_t nChannelMask, float fTarget)
    : CSourceWriterTask(pSource, pDestination, CSection(nStart, nEnd), nChannelMask, nStart, IDS_NORMALIZE),
      m_fTarget(fTarget)
{
}

CNormalizeTask::~CNormalizeTask()
{
    StopWorker();
}

float CNormalizeTask::GetProgress()
{
    return Fraction(m_nPosition - m_section.m_nStart) * 0.5f + static_cast<float>(m_nPass) * 0.5f;
}

bool CNormalizeTask::Stream(CBlockStream& stream, long, short nChannels)
{
    const bool bFound = FindPeak(stream, nChannels);
    m_nPosition = m_section.m_nStart;
    m_nPass = 1;
    // Silence stays as it is: nothing is written, so nothing is replaced.
    if (!bFound || m_fPeak == 0.0f)
        return false;

    // An unselected channel is multiplied by 1.0, which gives back every float exactly.
    const float fFactor = m_fTarget / m_fPeak;
    std::vector<float> factors(nChannels, 1.0f);
    for (short c = 0; c < nChannels; ++c) {
        if (IsSelected(c))
            factors[c] = fFactor;
    }
    return ForwardPass(stream, [&](float* s, long nFrames) {
        for (long f = 0; f < nFrames; ++f, s += nChannels) {
            for (short c = 0; c < nChannels; ++c)
                s[c] *= factors[c];
        }
    });
}

bool CNormalizeTask::FindPeak(CBlockStream& stream, short nChannels)
{
    CComSafeArray block;
    if (!stream.SizeBlock(block, CBlockStream::kBlockFrames))
        return false;
    m_nPosition = m_section.m_nStart;
    while (!m_bAbort && m_nPosition < m_section.m_nEnd) {
        const int64_t nRemaining = m_section.m_nEnd - m_nPosition;
        if (nRemaining < CBlockStream::kBlockFrames && !stream.SizeBlock(block, nRemaining))
            return false;
        if (!stream.Read(m_nPosition, block))
            return false;
        const long nFrames = stream.FramesIn(block);
        SafeArrayData<float> samples(block);
        const float* s = samples.Data();
        if (!s)
            return false;
        for (short c = 0; c < nChannels; ++c) {
            if (IsSelected(c))
                m_fPeak = std::max(m_fPeak, ChannelPeak(s, nFrames, nChannels, c));
        }
        m_nPosition += nFrames;
    }
    return !m_bAbort;
}
