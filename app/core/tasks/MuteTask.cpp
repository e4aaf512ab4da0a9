#include "tasks/MuteTask.h"

#include <vector>

#include "CoreResource.h"
#include "document/AudioDoc.h"
#include "tasks/BlockStream.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

CMuteTask::CMuteTask(CAudioDoc* pDoc, const CSection& section, uint32_t nChannelMask)
    : CStreamingTask(section, nChannelMask, section.m_nStart), m_nSampleRate(pDoc->GetSampleRate()),
      m_nChannels(pDoc->GetChannelCount()), m_pDoc(pDoc)
{
}

CMuteTask::~CMuteTask()
{
    StopWorker();
}

float CMuteTask::GetProgress()
{
    return Fraction(m_nPosition - m_section.m_nStart);
}

CString CMuteTask::GetName()
{
    CString name;
    name.LoadString(IDS_MUTE);
    return name;
}

void CMuteTask::Run()
{
    CWorkerCom com;
    m_bCompleted = Mute();
}

bool CMuteTask::Mute()
{
    CComQIPtr<IAudioReader> source(m_pDoc->m_pAudio);
    CComQIPtr<IAudioWriter> destination(m_pDoc->m_pStorage);
    CBlockStream stream(source, destination);
    if (!stream.Open(m_nSampleRate, m_nChannels))
        return false;
    std::vector<short> muted;
    for (short c = 0; c < m_nChannels; ++c) {
        if (IsSelected(c))
            muted.push_back(c);
    }
    CSafeArrayHolder block;
    if (!stream.SizeBlock(block, CSafeArrayHolder::kBlockFrames))
        return false;
    m_nPosition = m_section.m_nStart;
    const short nChannels = m_nChannels;
    const bool bDone = stream.ForwardLoop(m_nPosition, m_section.m_nEnd, m_bAbort, block,
        [&](float* s, long nFrames) {
            for (long f = 0; f < nFrames; ++f, s += nChannels) {
                for (short c : muted)
                    s[c] = 0.0f;
            }
        });
    return stream.Close() && bDone;
}

void CMuteTask::Finish()
{
    if (!m_bCompleted)
        return;
    CComPtr<IAudioObject> audio(m_pDoc->m_pAudio);
    CComPtr<IAudioStorage> storage(m_pDoc->m_pStorage);
    CComPtr<IUnknown> output;
    if (!audio || !storage || storage->GetData(&output) != S_OK || !output)
        return;
    CComQIPtr<IAudioReader> reader(output);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength)))
        return;

    const int64_t nStart = m_section.m_nStart;
    audio->BeginEdit(1, CComBSTR(GetName()));
    HRESULT hr = audio->Delete(nStart, nStart + nLength);
    if (SUCCEEDED(hr))
        hr = audio->Insert(nStart, output, 0, nLength);
    if (FAILED(hr)) {
        // Half a replacement would lose audio: the recording stays as it was.
        audio->CancelEdit();
        return;
    }
    // Deleting the range took the labels and regions inside it along; the
    // document's snapshot from the task's start puts them back unchanged.
    m_pDoc->RemapMarkers(audio, CSection(nStart, nStart + nLength), nLength);
    audio->EndEdit();
}
