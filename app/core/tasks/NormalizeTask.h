// Scales the selected channels of a range so that their largest absolute
// sample reaches a target peak. The worker reads the range twice: once to
// find the peak, once to apply the gain. All selected channels get the same
// gain, so they keep their levels relative to each other. The output goes to
// a writer (the document's storage) and replaces the range.
#pragma once

#include "tasks/SourceWriterTask.h"

class CNormalizeTask final : public CSourceWriterTask
{
public:
    // pSource is asked for its IAudioReader; both references are held.
    // fTarget is the linear peak to reach; it may exceed 1.0.
    CNormalizeTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd,
                   uint32_t nChannelMask, float fTarget);
    ~CNormalizeTask() override;

    // The first pass covers 0 to 0.5, the second 0.5 to 1.
    float GetProgress() override;

private:
    bool Stream(CBlockStream& stream, long nRate, short nChannels) override;
    // The largest absolute sample of the selected channels over the range;
    // false when it could not be read to the end.
    bool FindPeak(CBlockStream& stream, short nChannels);

    float m_fPeak = 0.0f;
    const float m_fTarget;
    std::atomic<int> m_nPass{0};
};
