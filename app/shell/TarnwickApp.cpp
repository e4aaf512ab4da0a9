#include "TarnwickApp.h"

#include "ChildFrame.h"
#include "MainFrame.h"
#include "WaveView.h"
#include "resource.h"

#include "document/AudioDoc.h"
#include "tasks/MergeTask.h"
#include "classlib/app/CommandLineInfo.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/ole/OleInit.h"

namespace {

// Settings live under HKEY_CURRENT_USER\Software\V-EKO\Tarnwick 5.
const char kRegistryKey[] = "V-EKO";
const char kProfileName[] = "Tarnwick 5";
const UINT kRecentFileCount = 8;

} // namespace

BEGIN_MESSAGE_MAP(CTarnwickApp, CWinApp)
END_MESSAGE_MAP()

CTarnwickApp::CTarnwickApp() = default;

BOOL CTarnwickApp::InitInstance()
{
    if (!AfxOleInit())
        return FALSE;
    m_bOleStarted = TRUE;
    AfxEnableControlContainer();

    SetRegistryKey(kRegistryKey);
    m_pszProfileName = kProfileName;
    LoadStdProfileSettings(kRecentFileCount);
    CreatePlaybackDevice();
    SetFileDialogService(&m_fileDialogs);
    SetNewRecordingService(this);

    AddDocTemplate(new CMultiDocTemplate(IDR_RECORDING, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CWaveView)));

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
        return FALSE; // the frame has deleted itself
    m_pMainWnd = pMainFrame;

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // Without a file nothing opens yet.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileNew)
        commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return ProcessShellCommand(commandLine);
}

// The engine's output driver plays on the sound card, or on its null device
// at real-time rate when the machine has none. Without it recordings are
// still edited; they only cannot be heard.
void CTarnwickApp::CreatePlaybackDevice()
{
    IAudioDevice* pDevice = nullptr;
    if (SUCCEEDED(CreateEngineObject(CLSID_MmePlaybackDriver, IID_IAudioDevice, &pDevice)))
        m_playbackDevice.Attach(pDevice);
}

int CTarnwickApp::ExitInstance()
{
    SetFileDialogService(nullptr);
    SetNewRecordingService(nullptr);
    m_playbackDevice.Release();
    const int nExitCode = CWinApp::ExitInstance();
    if (m_bOleStarted)
        AfxOleTerm();
    return nExitCode;
}

// A new empty recording window, titled, into which the audio is pasted as
// a whole.
BOOL CTarnwickApp::NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle)
{
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* pRecordings = pos ? GetNextDocTemplate(pos) : nullptr;
    auto* pDoc = pRecordings ? dynamic_cast<CAudioDoc*>(pRecordings->OpenDocumentFile(nullptr)) : nullptr;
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
