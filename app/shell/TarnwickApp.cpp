#include "TarnwickApp.h"

#include "ChildFrame.h"
#include "MainFrame.h"
#include "RecordingDoc.h"
#include "RecordingView.h"
#include "resource.h"

#include "classlib/app/CommandLineInfo.h"
#include "classlib/docview/DocTemplate.h"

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
    SetRegistryKey(kRegistryKey);
    m_pszProfileName = kProfileName;
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(new CMultiDocTemplate(IDR_RECORDING, RUNTIME_CLASS(CRecordingDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CRecordingView)));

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
