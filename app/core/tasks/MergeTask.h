// Puts audio from outside the recording (the application's audio clipboard)
// into a document's recording: inserted, mixed in with its own gain on each
// side, or written over the recording's samples, from the start of a
// destination section on, into the selected channels. A source of another
// sample rate is resampled on the way. The worker writes the finished frames
// into the document's storage; Finish puts them into the recording as one
// undo step named after the mode.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "tasks/BaseTask.h"

class CAudioDoc;

// Audio to merge: an engine object that answers IAudioReader, and the
// channels of it that are offered (bit c = channel c).
struct CMergeSource
{
    IUnknown* m_pAudio = nullptr;
    uint32_t m_nChannelMask = 0;
};

class CMergeTask final : public CBaseTask
{
public:
    enum Mode { Paste = 1, MixPaste = 2, OverwritePaste = 3 };

    // Only the start of the section places the result; mix and overwrite
    // paste take at most the section's length of the source unless
    // bWholeSource is set. The gains are used by mix paste. The document
    // is not owned and outlives the task.
    CMergeTask(CAudioDoc* pDoc, const CMergeSource* pSource, uint32_t nDestinationMask, int nMode, bool bWholeSource,
               float fSourceGain, float fDestinationGain, const CSection& section);
    ~CMergeTask() override;

    CString GetName() override;
    float GetProgress() override;
    // Puts the output into the recording unless the worker was aborted or
    // failed; labels and regions stay where they were.
    void Finish() override;

    // The source channel that destination channel nChannel receives: the
    // source's k-th offered channel for the destination's k-th selected one,
    // the last offered channel when there are fewer, channel 0 when none is.
    static int MapChannel(uint32_t nDestinationMask, uint32_t nSourceMask, short nSourceChannels, int nChannel);
    // The string that names the mode (also its undo step); empty for any other.
    static CString ModeName(int nMode);

private:
    void Run() override;
    bool Merge();
    // Source blocks converted to the document's rate, mixed by mode and
    // written, until the frames to use are read.
    bool MergeBlocks(IFormatConverter* pConverter);
    // Fills the document block (which holds the recording's frames in
    // modes 2 and 3) from the source block, frame by frame, by mode.
    void FillBlock(const float* pSource, float* pBlock, long nFrames) const;

    CComPtr<IAudioReader> m_pDocumentReader;
    CComPtr<IAudioReader> m_pSourceReader;
    CComPtr<IAudioWriter> m_pDestination;
    int m_nMode;
    int64_t m_nDocumentPosition = 0;
    std::atomic<int64_t> m_nSourcePosition{0};
    int64_t m_nSourceLength = 0;
    std::atomic<int64_t> m_nSourceFramesToUse{1};
    CSection m_section;
    uint32_t m_nDestinationMask;
    uint32_t m_nSourceMask;
    long m_nSampleRate;
    short m_nChannels;
    long m_nSourceSampleRate = 0;
    short m_nSourceChannels = 0;
    CAudioDoc* m_pDoc;
    float m_fSourceGain;
    float m_fDestinationGain;
    bool m_bWholeSource;
    // The source channel of each destination channel, -1 where unselected.
    std::vector<int> m_channelMap;
    // Set by the worker once its whole output has reached the destination.
    std::atomic<bool> m_bCompleted{false};
};
