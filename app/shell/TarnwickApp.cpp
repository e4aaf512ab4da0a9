#include "TarnwickApp.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "ChildFrame.h"
#include "MainFrame.h"
#include "DeviceSettings.h"
#include "Mp3CheckDialog.h"
#include "StartupChecks.h"
#include "StartupTimes.h"
#include "UpdateCheck.h"
#include "UpdateMessageDlg.h"
#include "VstPlugInList.h"
#include "WaveView.h"
#include "resource.h"

#include "BatchWizDoc.h"
#include "CDProjectDoc.h"
#include "CDProjectView.h"
#include "CleaningWizDoc.h"
#include "ColorMapView.h"
#include "dialogs/AppMessageBox.h"
#include "document/AudioDoc.h"
#include "document/EarlyImport.h"
#include "tasks/MergeTask.h"
#include "wizard/WizardView.h"
#include "classlib/app/CommandLineInfo.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/ole/OleInit.h"
#include "classlib/ole/OleMessageFilter.h"
#include "theme/GlobalData.h"

namespace {

const char kAppName[] = "V-EKO Tarnwick 5";
// Settings live under HKEY_CURRENT_USER\Software\V-EKO\Tarnwick 5.
const char kRegistryKey[] = "V-EKO";
const char kProfileName[] = "Tarnwick 5";
const char kLayoutSection[] = "Settings";
const UINT kRecentFileCount = 8;

} // namespace

CTarnwickApp::CTarnwickApp() : CWinApp(kAppName), CVaroWorkspace(TRUE) {}

BOOL CTarnwickApp::InitInstance()
{
    NoteProcessCreated();
    NoteStartupMoment("program started");
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    InitShellManager();
    CWinApp::InitInstance();

    if (!CheckColorDepth())
        return FALSE;
    if (!AfxOleInit()) {
        AfxMessageBox("Unable to initialize OLE subsystem.");
        return FALSE;
    }
    m_bOleStarted = TRUE;
    AfxEnableControlContainer();
    m_pSocketLayer = std::make_unique<CSocketLayer>();
    NoteStartupMoment("OLE started");

    SetRegistryKey(kRegistryKey);
    m_pszProfileName = kProfileName;
    LoadStdProfileSettings(kRecentFileCount);
    SetRegistryBase(kLayoutSection);
    PassVstFoldersToEngine(ProgramKey());

    if (COleMessageFilter* pFilter = AfxOleGetMessageFilter()) {
        pFilter->EnableBusyDialog(FALSE);
        pFilter->EnableNotRespondingDialog(FALSE);
    }
    RegisterSharedMessages();
    NoteStartupMoment("settings read");

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    if (!m_singleInstance.Claim()) {
        if (!HandOverToFirstInstance(CString(m_lpCmdLine ? m_lpCmdLine : "").Trim()))
            AppMessageBox(IDS_ALREADY_RUNNING);
        return FALSE;
    }
    ShowSplash();
    // A long recording is read while the main window is built.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen)
        BeginEarlyImport(commandLine.m_strFileName);
    NoteStartupMoment("splash shown");

    if (!CheckDirectXVersion()) {
        AppMessageBox(IDS_DIRECTX_REQUIRED);
        return FALSE;
    }
    // Copy and cut need somewhere to put their audio.
    if (!GetClipboard())
        return FALSE;

    AddDocTemplates();
    CreatePlaybackDevice();
    SetFileDialogService(&m_fileDialogs);
    SetNewRecordingService(this);
    SetHelpService(this);
    NoteStartupMoment("playback device made");

    auto* pMainFrame = new CMainFrame;
    m_pMainWnd = pMainFrame;
    pMainFrame->SetTitle(kAppName);
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        m_pMainWnd = nullptr; // the frame has deleted itself
        return FALSE;
    }
    pMainFrame->ShowWindow(SW_SHOW);
    pMainFrame->UpdateWindow();
    NoteStartupMoment("main window shown");
    if (IsMp3CodecCheckNeeded()) {
        CMp3CheckDialog offer;
        offer.DoModal();
    }
    if (GetProfileInt(kUpdatesSection, kStartCheckEntry, 1) != 0)
        CheckForUpdatesAtStart();

    if (commandLine.m_nShellCommand == CCommandLineInfo::FileNew) {
        OnCleaningWizard();
        return TRUE;
    }
    NoteStartupMoment("start checks done");
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    NoteStartupMoment("recording opened");
    // The opened recording is drawn now rather than after whatever waits in
    // the message queue.
    m_pMainWnd->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    NoteStartupMoment("first waveform painted");
    return TRUE;
}

void CTarnwickApp::OnBeforeLoadState()
{
    NoteStartupMoment("layout load begun");
}

void CTarnwickApp::OnAfterLoadState()
{
    NoteStartupMoment("layout loaded");
}

BOOL CTarnwickApp::CheckColorDepth()
{
    HDC hScreen = GetDC(nullptr);
    const int nPlanes = hScreen ? GetDeviceCaps(hScreen, PLANES) : 0;
    const int nBits = hScreen ? GetDeviceCaps(hScreen, BITSPIXEL) : 0;
    if (hScreen)
        ReleaseDC(nullptr, hScreen);
    if (IsColorDepthEnough(nPlanes, nBits))
        return TRUE;
    AppMessageBox(IDS_COLOR_DEPTH_TOO_LOW);
    return FALSE;
}

void CTarnwickApp::AddDocTemplates()
{
    auto add = [this](UINT nId, CRuntimeClass* pDocClass, CRuntimeClass* pViewClass) {
        auto* pTemplate = new CMultiDocTemplate(nId, pDocClass, RUNTIME_CLASS(CChildFrame), pViewClass);
        AddDocTemplate(pTemplate);
        return pTemplate;
    };
    m_pRecordingTemplate = add(IDR_RECORDING, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CWaveView));
    m_pCDProjectTemplate = add(IDR_CDPROJECT, RUNTIME_CLASS(CCDProjectDoc), RUNTIME_CLASS(CCDProjectView));
    m_pSpectrogramTemplate = add(IDR_SPECTROGRAM, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CColorMapView));
    m_pCleaningWizardTemplate = add(IDR_CLEANING_WIZARD, RUNTIME_CLASS(CCleaningWizDoc), RUNTIME_CLASS(CWizardView));
    m_pBatchWizardTemplate = add(IDR_BATCH_WIZARD, RUNTIME_CLASS(CBatchWizDoc), RUNTIME_CLASS(CWizardView));
}

// The driver the device settings chose, at the device index they chose. A
// driver that is no longer installed falls back to the engine's own output
// driver; without any driver recordings are still edited, only not heard.
void CTarnwickApp::CreatePlaybackDevice()
{
    int nDeviceIndex = 0;
    const CLSID driver = ReadDeviceSettings(false, nDeviceIndex);
    IAudioDevice* pDevice = nullptr;
    if (FAILED(CreateEngineObject(driver, IID_IAudioDevice, &pDevice))) {
        nDeviceIndex = 0;
        if (FAILED(CreateEngineObject(DefaultDriverClass(false), IID_IAudioDevice, &pDevice)))
            return;
    }
    m_playbackDevice.Attach(pDevice);
    m_playbackDevice->SelectDevice(nDeviceIndex);
}

int CTarnwickApp::ExitInstance()
{
    DropEarlyImport();
    SetFileDialogService(nullptr);
    SetNewRecordingService(nullptr);
    SetHelpService(nullptr);
    m_playbackDevice.Release();
    m_singleInstance.Close();
    m_pSplash.reset();
    SetClipboard(nullptr, 0);
    VaroCleanUp();
    m_pSocketLayer.reset();
    const int nExitCode = CWinApp::ExitInstance();
    if (m_bOleStarted)
        AfxOleTerm();
    return nExitCode;
}

// Builds the user chose to hear no more of stay silent here.
void CTarnwickApp::CheckForUpdatesAtStart()
{
    CUpdateMessageDlg updates(m_pMainWnd);
    CString strAddress;
    strAddress.LoadString(IDS_UPDATE_LIST_ADDRESS);
    const int nOffered = CheckForUpdate(updates, strAddress);
    const int nKnown = std::max(static_cast<int>(GetOwnBuildNumber()),
                                static_cast<int>(GetProfileInt(kUpdatesSection, kLastBuildEntry, 0)));
    if (nOffered > nKnown)
        updates.DoModal();
}

void CTarnwickApp::ShowSplash()
{
    m_pSplash = std::make_unique<CSplashScreen>(IDD_SPLASH);
    if (!m_pSplash->Create(IDD_SPLASH)) {
        m_pSplash.reset();
        return;
    }
    m_pSplash->ShowWindow(SW_SHOW);
    m_pSplash->UpdateWindow();
    m_pSplash->SetTimer(kSplashTimer, kSplashPeriod, nullptr);
}

void CTarnwickApp::MaximizeFirstView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos ? pDoc->GetNextView(pos) : nullptr;
    if (CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr)
        pFrame->ShowWindow(SW_MAXIMIZE);
}

void CTarnwickApp::OnCleaningWizard()
{
    auto* pDoc = dynamic_cast<CAudioDoc*>(m_pCleaningWizardTemplate->OpenDocumentFile(nullptr));
    if (!pDoc)
        return;
    pDoc->m_bWizardMode = true;
    pDoc->SetTitle("");
    MaximizeFirstView(pDoc);
}

// The second start stored its whole command line; the names on it are
// opened here one by one, as a start with them would have opened them.
void CTarnwickApp::OpenHandedOverCommandLine()
{
    const CString strCommandLine = GetProfileString("General", "LastCmdLine", "");
    int nArgs = 0;
    LPWSTR* ppArgs = nullptr;
    if (!strCommandLine.IsEmpty()) {
        const int nWide = MultiByteToWideChar(CP_ACP, 0, strCommandLine, -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(nWide > 0 ? nWide : 1), L'\0');
        MultiByteToWideChar(CP_ACP, 0, strCommandLine, -1, wide.data(), nWide);
        ppArgs = CommandLineToArgvW(wide.c_str(), &nArgs);
    }
    for (int i = 0; ppArgs && i < nArgs; ++i) {
        char szPath[MAX_PATH * 2] = {};
        if (ppArgs[i][0] == L'/' || ppArgs[i][0] == L'-')
            continue;
        if (WideCharToMultiByte(CP_ACP, 0, ppArgs[i], -1, szPath, sizeof szPath, nullptr, nullptr) > 0)
            OpenDocumentFile(szPath);
    }
    if (ppArgs)
        LocalFree(ppArgs);
}

// A new empty recording window, titled, into which the audio is pasted as
// a whole. The user's own clipboard is left as it is.
BOOL CTarnwickApp::NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle)
{
    if (!pAudio || !m_pRecordingTemplate)
        return FALSE;
    auto* pDoc = dynamic_cast<CAudioDoc*>(m_pRecordingTemplate->OpenDocumentFile(nullptr));
    if (!pDoc)
        return FALSE;
    if (lpszTitle && *lpszTitle)
        pDoc->SetTitle(lpszTitle);
    CMergeSource source;
    source.m_pAudio = pAudio;
    source.m_nChannelMask = static_cast<uint32_t>(nChannelMask);
    pDoc->PasteAudio(source, CMergeTask::Paste, CSection(0, 0), -1);
    return TRUE;
}
