// Applies one or more effects to a range of a recording: the worker reads the
// range block by block, passes each block through the effects in order, puts
// back the channels the user did not select, and writes the result and the
// last effect's tail to a writer (the document's storage), whose output then
// replaces the range.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"
#include "tasks/SourceWriterTask.h"

class CTransformTask final : public CSourceWriterTask
{
public:
    // pSource is asked for its IAudioReader; one reference is held on the
    // writer and on the transform, which becomes the first of the list.
    CTransformTask(IUnknown* pSource, IAudioWriter* pDestination, IAudioTransform* pTransform,
                   const CSection& section, int nChannelMask);
    ~CTransformTask() override;

    // Appends an effect to apply after the others; only before Start.
    void AddTransform(IAudioTransform* pTransform);

    // The caller's name for the task (a plug-in's entry in the Plug-Ins
    // tree) in place of the effect's own.
    void SetName(const CString& strName) { m_strName = strName; }
    // The name set, else the single effect's name, or "Processing" for
    // several.
    CString GetName() override;
    // Tells the user when an effect failed (a plug-in that crashed, say):
    // the recording is left as it was.
    void Finish() override;

    // Frames [0, processed frames) of every channel outside the mask take
    // the unprocessed frames; those that the unprocessed block lacks are
    // silenced.
    static void RestoreUnmaskedChannels(CComSafeArray& processed, const CComSafeArray& unprocessed,
                                        short nChannels, uint32_t nMask);

private:
    bool Stream(CBlockStream& stream, long nRate, short nChannels) override;
    // Every effect learns the format and forgets what it saw before.
    bool PrepareTransforms(long nRate, short nChannels);
    // Passes the block through every effect; an effect that hands back no
    // usable block empties it. False when an effect fails.
    bool ProcessBlock(CComSafeArray& block);
    // Channels outside the mask take the unprocessed frames from nPos on,
    // no further than the range's end.
    bool RestoreFrom(CBlockStream& stream, int64_t nPos, CComSafeArray& block, CComSafeArray& unprocessed,
                     short nChannels);
    // The last effect's tail, its unselected channels from where the output
    // stands (nWritePos).
    bool WriteTail(CBlockStream& stream, int64_t nWritePos, CComSafeArray& unprocessed, short nChannels);

    // On the worker, after an effect refused a call: what the effect said.
    void NoteEffectFailure();

    std::vector<CComPtr<IAudioTransform>> m_transforms;
    CString m_strName;
    // Written by the worker, read once it has ended.
    std::atomic<bool> m_bEffectFailed{false};
    CString m_strFault;
};
