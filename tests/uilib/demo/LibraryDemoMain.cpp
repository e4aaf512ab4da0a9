// The library demo program: LibraryDemo.exe NAME [LOOK] opens the page NAME
// in the look LOOK (default, xp, 2003, vs2005 or 2007; the default look
// when none is named).
#include <windows.h>

#include <sstream>
#include <string>

#include "DemoPages.h"
#include "classlib/app/WinApp.h"
#include "classlib/ole/OleInit.h"
#include "classlib/windows/Wnd.h"
#include "frames/Workspace.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager2007.h"
#include "theme/VisualManagerVS2005.h"

namespace {

// The look's class by its name; FALSE for an unknown name.
BOOL FindLook(const std::string& name, CRuntimeClass*& look)
{
    const struct
    {
        const char* name;
        CRuntimeClass* lookClass;
    } looks[] = {{"default", nullptr},
                 {"xp", RUNTIME_CLASS(CVaroVisualManagerXP)},
                 {"2003", RUNTIME_CLASS(CVaroVisualManager2003)},
                 {"vs2005", RUNTIME_CLASS(CVaroVisualManagerVS2005)},
                 {"2007", RUNTIME_CLASS(CVaroVisualManager2007)}};
    for (const auto& known : looks)
        if (name == known.name) {
            look = known.lookClass;
            return TRUE;
        }
    return FALSE;
}

// The demo runs as a program of the library would: through the application
// object's message loop, whose idle time updates the bars' commands and
// shows the frames that wait for it.
class CLibraryDemoApp : public CWinApp, public CVaroWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    BOOL m_oleStarted = FALSE;
};

BOOL CLibraryDemoApp::InitInstance()
{
    std::string name, lookName = "default";
    std::istringstream(m_lpCmdLine ? m_lpCmdLine : "") >> name >> lookName;
    if (lookName.empty())
        lookName = "default";
    const DemoPage* page = FindDemoPage(name);
    if (!page) {
        std::string message = "Name a page of the demonstration:";
        for (const DemoPage& known : DemoPageTable())
            message += std::string("\n    ") + known.name;
        MessageBoxA(nullptr, message.c_str(), "Library demo", MB_ICONINFORMATION);
        m_msgCur.wParam = 2;
        return FALSE;
    }
    CRuntimeClass* look = nullptr;
    if (!FindLook(lookName, look)) {
        MessageBoxA(nullptr, "Name a look: default, xp, 2003, vs2005 or 2007.", "Library demo", MB_ICONINFORMATION);
        m_msgCur.wParam = 2;
        return FALSE;
    }
    SetDefaultVisualManager(look);
    // Drag and drop and the clipboard's data objects need OLE, as in the program.
    m_oleStarted = AfxOleInit();
    if (!m_oleStarted) {
        MessageBoxA(nullptr, "OLE could not be started.", DemoPageTitle(name).c_str(), MB_ICONERROR);
        m_msgCur.wParam = 1;
        return FALSE;
    }
    SetRegistryBase(("LibraryDemo-" + name).c_str());
    InitShellManager();
    CWnd* window = page->open();
    if (!window) {
        MessageBoxA(nullptr, "The page could not be shown.", DemoPageTitle(name).c_str(), MB_ICONERROR);
        m_msgCur.wParam = 1;
        return FALSE;
    }
    // The page's window ends the program when it closes.
    m_pMainWnd = window;
    window->SetForegroundWindow();
    return TRUE;
}

int CLibraryDemoApp::ExitInstance()
{
    const int exitCode = static_cast<int>(m_msgCur.wParam);
    VaroCleanUp();
    if (m_oleStarted)
        AfxOleTerm();
    return exitCode;
}

CLibraryDemoApp theDemo;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previousInstance, commandLine, showCommand);
}
