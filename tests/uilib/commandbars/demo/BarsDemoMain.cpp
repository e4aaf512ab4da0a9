// Shows the library's MDI frame with its bars, panes and status bar and two
// recordings, the Window menu open over them, for a look at the frame by eye.
// The layout the user leaves is there again at the next start.
#include <windows.h>

#include "DemoMDIFrame.h"
#include "classlib/app/WinApp.h"
#include "commandbars/PopupMenu.h"
#include "frames/Workspace.h"
#include "theme/GlobalData.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CVaroWorkspace workspace;
    workspace.SetRegistryBase("BarsDemo");
    auto* frame = new CDemoMDIFrame;
    frame->tabGroups = TRUE;
    if (!frame->CreateDemo()) {
        MessageBoxA(nullptr, "The demonstration frame could not be created.", "Bars", MB_ICONERROR);
        return 1;
    }
    frame->OpenDocument("Recording 1");
    frame->OpenDocument("Recording 2");
    frame->SetForegroundWindow();
    // The Window menu (the third item) lists the recordings.
    if (auto* window = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(2)))
        window->OnClick(&frame->menuBar, FALSE);
    MSG message;
    const HWND handle = frame->m_hWnd;
    while (IsWindow(handle) && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (CWnd::WalkPreTranslateTree(handle, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    VaroCleanUp();
    return 0;
}
