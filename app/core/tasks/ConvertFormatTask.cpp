#include "tasks/ConvertFormatTask.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"
#include "tasks/BlockStream.h"

namespace {

// The converter's quality setting: the best it has.
const long kConverterQuality = 151;

// Labels, regions and loops keep their place in time: their frame positions
// are scaled by the change of rate. Done before the content is replaced,
// which would drop every one that lay past the new end.
void ScaleMarkers(IAudioObject* pAudio, long nOldRate, long nNewRate, LONGLONG nNewLength)
{
    if (nOldRate <= 0 || nOldRate == nNewRate)
        return;
    const auto scaled = [&](LONGLONG nPos) {
        return std::min<LONGLONG>(std::llround(static_cast<double>(nPos) * nNewRate / nOldRate), nNewLength);
    };
    if (CComQIPtr<ILabelList> labels(pAudio); labels) {
        long nCount = 0;
        labels->GetCount(&nCount);
        for (long i = 0; i < nCount; ++i) {
            LONGLONG nPos = 0;
            CComBSTR name;
            if (SUCCEEDED(labels->Get(i, &nPos, &name)))
                labels->Set(i, scaled(nPos), name);
        }
    }
    if (CComQIPtr<ILoopList> spans(pAudio); spans) {
        long nCount = 0;
        spans->GetCount(&nCount);
        for (long i = 0; i < nCount; ++i) {
            LONGLONG nStart = 0, nEnd = 0;
            CComBSTR name;
            if (SUCCEEDED(spans->Get(i, &nStart, &nEnd, &name)))
                spans->Set(i, scaled(nStart), scaled(nEnd), name);
        }
    }
}

} // namespace

CConvertFormatTask::CConvertFormatTask(IUnknown* pSource, IUnknown* pStorage, long nRate, long nChannels,
                                       short nResolution, short nDitherMode)
    : m_pSource(pSource), m_pStorage(pStorage), m_nTargetRate(nRate), m_nTargetChannels(nChannels),
      m_nTargetResolution(nResolution), m_nDitherMode(nDitherMode)
{
}

CConvertFormatTask::~CConvertFormatTask()
{
    StopWorker();
}

float CConvertFormatTask::GetProgress()
{
    const int64_t nLength = m_nSourceLength;
    return nLength > 0 ? static_cast<float>(static_cast<double>(m_nFramesDone) / static_cast<double>(nLength)) : 0.0f;
}

CString CConvertFormatTask::GetName()
{
    CString name;
    name.LoadString(IDS_CONVERTING_FORMAT);
    return name;
}

void CConvertFormatTask::Run()
{
    CWorkerCom com;
    m_bCompleted = Convert();
}

bool CConvertFormatTask::Convert()
{
    CComQIPtr<IAudioStorage> storage(m_pStorage);
    CComQIPtr<IAudioWriter> writer(m_pStorage);
    CComPtr<IFormatConverter> converter;
    if (!m_pSource || !storage || !writer ||
        FAILED(CreateEngineObject(CLSID_FormatConverter, IID_IFormatConverter, &converter)))
        return false;
    // Told here rather than when the task is made: a task that never runs
    // must not leave the storage quantising every later task's output.
    const auto nChannels = static_cast<short>(m_nTargetChannels);
    if (FAILED(storage->SetResolution(m_nTargetResolution, m_nDitherMode)) ||
        FAILED(storage->SetFormat(m_nTargetRate, nChannels)))
        return false;

    long nSourceRate = 0;
    short nSourceChannels = 0;
    if (FAILED(m_pSource->GetFormat(&nSourceRate, &nSourceChannels)) || nSourceChannels < 1 ||
        FAILED(writer->SetFormat(m_nTargetRate, nChannels)) || FAILED(writer->BeginWrite()))
        return false;
    bool bDone = false;
    if (SUCCEEDED(m_pSource->BeginRead())) {
        LONGLONG nLength = 0;
        bDone = SUCCEEDED(m_pSource->GetLength(&nLength)) && nLength >= 0;
        if (bDone) {
            m_nFramesDone = 0;
            m_nSourceLength = nLength;
            bDone = SUCCEEDED(converter->Init(nSourceRate, m_nTargetRate, nSourceChannels, nChannels,
                                              kConverterQuality)) &&
                    ConvertBlocks(m_pSource, writer, converter, nSourceChannels);
        }
        m_pSource->EndRead();
    }
    return SUCCEEDED(writer->EndWrite()) && bDone;
}

bool CConvertFormatTask::ConvertBlocks(IAudioReader* pReader, IAudioWriter* pWriter, IFormatConverter* pConverter,
                                       short nChannels)
{
    const int64_t nLength = m_nSourceLength;
    CComSafeArray block;
    if (FAILED(block.Create(VT_R4, static_cast<ULONG>(CBlockStream::kBlockFrames * nChannels))))
        return false;
    while (!m_bAbort && m_nFramesDone < nLength) {
        const int64_t nFrames = std::min<int64_t>(CBlockStream::kBlockFrames, nLength - m_nFramesDone);
        if (FAILED(block.Resize(static_cast<ULONG>(nFrames * nChannels))) ||
            FAILED(pReader->ReadBlock(m_nFramesDone, block.GetAddress())) || FAILED(pConverter->Push(block.Get())))
            return false;
        CComSafeArray converted;
        if (FAILED(pConverter->Pull(converted.GetAddress())))
            return false;
        // A block too short to give an output frame yet writes nothing.
        if (converted.Get() && converted.GetCount() > 0 && FAILED(pWriter->WriteBlock(converted.Get())))
            return false;
        m_nFramesDone += nFrames;
    }
    return !m_bAbort;
}

void CConvertFormatTask::Finish()
{
    CComQIPtr<IAudioStorage> storage(m_pStorage);
    if (!storage)
        return;
    CComPtr<IUnknown> data;
    if (m_bCompleted && !m_bAbort && storage->GetData(&data) == S_OK && data) {
        if (CComQIPtr<IAudioObject> audio(m_pSource); audio)
            ReplaceRecording(audio, data);
    }
    // Later tasks write full-resolution samples again.
    storage->SetResolution(32, 0);
}

bool CConvertFormatTask::ReplaceRecording(IAudioObject* pAudio, IUnknown* pData)
{
    CComQIPtr<IAudioReader> reader(pData);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength)))
        return false;
    long nOldRate = 0;
    short nOldChannels = 0;
    if (FAILED(m_pSource->GetFormat(&nOldRate, &nOldChannels)))
        return false;
    if (FAILED(pAudio->BeginEdit(1, CComBSTR(GetName()))))
        return false;
    ScaleMarkers(pAudio, nOldRate, m_nTargetRate, nLength);
    if (FAILED(pAudio->SetFormat(m_nTargetRate, static_cast<short>(m_nTargetChannels), m_nTargetResolution)) ||
        FAILED(pAudio->ClearData()) || FAILED(pAudio->ReplaceAll(pData, 0, nLength))) {
        // Half a conversion would lose the recording: it stays as it was.
        pAudio->CancelEdit();
        return false;
    }
    return SUCCEEDED(pAudio->EndEdit());
}
