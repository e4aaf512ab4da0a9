// Plays a range of a recording backwards in the selected channels; the other
// channels keep their samples where they are. The output, as long as the
// range, goes to a writer (the document's storage) and replaces the range.
#pragma once

#include "tasks/SourceWriterTask.h"

class CReverseTask final : public CSourceWriterTask
{
public:
    // pSource is asked for its IAudioReader; both references are held.
    CReverseTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd, uint32_t nChannelMask);
    ~CReverseTask() override;

private:
    // Works from the range's end back to its start.
    bool Stream(CBlockStream& stream, long nRate, short nChannels) override;
    // Reverses the frames of the block and puts back the unselected
    // channels from kept, the source's frames where the block will go.
    bool ReverseBlock(const CBlockStream& stream, CComSafeArray& block, CComSafeArray* pKept, short nChannels);
};
