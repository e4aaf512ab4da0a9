#include "document/AudioDoc.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "CoreResource.h"
#include "TimeString.h"
#include "FilterLookup.h"
#include "dialogs/AppMessageBox.h"
#include "document/EditingState.h"
#include "document/PlaybackDeviceSource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/gdi/Menu.h"
#include "classlib/ole/ConnectionPoint.h"
#include "classlib/windows/CmdUI.h"

IMPLEMENT_DYNCREATE(CAudioDoc, CWizardDoc)

BEGIN_MESSAGE_MAP(CAudioDoc, CWizardDoc)
    ON_COMMAND(ID_TASK_ABORT, OnAbortTask)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
    // Opening and saving recordings.
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    // Processing.
    ON_COMMAND(ID_CONVERT_SAMPLE_FORMAT, OnConvertSampleFormat)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_SAMPLE_FORMAT, OnUpdateConvertSampleFormat)
    // Tracks and regions.
    ON_COMMAND(ID_AUTO_TRACK_SPLITTING, OnAutoSplitTracks)
    ON_UPDATE_COMMAND_UI(ID_AUTO_TRACK_SPLITTING, OnUpdateAutoSplitTracks)
    ON_COMMAND(ID_SAVE_REGIONS_TO_FILES, OnSaveRegionsToFiles)
    ON_UPDATE_COMMAND_UI(ID_SAVE_REGIONS_TO_FILES, OnUpdateSaveRegionsToFiles)
    ON_COMMAND(ID_EDIT_PROPERTIES, OnEditProperties)
END_MESSAGE_MAP()

BEGIN_DISPATCH_MAP(CAudioDoc, CWizardDoc)
    DISP_FUNCTION_ID(CAudioDoc, "FireStoreUndo", 1, OnStoreUndo, VT_EMPTY, VTS_BSTR VTS_UNKNOWN)
END_DISPATCH_MAP()

// The audio object's events reach the document through its automation
// dispatch, which the dispatch map above serves.
BEGIN_INTERFACE_MAP(CAudioDoc, CWizardDoc)
    INTERFACE_PART(CAudioDoc, DIID_IAudioEvents, Dispatch)
END_INTERFACE_MAP()

namespace {

CComQIPtr<IAudioReader> ReaderOf(IAudioObject* pAudio)
{
    return CComQIPtr<IAudioReader>(pAudio);
}

} // namespace

CAudioDoc::CAudioDoc()
{
    EnableAutomation();

    if (FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &m_pAudio))) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        AfxThrowUserException();
    }

    IAudioDevice* pDevice = nullptr;
    if (auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp()))
        pDevice = pSource->GetPlaybackDevice();
    m_pAudio->SetDevice(pDevice);

    DWORD dwCookie = 0;
    if (AfxConnectionAdvise(m_pAudio, DIID_IAudioEvents, GetIDispatch(FALSE), TRUE, &dwCookie))
        m_dwEventCookie = dwCookie;

    CreateStorage();

    m_strSaveFilter = BuildExportFilterString();
}

void CAudioDoc::CreateStorage()
{
    if (SUCCEEDED(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &m_pStorage)))
        return;
    AfxMessageBox(IDS_TEMP_DIR_FALLBACK);
    char szTempPath[MAX_PATH + 1] = {};
    const DWORD nLength = GetTempPathA(MAX_PATH, szTempPath);
    if (nLength > 0 && nLength < MAX_PATH)
        AfxGetApp()->WriteProfileString("Directories", "Temporary", szTempPath);
    CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &m_pStorage);
}

CAudioDoc::~CAudioDoc()
{
    if (m_pRunningTask) {
        // Only reached when the program ends under a running task.
        m_pRunningTask->Abort();
        m_pRunningTask.reset();
    }
    ClearSnapshots();

    m_pAudio->Close();
    if (m_dwEventCookie != 0)
        AfxConnectionUnadvise(m_pAudio, DIID_IAudioEvents, GetIDispatch(FALSE), TRUE, m_dwEventCookie);

    m_plugInMenus.clear();
    m_undoList.clear();
    m_redoList.clear();

    m_noiseProfile.Destroy();
    ReleaseEngineObjects();
}

void CAudioDoc::ReleaseEngineObjects()
{
    m_pStorage.Release();
    m_pAudio.Release();
}

void CAudioDoc::OnStoreUndo(LPCSTR lpszName, LPUNKNOWN pState)
{
    SetModifiedFlag(TRUE);
    CComQIPtr<IAudioObject> state(pState);
    if (!state)
        return;
    auto step = std::make_unique<CEditingState>(lpszName, state);
    if (step->IsValid())
        m_undoList.push_back(std::move(step));   // else the change stands; only its undo step is lost
    m_redoList.clear();
}

BOOL CAudioDoc::UndoRedo(int nCount)
{
    // The worker of a running task reads the recording; it must not change
    // under it.
    if (m_pRunningTask)
        return FALSE;

    if (FAILED(m_pAudio->BeginEdit(0, CComBSTR(L""))))
        return FALSE;
    bool bMoved = false;
    for (int i = 0; i < nCount; ++i)
        bMoved |= MoveThroughHistory(m_redoList, m_undoList);
    for (int i = 0; i > nCount; --i)
        bMoved |= MoveThroughHistory(m_undoList, m_redoList);
    m_pAudio->EndEdit();
    // The audio no longer matches the file: closing must ask, also when
    // the step undone was the one saved.
    if (bMoved)
        SetModifiedFlag(TRUE);

    if (m_pStorage)
        m_pStorage->SetFormat(GetSampleRate(), GetChannelCount());
    UpdateAllViews(nullptr, HINT_HISTORY_MOVED);
    return TRUE;
}

// Restores the newest step of `from` and keeps the state it replaces, under
// the same name, as the newest step of `to`.
bool CAudioDoc::MoveThroughHistory(CEditingSteps& from, CEditingSteps& to)
{
    if (from.empty())
        return false;
    const CEditingState& newest = *from.back();
    auto current = std::make_unique<CEditingState>(newest.GetName(), m_pAudio);
    // Without a copy of the present state the move could not be reversed.
    if (!current->IsValid() || FAILED(newest.m_pState->CopyTo(m_pAudio)))
        return false;
    to.push_back(std::move(current));
    from.pop_back();
    return true;
}

void CAudioDoc::GetUndoNames(CStringList& names) const
{
    for (const auto& step : m_undoList)
        names.AddTail(step->GetName());
}

void CAudioDoc::GetRedoNames(CStringList& names) const
{
    for (const auto& step : m_redoList)
        names.AddTail(step->GetName());
}

void CAudioDoc::ReadFormat(long& nRate, short& nChannels)
{
    nRate = 0;
    nChannels = 0;
    if (auto reader = ReaderOf(m_pAudio))
        reader->GetFormat(&nRate, &nChannels);
}

short CAudioDoc::GetChannelCount()
{
    long nRate;
    short nChannels;
    ReadFormat(nRate, nChannels);
    return nChannels;
}

long CAudioDoc::GetSampleRate()
{
    long nRate;
    short nChannels;
    ReadFormat(nRate, nChannels);
    return nRate;
}

int64_t CAudioDoc::GetLength()
{
    LONGLONG nLength = 0;
    if (auto reader = ReaderOf(m_pAudio))
        reader->GetLength(&nLength);
    return nLength;
}

void CAudioDoc::InitTimeString(CTimeString& timeString)
{
    timeString.m_nMode = static_cast<int>(AfxGetApp()->GetProfileInt("TimeString", "Mode", 0));
    long nRate = GetSampleRate();
    if (nRate <= 0)
        nRate = 1;
    timeString.m_nSampleRate = nRate;

    // A tempo read from a file may be zero, negative or absurd: anything that
    // gives less than one frame per beat counts as one.
    const int32_t nFramesPerMinute = static_cast<int32_t>(nRate) * 60;
    const double dFramesPerBeat = std::trunc(nFramesPerMinute / static_cast<double>(m_fTempo));
    timeString.m_nFramesPerBeat = std::isfinite(dFramesPerBeat) && dFramesPerBeat >= 1.0 && dFramesPerBeat < 9.0e18
                                      ? static_cast<int64_t>(dFramesPerBeat)
                                      : 1;
    timeString.m_nBeatsPerBar = m_nBeatsPerBar;
}

void CAudioDoc::SetTitle(LPCSTR lpszTitle)
{
    if (!m_bWizardMode) {
        CWizardDoc::SetTitle(lpszTitle);
        return;
    }
    CString strWizardTitle;
    strWizardTitle.LoadString(IDS_CLEANING_WIZARD);
    CWizardDoc::SetTitle(strWizardTitle);
}

BOOL CAudioDoc::OnNewDocument()
{
    UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    return CWizardDoc::OnNewDocument();
}
