// Putting audio from outside (the audio clipboard) into the recording.
#include "document/AudioDoc.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "classlib/com/ComBSTR.h"
#include "tasks/MergeTask.h"

namespace {

uint32_t AllChannels(int nChannels)
{
    return nChannels >= 32 ? 0xFFFFFFFFu : (1u << nChannels) - 1;
}

} // namespace

BOOL CAudioDoc::PasteAudio(const CMergeSource& source, int nMode, const CSection& section, int nChannelMask,
                           bool bWholeSource, float fSourceGain, float fDestinationGain)
{
    CComQIPtr<IAudioReader> reader(source.m_pAudio);
    long nSourceRate = 0;
    short nSourceChannels = 0;
    LONGLONG nSourceLength = 0;
    if (nMode < CMergeTask::Paste || nMode > CMergeTask::OverwritePaste || m_pRunningTask || !m_pAudio || !reader || FAILED(reader->GetFormat(&nSourceRate, &nSourceChannels)) ||
        FAILED(reader->GetLength(&nSourceLength)) || nSourceChannels < 1)
        return FALSE;

    const uint32_t nOffered = source.m_nChannelMask & AllChannels(nSourceChannels);
    if (GetChannelCount() == 0 || GetLength() == 0) {
        short nBits = 16;
        if (CComQIPtr<IAudioObject> sourceObject(source.m_pAudio); sourceObject)
            sourceObject->GetBitsPerSample(&nBits);
        const auto nChannels = static_cast<short>(std::max(1, std::popcount(nOffered)));
        if (FAILED(m_pAudio->SetFormat(nSourceRate, nChannels, nBits)))
            return FALSE;
    }

    const short nChannels = GetChannelCount();
    const bool bSimple = nMode != CMergeTask::MixPaste && nSourceRate == GetSampleRate() &&
                         nSourceChannels == nChannels && nOffered == AllChannels(nSourceChannels) &&
                         (static_cast<uint32_t>(nChannelMask) & AllChannels(nChannels)) == AllChannels(nChannels);
    if (!bSimple)
        return StartNewTask(std::make_unique<CMergeTask>(this, &source, static_cast<uint32_t>(nChannelMask), nMode,
                                                         bWholeSource, fSourceGain, fDestinationGain, section));

    // The source goes in as it is: paste inserts all of it, overwrite paste
    // replaces as much of the recording as the section is long.
    const int64_t nLength = GetLength();
    const int64_t nStart = std::clamp<int64_t>(section.m_nStart, 0, nLength);
    const int64_t nTaken = nMode == CMergeTask::Paste
                               ? nSourceLength
                               : std::min<int64_t>(nSourceLength, std::max<int64_t>(section.m_nEnd - section.m_nStart, 0));
    if (nTaken <= 0)
        return TRUE;
    const CSection replaced(nStart, nMode == CMergeTask::Paste ? nStart : std::min(nStart + nTaken, nLength));
    SnapshotMarkers(m_pAudio);
    if (FAILED(m_pAudio->BeginEdit(1, CComBSTR(CMergeTask::ModeName(nMode))))) {
        ClearSnapshots();
        return FALSE;
    }
    if (FAILED(m_pAudio->Delete(replaced.m_nStart, replaced.m_nEnd)) ||
        FAILED(m_pAudio->Insert(nStart, source.m_pAudio, 0, nTaken))) {
        m_pAudio->CancelEdit();
        ClearSnapshots();
        return FALSE;
    }
    if (nMode == CMergeTask::Paste)
        ClearSnapshots();
    else
        RemapMarkers(m_pAudio, replaced, nTaken);
    m_pAudio->EndEdit();
    CSectionHint result(CSection(nStart, nStart + nTaken));
    UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &result);
    return TRUE;
}
