#include "tasks/MergeTask.h"

#include <algorithm>
#include <climits>

#include "CoreResource.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"
#include "tasks/BlockStream.h"

namespace {

// The converter's quality setting: the best it has.
const long kResamplingQuality = 151;

// n x num / den, truncated, without overflowing (saturates at the largest
// position); num and den are positive sample rates.
int64_t ScaleFrames(int64_t n, long num, long den)
{
    if (n <= 0)
        return 0;
    const int64_t q = n / den;
    const int64_t r = n % den;
    if (q > (INT64_MAX - num) / num)
        return INT64_MAX;
    return q * num + r * num / den;
}

bool IsBitSet(uint32_t mask, int bit)
{
    return bit >= 0 && bit < 32 && (mask >> bit & 1u) != 0;
}

} // namespace

CMergeTask::CMergeTask(CAudioDoc* pDoc, const CMergeSource* pSource, uint32_t nDestinationMask, int nMode,
                       bool bWholeSource, float fSourceGain, float fDestinationGain, const CSection& section)
    : m_nMode(nMode), m_section(section), m_nDestinationMask(nDestinationMask),
      m_nSourceMask(pSource ? pSource->m_nChannelMask : 0), m_nSampleRate(pDoc->GetSampleRate()),
      m_nChannels(pDoc->GetChannelCount()), m_pDoc(pDoc), m_fSourceGain(fSourceGain),
      m_fDestinationGain(fDestinationGain), m_bWholeSource(bWholeSource)
{
    if (pSource && pSource->m_pAudio) {
        m_pSourceReader = CComQIPtr<IAudioReader>(pSource->m_pAudio);
        LONGLONG nLength = 0;
        if (m_pSourceReader && SUCCEEDED(m_pSourceReader->GetLength(&nLength)))
            m_nSourceLength = nLength;
    }
    m_pDestination = CComQIPtr<IAudioWriter>(pDoc->m_pStorage);
    if (nMode != Paste)
        m_pDocumentReader = CComQIPtr<IAudioReader>(pDoc->m_pAudio);
}

CMergeTask::~CMergeTask()
{
    StopWorker();
}

CString CMergeTask::ModeName(int nMode)
{
    CString name;
    switch (nMode) {
    case Paste:
        name.LoadString(IDS_PASTE);
        break;
    case MixPaste:
        name.LoadString(IDS_MIX_PASTE);
        break;
    case OverwritePaste:
        name.LoadString(IDS_OVERWRITE_PASTE);
        break;
    default:
        break;
    }
    return name;
}

CString CMergeTask::GetName()
{
    return ModeName(m_nMode);
}

float CMergeTask::GetProgress()
{
    const int64_t nToUse = m_nSourceFramesToUse;
    return nToUse > 0 ? static_cast<float>(static_cast<double>(m_nSourcePosition) / static_cast<double>(nToUse))
                      : 1.0f;
}

int CMergeTask::MapChannel(uint32_t nDestinationMask, uint32_t nSourceMask, short nSourceChannels, int nChannel)
{
    int k = 0;
    for (int d = 0; d <= nChannel; ++d) {
        if (IsBitSet(nDestinationMask, d))
            ++k;
    }
    int nLastOffered = -1;
    for (int s = 0; s < nSourceChannels; ++s) {
        if (!IsBitSet(nSourceMask, s))
            continue;
        nLastOffered = s;
        if (--k == 0)
            return s;
    }
    return nLastOffered >= 0 ? nLastOffered : 0;
}

void CMergeTask::Run()
{
    CWorkerCom com;
    m_bCompleted = Merge();
}

bool CMergeTask::Merge()
{
    const bool bReadsDocument = m_nMode != Paste;
    if (m_nMode < Paste || m_nMode > OverwritePaste || !m_pSourceReader || !m_pDestination ||
        (bReadsDocument && !m_pDocumentReader) || m_nChannels < 1 || m_nSampleRate <= 0)
        return false;
    if (FAILED(m_pDestination->SetFormat(m_nSampleRate, m_nChannels)) ||
        FAILED(m_pSourceReader->GetFormat(&m_nSourceSampleRate, &m_nSourceChannels)) || m_nSourceChannels < 1 ||
        m_nSourceSampleRate <= 0)
        return false;
    m_channelMap.assign(static_cast<size_t>(m_nChannels), -1);
    for (int d = 0; d < m_nChannels; ++d) {
        if (IsBitSet(m_nDestinationMask, d))
            m_channelMap[static_cast<size_t>(d)] = MapChannel(m_nDestinationMask, m_nSourceMask, m_nSourceChannels, d);
    }

    m_nDocumentPosition = m_section.m_nStart;
    m_nSourcePosition = 0;
    m_nSourceFramesToUse =
        bReadsDocument && !m_bWholeSource
            ? std::min(m_nSourceLength,
                       ScaleFrames(m_section.m_nEnd - m_section.m_nStart, m_nSourceSampleRate, m_nSampleRate))
            : m_nSourceLength;

    CComPtr<IFormatConverter> converter;
    if (m_nSourceSampleRate != m_nSampleRate &&
        (FAILED(CreateEngineObject(CLSID_FormatConverter, IID_IFormatConverter, &converter)) ||
         FAILED(converter->Init(m_nSourceSampleRate, m_nSampleRate, m_nSourceChannels, m_nSourceChannels,
                                kResamplingQuality))))
        return false;

    if (FAILED(m_pDestination->BeginWrite()))
        return false;
    bool bDone = false;
    if (SUCCEEDED(m_pSourceReader->BeginRead())) {
        if (!bReadsDocument || SUCCEEDED(m_pDocumentReader->BeginRead())) {
            bDone = MergeBlocks(converter);
            if (bReadsDocument)
                m_pDocumentReader->EndRead();
        }
        m_pSourceReader->EndRead();
    }
    return SUCCEEDED(m_pDestination->EndWrite()) && bDone;
}

bool CMergeTask::MergeBlocks(IFormatConverter* pConverter)
{
    const long nBlockFrames = CBlockStream::kBlockFrames;
    CComSafeArray documentBlock;
    if (FAILED(documentBlock.Create(VT_R4, static_cast<ULONG>(nBlockFrames * m_nChannels))))
        return false;
    const int64_t nToUse = m_nSourceFramesToUse;
    while (!m_bAbort && m_nSourcePosition < nToUse) {
        const int64_t nRead = std::min<int64_t>(nBlockFrames, nToUse - m_nSourcePosition);
        CComSafeArray sourceBlock;
        if (FAILED(sourceBlock.Create(VT_R4, static_cast<ULONG>(nRead * m_nSourceChannels))) ||
            FAILED(m_pSourceReader->ReadBlock(m_nSourcePosition, sourceBlock.GetAddress())))
            return false;
        m_nSourcePosition += nRead;

        if (pConverter) {
            CComSafeArray converted;
            if (FAILED(pConverter->Push(sourceBlock.Get())) || FAILED(pConverter->Pull(converted.GetAddress())))
                return false;
            if (converted.Get() && SafeArrayGetDim(converted.Get()) == 1)
                sourceBlock = std::move(converted);
            else
                sourceBlock.Destroy();   // nothing due for this block yet
        }
        const long nFrames = sourceBlock.Get() ? static_cast<long>(sourceBlock.GetCount()) / m_nSourceChannels : 0;
        if (nFrames == 0)
            continue;

        if (FAILED(documentBlock.Resize(static_cast<ULONG>(nFrames * m_nChannels))))
            return false;
        if (m_nMode != Paste) {
            if (FAILED(m_pDocumentReader->ReadBlock(m_nDocumentPosition, documentBlock.GetAddress())))
                return false;
            m_nDocumentPosition += nFrames;
        }
        {
            SafeArrayData<float> source(sourceBlock);
            SafeArrayData<float> block(documentBlock);
            if (!source || !block || block.Size() < static_cast<size_t>(nFrames) * m_nChannels)
                return false;
            FillBlock(source.Data(), block.Data(), nFrames);
        }
        if (FAILED(m_pDestination->WriteBlock(documentBlock.Get())))
            return false;
    }
    return !m_bAbort;
}

void CMergeTask::FillBlock(const float* pSource, float* pBlock, long nFrames) const
{
    for (long f = 0; f < nFrames; ++f, pSource += m_nSourceChannels, pBlock += m_nChannels) {
        for (short d = 0; d < m_nChannels; ++d) {
            const int nFrom = m_channelMap[static_cast<size_t>(d)];
            float& x = pBlock[d];
            if (nFrom < 0) {
                if (m_nMode == Paste)
                    x = 0.0f;
                continue;
            }
            const float s = pSource[nFrom];
            if (m_nMode == MixPaste)
                x = static_cast<float>(static_cast<long double>(s) * m_fSourceGain +
                                       static_cast<long double>(x) * m_fDestinationGain);
            else
                x = s;
        }
    }
}

void CMergeTask::Finish()
{
    if (!m_bCompleted || m_bAbort)
        return;
    // Nothing taken from the source (an empty section) is no change and no
    // undo step.
    CComPtr<IAudioObject> audio(m_pDoc->m_pAudio);
    CComPtr<IUnknown> output = m_pDoc->GetStoredOutput();
    if (!audio || !output)
        return;
    CComQIPtr<IAudioReader> reader(output);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength)) || nLength <= 0)
        return;

    // A cursor past the end pastes at the end.
    const int64_t nRecordingLength = m_pDoc->GetLength();
    const int64_t nStart = std::clamp<int64_t>(m_section.m_nStart, 0, nRecordingLength);
    const int64_t nReplacedEnd = m_nMode == Paste ? nStart : std::min<int64_t>(nStart + nLength, nRecordingLength);
    const CSection replaced(nStart, nReplacedEnd);
    if (FAILED(audio->BeginEdit(1, CComBSTR(GetName()))))
        return;
    if (FAILED(audio->Delete(replaced.m_nStart, replaced.m_nEnd)) ||
        FAILED(audio->Insert(nStart, output, 0, nLength))) {
        // Half a replacement would lose audio: the recording stays as it was.
        audio->CancelEdit();
        return;
    }
    // Deleting the replaced frames took their labels and regions along; the
    // document's snapshot from the task's start puts them back.
    if (m_nMode != Paste)
        m_pDoc->RemapMarkers(audio, replaced, nLength);
    audio->EndEdit();
    CSectionHint result(CSection(nStart, nStart + nLength));
    m_pDoc->UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &result);
}
