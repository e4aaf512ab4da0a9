// The recording window's commands that change the audio: the clipboard,
// delete and crop, mute, undo and redo, inserting a file and saving the
// selection. Simple edits change the engine's audio object at once, each as
// one named undo step; edits of some channels run as tasks.
#include "WaveView.h"

#include <algorithm>
#include <limits>

#include "CoreResource.h"
#include "RecordingServices.h"
#include "RecordingWindowResource.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/InsertSilenceDlg.h"
#include "dialogs/MixPasteDlg.h"
#include "dialogs/SampleFormatDlg.h"
#include "record/RecordDlg.h"
#include "document/AudioDoc.h"
#include "tasks/MergeTask.h"
#include "tasks/MuteTask.h"
#include "classlib/windows/CmdUI.h"

namespace {

CString LoadEditText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

} // namespace

bool CWaveView::EditInOneStep(UINT nIDStepName, const std::function<HRESULT(IAudioObject*)>& edit)
{
    return GetDocument()->EditInOneStep(LoadEditText(nIDStepName), edit);
}

void CWaveView::CopySelectionToClipboard()
{
    CRecordingServices* pServices = CRecordingServices::Get();
    IAudioObject* pClipboard = pServices ? pServices->GetClipboard() : nullptr;
    IAudioObject* pAudio = GetDocument()->m_pAudio;
    if (!pClipboard || !pAudio)
        return;
    const CSection selection = GetSelection();
    if (SUCCEEDED(pAudio->CopyRange(pClipboard, selection.m_nStart, selection.m_nEnd)))
        pServices->m_nClipboardMask = GetChannelMask();
}

void CWaveView::OnEditCopy()
{
    CopySelectionToClipboard();
}

// Cut takes the range out of every channel, whichever are selected.
void CWaveView::OnEditCut()
{
    CopySelectionToClipboard();
    const CSection selection = GetSelection();
    EditInOneStep(IDS_STEP_CUT,
                  [&](IAudioObject* pAudio) { return pAudio->Delete(selection.m_nStart, selection.m_nEnd); });
}

void CWaveView::OnEditDelete()
{
    if (!AllChannelsSelected()) {
        AppMessageBox(IDS_DELETE_NEEDS_ALL_CHANNELS);
        return;
    }
    const CSection selection = GetSelection();
    EditInOneStep(IDS_STEP_DELETE,
                  [&](IAudioObject* pAudio) { return pAudio->Delete(selection.m_nStart, selection.m_nEnd); });
}

void CWaveView::OnEditCrop()
{
    const CSection selection = GetSelection();
    const int64_t nLength = GetLength();
    EditInOneStep(IDS_STEP_CROP, [&](IAudioObject* pAudio) {
        const HRESULT hr = pAudio->Delete(selection.m_nEnd, nLength);
        return FAILED(hr) ? hr : pAudio->Delete(0, selection.m_nStart);
    });
}

void CWaveView::PasteClipboard(int nMode, const CSection& section, bool bWholeSource, float fClipboardGain,
                               float fSelectionGain)
{
    CRecordingServices* pServices = CRecordingServices::Get();
    if (!pServices || !pServices->GetClipboard())
        return;
    const CMergeSource source{pServices->GetClipboard(), static_cast<uint32_t>(pServices->m_nClipboardMask)};
    const int nMask = IsEmptyRecording() ? -1 : GetChannelMask();
    GetDocument()->PasteAudio(source, nMode, section, nMask, bWholeSource, fClipboardGain, fSelectionGain);
}

void CWaveView::OnEditPaste()
{
    PasteClipboard(CMergeTask::Paste, CSection(GetCursorPosition(), std::numeric_limits<int64_t>::max()));
}

bool CWaveView::CanPasteDirectly()
{
    CRecordingServices* pServices = CRecordingServices::Get();
    CComQIPtr<IAudioReader> clipboard(pServices ? pServices->GetClipboard() : nullptr);
    long nRate = 0;
    short nChannels = 0;
    if (!clipboard || FAILED(clipboard->GetFormat(&nRate, &nChannels)) || nChannels < 1 || nChannels > 31)
        return false;
    const int32_t nAllClipboardChannels = static_cast<int32_t>((1u << nChannels) - 1);
    return AllChannelsSelected() &&
           (pServices->m_nClipboardMask & nAllClipboardChannels) == nAllClipboardChannels &&
           nChannels == GetDocument()->GetChannelCount() && nRate == GetDocument()->GetSampleRate();
}

// The selection gives way to as much of the clipboard as the selection is
// long, so a shorter clipboard leaves a shorter recording.
void CWaveView::OnEditOverwritePaste()
{
    const CSection selection = GetSelection();
    if (!CanPasteDirectly()) {
        PasteClipboard(CMergeTask::OverwritePaste, selection);
        return;
    }
    CRecordingServices* pServices = CRecordingServices::Get();
    IAudioObject* pClipboard = pServices->GetClipboard();
    const int64_t nLength =
        std::min(selection.m_nEnd - selection.m_nStart, pServices->GetClipboardLength());
    EditInOneStep(IDS_STEP_OVERWRITE_PASTE, [&](IAudioObject* pAudio) {
        const HRESULT hr = pAudio->Delete(selection.m_nStart, selection.m_nEnd);
        return FAILED(hr) ? hr : pAudio->Insert(selection.m_nStart, pClipboard, 0, nLength);
    });
}

void CWaveView::OnEditMixPaste()
{
    if (IsEmptyRecording()) {
        OnEditPaste();
        return;
    }
    CMixPasteDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    PasteClipboard(CMergeTask::MixPaste, GetSelection(), dialog.m_nTargetDuration == 1, dialog.m_fClipboardGain,
                   dialog.m_fSelectionGain);
}

void CWaveView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    CRecordingServices* pServices = CRecordingServices::Get();
    pCmdUI->Enable(pServices && pServices->GetClipboardLength() > 0);
}

void CWaveView::OnUpdateOverwritePaste(CCmdUI* pCmdUI)
{
    CRecordingServices* pServices = CRecordingServices::Get();
    const CSection selection = GetSelection();
    pCmdUI->Enable(pServices && pServices->GetClipboardLength() > 0 && selection.m_nEnd > selection.m_nStart);
}

bool CWaveView::ChooseFormatOfEmptyRecording()
{
    CAudioDoc* pDoc = GetDocument();
    if (pDoc->GetChannelCount() > 0)
        return true;
    CSampleFormatDlg dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    return SUCCEEDED(pDoc->m_pAudio->SetFormat(dialog.m_nSampleRate, static_cast<short>(dialog.m_nChannels),
                                               static_cast<short>(dialog.m_nResolution)));
}

void CWaveView::OnEditInsertSilence()
{
    CInsertSilenceDlg dialog(this);
    if (dialog.DoModal() != IDOK || !ChooseFormatOfEmptyRecording())
        return;
    const auto nLength = static_cast<int64_t>(GetDocument()->GetSampleRate() * static_cast<double>(dialog.m_fLength));
    CComPtr<IUnknown> silence = MakeSilence(nLength);
    if (!silence || nLength <= 0)
        return;
    const int64_t nCursor = GetCursorPosition();
    EditInOneStep(IDS_STEP_INSERT_SILENCE,
                  [&](IAudioObject* pAudio) { return pAudio->Insert(nCursor, silence, 0, nLength); });
}

void CWaveView::OnSoundRecord()
{
    if (!ChooseFormatOfEmptyRecording())
        return;
    CAudioDoc* pDoc = GetDocument();
    CRecordDlg dialog(pDoc, this);
    if (dialog.DoModal() != IDOK)
        return;
    CComQIPtr<IAudioStorage> storage(pDoc->GetTaskDestination());
    CComPtr<IUnknown> take;
    if (!storage || storage->GetData(&take.p) != S_OK || !take)
        return;
    LONGLONG nLength = 0;
    if (CComQIPtr<IAudioReader> reader(take); !reader || FAILED(reader->GetLength(&nLength)) || nLength <= 0)
        return;
    CComQIPtr<ILabelList> labels(pDoc->m_pAudio);
    const int64_t nCursor = GetCursorPosition();
    const CString strLabelFormat = LoadEditText(IDS_RECORD_LABEL_NAME);
    const bool bInserted = EditInOneStep(IDS_STEP_RECORD, [&](IAudioObject* pAudio) {
        HRESULT hr = pAudio->Insert(nCursor, take, 0, nLength);
        int nLabel = 0;
        for (POSITION pos = dialog.m_page.m_markers.GetHeadPosition(); pos && SUCCEEDED(hr) && labels;) {
            CString strName;
            strName.Format(strLabelFormat, ++nLabel);
            hr = labels->Add(nCursor + dialog.m_page.m_markers.GetNext(pos), CComBSTR(strName));
        }
        return hr;
    });
    if (bInserted && m_display)
        m_display->RefreshMarkers();
}

CComPtr<IUnknown> CWaveView::MakeSilence(int64_t nLength)
{
    CAudioDoc* pDoc = GetDocument();
    CComPtr<ISilenceGenerator> silence;
    CComPtr<IUnknown> reader;
    if (FAILED(CreateEngineObject(CLSID_SilenceGenerator, IID_ISilenceGenerator, &silence.p)) ||
        FAILED(silence->Prepare(nLength, pDoc->GetSampleRate(), pDoc->GetChannelCount())) ||
        FAILED(silence->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&reader.p))))
        reader.Release();
    return reader;
}

void CWaveView::OnVolumeMute()
{
    CAudioDoc* pDoc = GetDocument();
    const CSection selection = GetSelection();
    if (!AllChannelsSelected()) {
        StartTask(std::make_unique<CMuteTask>(pDoc, selection, static_cast<uint32_t>(GetChannelMask())));
        return;
    }
    const int64_t nLength = selection.m_nEnd - selection.m_nStart;
    CComPtr<IUnknown> silence = MakeSilence(nLength);
    if (!silence)
        return;
    pDoc->SnapshotMarkers(pDoc->m_pAudio);
    const bool bMuted = EditInOneStep(IDS_MUTE, [&](IAudioObject* pAudio) {
        const HRESULT hr = pAudio->Delete(selection.m_nStart, selection.m_nEnd);
        return FAILED(hr) ? hr : pAudio->Insert(selection.m_nStart, silence, 0, nLength);
    });
    // A muted range keeps its labels and regions where they were; a failed
    // mute was taken back with them.
    if (bMuted)
        pDoc->RemapMarkers(pDoc->m_pAudio, selection, nLength);
}

void CWaveView::OnEditUndo()
{
    CRecordingServices* pServices = CRecordingServices::Get();
    const int nSteps = pServices ? pServices->m_nUndoStepCount : 1;
    GetDocument()->UndoRedo(-nSteps);
    if (pServices)
        pServices->m_nUndoStepCount = 1;
}

void CWaveView::OnEditRedo()
{
    CRecordingServices* pServices = CRecordingServices::Get();
    const int nSteps = pServices ? pServices->m_nUndoStepCount : 1;
    GetDocument()->UndoRedo(nSteps);
    if (pServices)
        pServices->m_nUndoStepCount = 1;
}

namespace {

// "Undo Cut\tCtrl+Z": the newest name of the list, enabled while it has one.
void UpdateHistoryCommand(CCmdUI* pCmdUI, const CStringList& names, UINT nIDFormat)
{
    CString text;
    text.Format(LoadEditText(nIDFormat), names.IsEmpty() ? "" : static_cast<LPCSTR>(names.GetTail()));
    pCmdUI->SetText(text);
    pCmdUI->Enable(!names.IsEmpty());
}

} // namespace

void CWaveView::OnUpdateUndo(CCmdUI* pCmdUI)
{
    CStringList names;
    GetDocument()->GetUndoNames(names);
    UpdateHistoryCommand(pCmdUI, names, IDS_UNDO_MENU_TEXT);
}

void CWaveView::OnUpdateRedo(CCmdUI* pCmdUI)
{
    CStringList names;
    GetDocument()->GetRedoNames(names);
    UpdateHistoryCommand(pCmdUI, names, IDS_REDO_MENU_TEXT);
}

void CWaveView::OnFileInsertAudio()
{
    CStringList paths;
    if (!CAudioDoc::PromptForOpenFiles(LoadEditText(IDS_INSERT_AUDIO_FILE), paths))
        return;
    for (POSITION pos = paths.GetHeadPosition(); pos;)
        GetDocument()->InsertAudioFile(paths.GetNext(pos), GetCursorPosition(), FALSE);
}

void CWaveView::OnFileSaveSelection()
{
    CComPtr<IAudioObject> selection;
    if (FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &selection.p)))
        return;
    const CSection range = GetSelection();
    if (SUCCEEDED(GetDocument()->m_pAudio->CopyRange(selection, range.m_nStart, range.m_nEnd)))
        GetDocument()->DoSaveAs(selection);
}

void CWaveView::OnUpdateCrop(CCmdUI* pCmdUI)
{
    const CSection selection = GetSelection();
    pCmdUI->Enable(selection.m_nEnd - selection.m_nStart < GetLength());
}
