// The library demo program: LibraryDemo.exe NAME [LOOK] opens the page NAME
// in the look LOOK (default, xp, 2003, vs2005 or 2007; the default look
// when none is named).
#include <windows.h>

#include <sstream>
#include <string>

#include "DemoPages.h"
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

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    std::string name, lookName = "default";
    std::istringstream(commandLine ? commandLine : "") >> name >> lookName;
    if (lookName.empty())
        lookName = "default";
    const DemoPage* page = FindDemoPage(name);
    if (!page) {
        std::string message = "Name a page of the demonstration:";
        for (const DemoPage& known : DemoPageTable())
            message += std::string("\n    ") + known.name;
        MessageBoxA(nullptr, message.c_str(), "Library demo", MB_ICONINFORMATION);
        return 2;
    }
    CRuntimeClass* look = nullptr;
    if (!FindLook(lookName, look)) {
        MessageBoxA(nullptr, "Name a look: default, xp, 2003, vs2005 or 2007.", "Library demo", MB_ICONINFORMATION);
        return 2;
    }
    SetDefaultVisualManager(look);
    // Drag and drop and the clipboard's data objects need OLE, as in the program.
    if (!AfxOleInit()) {
        MessageBoxA(nullptr, "OLE could not be started.", DemoPageTitle(name).c_str(), MB_ICONERROR);
        return 1;
    }
    CVaroWorkspace workspace;
    workspace.SetRegistryBase(("LibraryDemo-" + name).c_str());
    workspace.InitShellManager();
    CWnd* window = page->open();
    if (!window) {
        MessageBoxA(nullptr, "The page could not be shown.", DemoPageTitle(name).c_str(), MB_ICONERROR);
        return 1;
    }
    window->SetForegroundWindow();
    MSG message;
    const HWND handle = window->m_hWnd;
    while (IsWindow(handle) && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (CWnd::WalkPreTranslateTree(handle, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    VaroCleanUp();
    AfxOleTerm();
    return 0;
}
