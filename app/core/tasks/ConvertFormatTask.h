// Changes a whole recording's sample rate, channel count and resolution in
// one undo step. The worker streams the recording through the engine's
// format converter into the storage, which quantises to the target
// resolution with the chosen dithering as it writes; Finish gives the audio
// object the new format and the converted content.
#pragma once

#include <atomic>
#include <cstdint>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "tasks/BaseTask.h"

class CConvertFormatTask final : public CBaseTask
{
public:
    // pSource is the document's audio object, pStorage its storage object;
    // both references are held. nDitherMode is the index of the dialog's
    // dithering choice, as the storage takes it.
    CConvertFormatTask(IUnknown* pSource, IUnknown* pStorage, long nRate, long nChannels, short nResolution,
                       short nDitherMode);
    ~CConvertFormatTask() override;

    float GetProgress() override;
    CString GetName() override;
    // Replaces the recording with the converted one, its labels, regions and
    // loops moved to the same times, unless the worker was aborted or failed;
    // the storage goes back to full resolution in any case.
    void Finish() override;

private:
    void Run() override;
    // True when the whole recording reached the storage.
    bool Convert();
    bool ConvertBlocks(IAudioReader* pReader, IAudioWriter* pWriter, IFormatConverter* pConverter, short nChannels);
    bool ReplaceRecording(IAudioObject* pAudio, IUnknown* pData);

    CComQIPtr<IAudioReader> m_pSource;
    CComPtr<IUnknown> m_pStorage;
    std::atomic<int64_t> m_nFramesDone{0};
    std::atomic<int64_t> m_nSourceLength{1};
    const long m_nTargetRate;
    const long m_nTargetChannels;
    const short m_nTargetResolution;
    const short m_nDitherMode;
    std::atomic<bool> m_bCompleted{false};
};
