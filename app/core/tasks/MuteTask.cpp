#include "tasks/MuteTask.h"

#include <vector>

#include "CoreResource.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

CMuteTask::CMuteTask(CAudioDoc* pDoc, const CSection& section, uint32_t nChannelMask)
    : CStreamingTask(section, nChannelMask, section.m_nStart, IDS_MUTE), m_nSampleRate(pDoc->GetSampleRate()),
      m_nChannels(pDoc->GetChannelCount()), m_pDoc(pDoc)
{
}

CMuteTask::~CMuteTask()
{
    StopWorker();
}

bool CMuteTask::Connect(CComPtr<IAudioReader>& source, CComPtr<IAudioWriter>& destination, long& nRate,
                        short& nChannels)
{
    source = CComQIPtr<IAudioReader>(m_pDoc->m_pAudio);
    destination = CComQIPtr<IAudioWriter>(m_pDoc->m_pStorage);
    nRate = m_nSampleRate;
    nChannels = m_nChannels;
    return true;
}

bool CMuteTask::Stream(CBlockStream& stream, long /*nRate*/, short nChannels)
{
    std::vector<short> muted;
    for (short c = 0; c < nChannels; ++c) {
        if (IsSelected(c))
            muted.push_back(c);
    }
    return ForwardPass(stream, [&](float* s, long nFrames) {
        for (long f = 0; f < nFrames; ++f, s += nChannels) {
            for (short c : muted)
                s[c] = 0.0f;
        }
    });
}

void CMuteTask::Finish()
{
    if (!m_bCompleted)
        return;
    // Nothing muted (an empty selection) is no change and no undo step.
    CComPtr<IAudioObject> audio(m_pDoc->m_pAudio);
    CComPtr<IUnknown> output = m_pDoc->GetStoredOutput();
    if (!audio || !output)
        return;
    audio->BeginEdit(1, CComBSTR(GetName()));
    if (!ReplaceRange(audio, output)) {
        // Half a replacement would lose audio: the recording stays as it was.
        audio->CancelEdit();
        return;
    }
    audio->EndEdit();
}

bool CMuteTask::ReplaceRange(IAudioObject* pAudio, IUnknown* pOutput)
{
    CComQIPtr<IAudioReader> reader(pOutput);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength)))
        return false;
    const CSection replaced(m_section.m_nStart, m_section.m_nStart + nLength);
    if (FAILED(pAudio->Delete(replaced.m_nStart, replaced.m_nEnd)) ||
        FAILED(pAudio->Insert(replaced.m_nStart, pOutput, 0, nLength)))
        return false;
    // Deleting the range took the labels and regions inside it along; the
    // document's snapshot from the task's start puts them back unchanged.
    m_pDoc->RemapMarkers(pAudio, replaced, nLength);
    return true;
}
