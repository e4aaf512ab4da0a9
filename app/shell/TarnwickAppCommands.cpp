// The application's own commands: opening files and new documents, the
// wizards, the plug-in list and help.
#include "TarnwickApp.h"

#include <htmlhelp.h>

#include "ChainerBar.h"
#include "DeviceDlg.h"
#include "FreeDBPage.h"
#include "MainFrame.h"
#include "MainFrameResource.h"
#include "OptionsResource.h"
#include "SplashScreen.h"
#include "StartupChecks.h"
#include "UpdateCheck.h"
#include "UpdateMessageDlg.h"
#include "VstPlugInList.h"
#include "resource.h"

#include "CDProjectDoc.h"
#include "ExtractionDlg.h"
#include "CoreResource.h"
#include "DeviceSettings.h"
#include "dialogs/AppMessageBox.h"
#include "EngineServices.h"
#include "Registry.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/View.h"
#include "classlib/dialogs/PropertySheet.h"
#include "options/DirectoriesPage.h"
#include "options/EditorPage.h"
#include "options/SpectrogramPage.h"
#include "options/VSTDirectoriesDlg.h"
#include "options/ViewPage.h"
#include "options/WaveletPage.h"
#include "classlib/res/FrameworkResource.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"

namespace {

const char kHelpFile[] = "Tarnwick5.chm";
const char kInstallDirectory[] = "InstallDirectory";
const UINT kEffectChainPaneId = 59430;
const char kChainExtension[] = ".aec";

} // namespace

BEGIN_MESSAGE_MAP(CTarnwickApp, CWinApp)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_NEW_RECORDING, OnNewRecording)
    ON_COMMAND(ID_FILE_NEW_CD_PROJECT, OnNewCDProject)
    ON_COMMAND(ID_IMPORT_CD_TRACKS, OnImportCDTracks)
    ON_COMMAND(ID_CLEANING_WIZARD, OnCleaningWizard)
    ON_COMMAND(ID_BATCH_WIZARD, OnBatchWizard)
    ON_COMMAND(ID_REFRESH_PLUGINS, OnRefreshPlugIns)
    ON_COMMAND(ID_DEVICE_SETTINGS, OnDeviceSettings)
    ON_COMMAND(ID_HELP_FINDER, OnHelpTopics)
    ON_COMMAND(ID_CONTEXT_HELP, OnHelpTopics)
    ON_COMMAND(ID_HELP, OnHelpTopics)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpTopics)
    ON_COMMAND(ID_PREFERENCES, OnPreferences)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_VST_DIRECTORIES, OnVstDirectories)
    ON_COMMAND(ID_CHECK_FOR_UPDATES, OnCheckForUpdates)
END_MESSAGE_MAP()

CVaroBaseControlBar* CTarnwickApp::FindEffectChainPane() const
{
    auto* pSite = dynamic_cast<CVaroDockSite*>(m_pMainWnd);
    CVaroDockManager* pPanes = pSite ? pSite->GetDockManager() : nullptr;
    return pPanes ? pPanes->FindBarByID(kEffectChainPaneId, TRUE) : nullptr;
}

BOOL CTarnwickApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Its own toolbar's commands reach it this way wherever the focus is.
    CVaroBaseControlBar* pChain = FindEffectChainPane();
    if (pChain && pChain->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CDocument* CTarnwickApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    const CString path = lpszFileName ? lpszFileName : "";
    if (path.GetLength() < 4 || path.Right(4).CompareNoCase(kChainExtension) != 0)
        return CWinApp::OpenDocumentFile(lpszFileName);
    // A file that is no chain is reported by the pane; the recording opens all the same.
    if (auto* pChain = DYNAMIC_DOWNCAST(CChainerBar, FindEffectChainPane()))
        pChain->LoadChain(path);
    return m_pRecordingTemplate->OpenDocumentFile(nullptr);
}

CString CTarnwickApp::ProgramKey() const
{
    return CString("Software\\") + m_pszRegistryKey + "\\" + m_pszProfileName;
}

void CTarnwickApp::OnFileOpen()
{
    CStringList paths;
    if (!CAudioDoc::PromptForOpenFiles("", paths))
        return;
    for (POSITION pos = paths.GetHeadPosition(); pos;)
        OpenDocumentFile(paths.GetNext(pos));
}

void CTarnwickApp::OnNewRecording()
{
    m_pRecordingTemplate->OpenDocumentFile(nullptr);
}

void CTarnwickApp::OnNewCDProject()
{
    m_pCDProjectTemplate->OpenDocumentFile(nullptr);
}

void CTarnwickApp::OnImportCDTracks()
{
    CComPtr<IAudioStorage> storage;
    if (FAILED(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p))) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        return;
    }
    CComQIPtr<IAudioWriter> writer(storage);
    if (!writer)
        return;
    CExtractionDlg dialog(writer, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    // The storage hands its parts out in the order they were written: the
    // marked tracks from the head of the list. A part that a read error cut
    // short comes after them, with no mark left to pair it with.
    CComPtr<IUnknown> part;
    HRESULT hr = storage->GetData(&part.p);
    for (const CCDTrackInfo& track : dialog.m_tracks) {
        if (!track.m_bExtract)
            continue;
        if (hr != S_OK || !part)
            break;
        OpenExtractedTrack(track, dialog, part);
        part.Release();
        hr = storage->GetNextData(&part.p);
    }
}

void CTarnwickApp::OpenExtractedTrack(const CCDTrackInfo& track, const CExtractionDlg& album, IUnknown* pPart)
{
    auto* pDoc = dynamic_cast<CAudioDoc*>(m_pRecordingTemplate->OpenDocumentFile(nullptr));
    CComQIPtr<IAudioObject> audio(pPart);
    if (!pDoc || !audio)
        return;
    pDoc->m_strAlbum = album.m_strAlbum;
    pDoc->m_strArtist = album.m_strArtist;
    pDoc->m_strYear = album.m_strYear;
    pDoc->m_strGenre = album.m_strGenre;
    pDoc->m_strTitle = track.m_strTitle;
    pDoc->SetTitle(track.m_strTitle);
    if (m_pMainWnd)
        m_pMainWnd->UpdateWindow();
    pDoc->LoadFromStorage(audio);
    pDoc->m_pAudio->SetFormat(44100, 2, 16);
    pDoc->SetModifiedFlag(TRUE);
}

void CTarnwickApp::OnBatchWizard()
{
    if (CDocument* pDoc = m_pBatchWizardTemplate->OpenDocumentFile(nullptr))
        MaximizeFirstView(pDoc);
}

bool CTarnwickApp::CreateCDProjectFromRegions(IAudioObject* pAudio)
{
    CComQIPtr<IMarkerList> regions(pAudio);
    long nCount = 0;
    if (!regions || FAILED(regions->GetCount(&nCount)) || nCount < 1)
        return false;
    auto* pProject = dynamic_cast<CCDProjectDoc*>(m_pCDProjectTemplate->OpenDocumentFile(nullptr));
    if (!pProject)
        return false;
    // Each region goes to the head of the list: the last one first, so that
    // the tracks end up in the regions' order.
    for (long i = nCount - 1; i >= 0; --i) {
        CComPtr<IAudioObject> track;
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR name;
        if (FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &track.p)) ||
            FAILED(regions->Get(i, &nStart, &nEnd, &name)) || FAILED(pAudio->CopyRange(track, nStart, nEnd)))
            continue;
        const BSTR text = name;
        pProject->InsertTrack(WideToAnsi(text ? text : L"").c_str(), 0, track);
    }
    return true;
}

void CTarnwickApp::OnRefreshPlugIns()
{
    RefreshPlugIns(true);
}

void CTarnwickApp::RefreshPlugIns(bool bWithDirectX)
{
    CWaitCursor wait;
    if (bWithDirectX) {
        CComPtr<IPlugInScanner> scanner;
        // The scanner's findings are its own business; a failed scan leaves the old list.
        if (SUCCEEDED(CreateEngineObject(CLSID_PlugInScanner, IID_IPlugInScanner, &scanner.p)))
            scanner->Refresh(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
    }
    RefreshVstPlugIns(ProgramKey());
}

void CTarnwickApp::OnVstDirectories()
{
    CVSTDirectoriesDlg dlg(ProgramKey(), m_pMainWnd);
    if (dlg.DoModal() == IDOK)
        RefreshPlugIns(false);
}

void CTarnwickApp::OnPreferences()
{
    CEditorPage editor;
    CViewPage view;
    CDirectoriesPage directories;
    CFreeDBPage cddb;
    CSpectrogramPage spectrogram;
    CWaveletPage wavelet;
    CPropertySheet sheet(IDS_PREFERENCES, m_pMainWnd);
    for (CPropertyPage* pPage : std::initializer_list<CPropertyPage*>{&editor, &view, &directories, &cddb, &spectrogram, &wavelet})
        sheet.AddPage(pPage);
    sheet.DoModal();
    CWaitCursor wait;
    UpdateAllRecordings();
}

void CTarnwickApp::OnAppAbout()
{
    CSplashScreen about;
    about.DoModal();
}

// Unlike the check at start-up, the command also offers builds the user
// chose to hear no more of, and says so when the list could not be read:
// "no updates" would then be a guess.
void CTarnwickApp::OnCheckForUpdates()
{
    CUpdateMessageDlg updates(m_pMainWnd);
    CString strAddress;
    strAddress.LoadString(IDS_UPDATE_LIST_ADDRESS);
    CString strFailure;
    const int nOffered = CheckForUpdate(updates, strAddress, &strFailure);
    if (static_cast<int>(GetOwnBuildNumber()) < nOffered) {
        updates.DoModal();
    } else if (!strFailure.IsEmpty()) {
        CString message;
        message.Format(IDS_UPDATE_CHECK_FAILED, static_cast<LPCSTR>(strFailure));
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    } else {
        AfxMessageBox(IDS_NO_UPDATES);
    }
}

void CTarnwickApp::OnHelpTopics()
{
    ShowHelpTopic("Introduction");
}

CString CTarnwickApp::HelpFilePath() const
{
    CRegistry install;
    CString folder;
    if (install.Open(HKEY_LOCAL_MACHINE, ProgramKey(), TRUE) == ERROR_SUCCESS)
        folder = install.GetString(kInstallDirectory, "");
    return folder + "\\" + kHelpFile;
}

CString CTarnwickApp::HelpTopicAddress(LPCSTR lpszTopic) const
{
    return HelpFilePath() + "::/" + lpszTopic + ".htm";
}

bool CTarnwickApp::OpenHelpViewer(const CString& address)
{
    return HtmlHelpA(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, address, HH_DISPLAY_TOPIC, 0) != nullptr;
}

void CTarnwickApp::ShowHelpTopic(LPCSTR lpszTopic)
{
    // The help window says nothing of a file it cannot open: without a word
    // here the command would seem to do nothing.
    const CString file = HelpFilePath();
    CString message;
    if (::GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES)
        message.Format(IDS_HELP_FILE_MISSING, static_cast<LPCSTR>(file));
    else if (!OpenHelpViewer(HelpTopicAddress(lpszTopic)))
        message.Format(IDS_HELP_NOT_SHOWN, static_cast<LPCSTR>(file));
    else
        return;
    AppMessageBoxText(message);
}

void CTarnwickApp::OnDeviceSettings()
{
    CDeviceDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    int nDeviceIndex = 0;
    const CLSID driver = ReadDeviceSettings(false, nDeviceIndex);
    CComPtr<IAudioDevice> device;
    if (FAILED(CreateEngineObject(driver, IID_IAudioDevice, &device.p))) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        return;
    }
    device->SelectDevice(nDeviceIndex);
    m_playbackDevice = device;
    if (auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pFrame->ConnectAnalyzers();
    for (POSITION pos = m_pRecordingTemplate->GetFirstDocPosition(); pos;) {
        auto* pDoc = dynamic_cast<CAudioDoc*>(m_pRecordingTemplate->GetNextDoc(pos));
        if (pDoc && pDoc->m_pAudio)
            pDoc->m_pAudio->SetDevice(m_playbackDevice);
    }
}
