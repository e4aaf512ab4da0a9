// The one task that may run on a document: starting it, aborting it and
// finishing it on the user-interface thread once its worker has ended.
#include "document/AudioDoc.h"

#include <string_view>

#include "CoreResource.h"
#include "dialogs/AppMessageBox.h"
#include "document/Label.h"
#include "document/SectionMarker.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"
#include "classlib/windows/CmdUI.h"

namespace {

CString FromBSTR(BSTR text)
{
    return CString(WideToAnsi(std::wstring_view(text ? text : L"", SysStringLen(text))).c_str());
}

// Where frame x of the recording lies after [s, e) became nNewLength frames
// long; inside the range positions are scaled.
int64_t MapPosition(int64_t x, const CSection& replaced, int64_t nNewLength, double ratio)
{
    const int64_t s = replaced.m_nStart;
    const int64_t e = replaced.m_nEnd;
    if (x < s)
        return x;
    if (x > e)
        return x + nNewLength - (e - s);
    return x == s ? s : s + static_cast<int64_t>((x - s) * ratio);
}

} // namespace

bool CAudioDoc::StartTask(IAudioTask* pTask)
{
    if (m_pRunningTask)
        return false;
    SnapshotMarkers(m_pAudio);
    m_pRunningTask.reset(pTask);
    const bool bStarted = pTask->Start();
    // A task that did not start is finished on the views' first tick.
    m_bDiscardTaskResult = !bStarted;
    UpdateAllViews(nullptr, HINT_TASK_STARTED);
    return bStarted;
}

void CAudioDoc::OnTaskFinished()
{
    if (!m_pRunningTask || m_pRunningTask->IsRunning())
        return;
    IAudioTask* pTask = m_pRunningTask.get();
    // Every task is finished, also one that was aborted or did not start:
    // a task may have state to put back there. Only its result is dropped.
    pTask->Finish();
    CSection range;
    const bool bLost = !m_bDiscardTaskResult && pTask->GetResultSection(range) && !ReplaceWithTaskResult(range);
    // Output left behind (an aborted task's part) must not become the next
    // task's result.
    DiscardStorageOutput();
    ClearSnapshots();

    const CString strName = pTask->GetName();
    m_bDiscardTaskResult = false;
    m_pRunningTask.reset();
    UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    if (bLost) {
        CString text;
        text.Format(IDS_TASK_RESULT_LOST, static_cast<LPCSTR>(strName));
        AppMessageBoxText(text);
    }
}

bool CAudioDoc::ReplaceWithTaskResult(const CSection& range)
{
    CComPtr<IUnknown> output = GetStoredOutput();
    CComQIPtr<IAudioReader> reader(output);
    LONGLONG nLength = 0;
    // The range must still be the one the task read, or the result would
    // land over other audio.
    if (!reader || FAILED(reader->GetLength(&nLength)) || range.m_nStart < 0 || range.m_nStart > range.m_nEnd ||
        range.m_nEnd > GetLength())
        return false;

    if (FAILED(m_pAudio->BeginEdit(1, CComBSTR(m_pRunningTask->GetName()))))
        return false;
    HRESULT hr = m_pAudio->Delete(range.m_nStart, range.m_nEnd);
    if (SUCCEEDED(hr) && nLength > 0)
        hr = m_pAudio->Insert(range.m_nStart, output, 0, nLength);
    if (FAILED(hr)) {
        // Half a replacement would lose audio: the recording stays as it was.
        m_pAudio->CancelEdit();
        return false;
    }
    RemapMarkers(m_pAudio, range, nLength);
    m_pAudio->EndEdit();

    CSectionHint result(CSection(range.m_nStart, range.m_nStart + nLength));
    UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &result);
    return true;
}

bool CAudioDoc::EditInOneStep(LPCSTR lpszStepName, const std::function<HRESULT(IAudioObject*)>& edit)
{
    if (m_pRunningTask || !m_pAudio || FAILED(m_pAudio->BeginEdit(1, CComBSTR(lpszStepName))))
        return false;
    const bool bDone = SUCCEEDED(edit(m_pAudio));
    if (bDone)
        m_pAudio->EndEdit();
    else
        m_pAudio->CancelEdit();
    UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    return bDone;
}

CComPtr<IUnknown> CAudioDoc::GetStoredOutput() const
{
    CComPtr<IUnknown> output;
    if (!m_pStorage || m_pStorage->GetData(&output) != S_OK)
        return nullptr;
    return output;
}

void CAudioDoc::DiscardStorageOutput()
{
    if (!m_pStorage)
        return;
    for (;;) {
        CComPtr<IUnknown> part;
        if (m_pStorage->GetNextData(&part) != S_OK || !part)
            return;
    }
}

void CAudioDoc::SnapshotMarkers(IAudioObject* pObject)
{
    if (CComQIPtr<ILabelList> labels(pObject); labels) {
        long nCount = 0;
        labels->GetCount(&nCount);
        for (long i = 0; i < nCount; ++i) {
            LONGLONG nPos = 0;
            CComBSTR name;
            if (SUCCEEDED(labels->Get(i, &nPos, &name)))
                m_labelSnapshot.emplace_back(FromBSTR(name), nPos);
        }
    }
    if (CComQIPtr<IMarkerList> regions(pObject); regions) {
        long nCount = 0;
        regions->GetCount(&nCount);
        for (long i = 0; i < nCount; ++i) {
            LONGLONG nStart = 0;
            LONGLONG nEnd = 0;
            CComBSTR name;
            if (SUCCEEDED(regions->Get(i, &nStart, &nEnd, &name)))
                m_regionSnapshot.emplace_back(FromBSTR(name), CSection(nStart, nEnd));
        }
    }
}

void CAudioDoc::RemapMarkers(IAudioObject* pObject, const CSection& replaced, int64_t nNewLength)
{
    const int64_t s = replaced.m_nStart;
    const int64_t e = replaced.m_nEnd;
    const double ratio = e > s ? static_cast<double>(nNewLength) / static_cast<double>(e - s) : 0.0;

    // Labels outside the range were kept by the audio object itself.
    CComQIPtr<ILabelList> labels(pObject);
    for (const CLabel& label : m_labelSnapshot) {
        if (labels && s <= label.m_nPos && label.m_nPos < e)
            labels->Add(MapPosition(label.m_nPos, replaced, nNewLength, ratio), CComBSTR(label.m_strName));
    }
    m_labelSnapshot.clear();

    CComQIPtr<IMarkerList> regions(pObject);
    if (regions)
        regions->RemoveAll();
    for (const CSectionMarker& region : m_regionSnapshot) {
        if (regions) {
            const int64_t nStart = MapPosition(region.m_section.m_nStart, replaced, nNewLength, ratio);
            const int64_t nEnd = MapPosition(region.m_section.m_nEnd, replaced, nNewLength, ratio);
            if (nEnd > nStart)
                regions->Add(nStart, nEnd, CComBSTR(region.m_strName));
        }
    }
    m_regionSnapshot.clear();
}

void CAudioDoc::ClearSnapshots()
{
    m_labelSnapshot.clear();
    m_regionSnapshot.clear();
}

void CAudioDoc::OnAbortTask()
{
    if (!m_pRunningTask)
        return;
    m_bDiscardTaskResult = true;
    m_pRunningTask->Abort();
}

BOOL CAudioDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    if (m_pRunningTask)
        return FALSE;
    return CWizardDoc::CanCloseFrame(pFrame);
}

void CAudioDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pRunningTask && IsModified());
}

void CAudioDoc::OnUpdateFileSaveAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pRunningTask);
}
