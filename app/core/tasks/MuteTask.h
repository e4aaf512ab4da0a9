// Silences the selected channels of a range of a document's recording. The
// worker writes the range, muted, into the document's storage; Finish puts it
// in place of the range as one undo step named "Mute".
#pragma once

#include "EngineServices.h"
#include "tasks/StreamingTask.h"

class CAudioDoc;

class CMuteTask final : public CStreamingTask
{
public:
    // Reads the document's sample rate and channel count; the document is
    // not owned and outlives the task.
    CMuteTask(CAudioDoc* pDoc, const CSection& section, uint32_t nChannelMask);
    ~CMuteTask() override;

    // Replaces the range with the muted output, unless the worker was
    // aborted or failed. Labels and regions stay where they were.
    void Finish() override;

private:
    // Reads the document's recording and writes into its storage.
    bool Connect(CComPtr<IAudioReader>& source, CComPtr<IAudioWriter>& destination, long& nRate,
                 short& nChannels) override;
    bool Stream(CBlockStream& stream, long nRate, short nChannels) override;
    // Puts the output in place of as many frames from the range's start.
    bool ReplaceRange(IAudioObject* pAudio, IUnknown* pOutput);

    long m_nSampleRate;
    short m_nChannels;
    CAudioDoc* m_pDoc;
};
