// Removes a constant offset from the selected channels of a range: each
// channel's mean over the first five seconds of the range is subtracted from
// the whole range. The output goes to a writer (the document's storage) and
// replaces the range.
#pragma once

#include <vector>

#include "tasks/SourceWriterTask.h"

class CDCOffsetTask final : public CSourceWriterTask
{
public:
    // pSource is asked for its IAudioReader; both references are held.
    CDCOffsetTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd,
                  uint32_t nChannelMask);
    ~CDCOffsetTask() override;

private:
    bool Stream(CBlockStream& stream, long nRate, short nChannels) override;
    // The mean of every channel over the first five seconds of the range (at
    // most the range), read in one block; empty when the read failed.
    std::vector<double> MeasureMeans(CBlockStream& stream, long nRate, short nChannels);
};
