// The library demo program: LibraryDemo.exe NAME opens the page NAME.
#include <windows.h>

#include <sstream>
#include <string>

#include "DemoPages.h"
#include "classlib/ole/OleInit.h"
#include "classlib/windows/Wnd.h"
#include "frames/Workspace.h"
#include "theme/GlobalData.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    std::string name;
    std::istringstream(commandLine ? commandLine : "") >> name;
    const DemoPage* page = FindDemoPage(name);
    if (!page) {
        std::string message = "Name a page of the demonstration:";
        for (const DemoPage& known : DemoPageTable())
            message += std::string("\n    ") + known.name;
        MessageBoxA(nullptr, message.c_str(), "Library demo", MB_ICONINFORMATION);
        return 2;
    }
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
