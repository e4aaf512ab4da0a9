// Plays a range of a recording backwards in the selected channels; the other
// channels keep their samples where they are. The output, as long as the
// range, goes to a writer (the document's storage) and replaces the range.
#pragma once

#include "classlib/com/ComPtr.h"
#include "EngineServices.h"
#include "tasks/StreamingTask.h"

class CBlockStream;
class CSafeArrayHolder;

class CReverseTask : public CStreamingTask
{
public:
    // pSource is asked for its IAudioReader; both references are held.
    CReverseTask(IUnknown* pSource, IAudioWriter* pDestination, int64_t nStart, int64_t nEnd, uint32_t nChannelMask);
    ~CReverseTask() override;

    // Grows from 0 to 1 as the worker moves from the range's end to its start.
    float GetProgress() override;
    CString GetName() override;
    bool GetResultSection(CSection& section) override;

protected:
    void Run() override;

private:
    bool Reverse();
    // Reverses the frames of the block and puts back the unselected
    // channels from kept, the source's frames where the block will go.
    bool ReverseBlock(const CBlockStream& stream, CSafeArrayHolder& block, CSafeArrayHolder* pKept, short nChannels);

    CComQIPtr<IAudioReader> m_pSource;
    CComPtr<IAudioWriter> m_pDestination;
};
