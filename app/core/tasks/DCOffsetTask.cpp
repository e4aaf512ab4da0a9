#include "tasks/DCOffsetTask.h"

#include <algorithm>

#include "CoreResource.h"

namespace {

// The offset is measured over this many seconds from the start of the range.
const int64_t kMeasuredSeconds = 5;

} // namespace

CDCOffsetTask::CDCOffsetTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd,
                             uint32_t nChannelMask)
    : CSourceWriterTask(pSource, pDestination, CSection(nStart, nEnd), nChannelMask, nStart, IDS_REMOVE_DC_OFFSET)
{
}

CDCOffsetTask::~CDCOffsetTask()
{
    StopWorker();
}

bool CDCOffsetTask::Stream(CBlockStream& stream, long nRate, short nChannels)
{
    const std::vector<double> means = MeasureMeans(stream, nRate, nChannels);
    if (means.empty())
        return false;

    // An unselected channel subtracts 0.0, which gives back every float exactly.
    std::vector<double> offsets(nChannels, 0.0);
    for (short c = 0; c < nChannels; ++c) {
        if (IsSelected(c))
            offsets[c] = means[c];
    }
    return ForwardPass(stream, [&](float* s, long nFrames) {
        for (long f = 0; f < nFrames; ++f, s += nChannels) {
            for (short c = 0; c < nChannels; ++c)
                s[c] = static_cast<float>(static_cast<double>(s[c]) - offsets[c]);
        }
    });
}

std::vector<double> CDCOffsetTask::MeasureMeans(CBlockStream& stream, long nRate, short nChannels)
{
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nLength < 0)
        return {};
    std::vector<double> means(nChannels, 0.0);
    const int64_t nMeasured = std::min(kMeasuredSeconds * std::max<int64_t>(nRate, 0), nLength);
    if (nMeasured == 0)
        return means;
    CComSafeArray block;
    if (!stream.SizeBlock(block, nMeasured) || !stream.Read(m_section.m_nStart, block))
        return {};
    SafeArrayData<float> samples(block);
    const float* s = samples.Data();
    if (!s)
        return {};
    for (int64_t f = 0; f < nMeasured; ++f, s += nChannels) {
        for (short c = 0; c < nChannels; ++c)
            means[c] += s[c];
    }
    for (double& mean : means)
        mean *= 1.0 / static_cast<double>(nMeasured);
    return means;
}
