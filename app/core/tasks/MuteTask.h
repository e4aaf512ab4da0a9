// Silences the selected channels of a range of a document's recording. The
// worker writes the range, muted, into the document's storage; Finish puts it
// in place of the range as one undo step named "Mute".
#pragma once

#include "tasks/StreamingTask.h"

class CAudioDoc;

class CMuteTask : public CStreamingTask
{
public:
    // Reads the document's sample rate and channel count; the document is
    // not owned and outlives the task.
    CMuteTask(CAudioDoc* pDoc, const CSection& section, uint32_t nChannelMask);
    ~CMuteTask() override;

    float GetProgress() override;
    CString GetName() override;
    // Replaces the range with the muted output, unless the worker was
    // aborted or failed. Labels and regions stay where they were.
    void Finish() override;

protected:
    void Run() override;

private:
    bool Mute();

    long m_nSampleRate;
    short m_nChannels;
    CAudioDoc* m_pDoc;
};
