// Shows the demonstration frame with its panes tabbed on the left and the
// File menu and its Recent Files sub-menu open, for a look at the bars by eye.
#include <windows.h>

#include "BarsDemoFrame.h"
#include "commandbars/PopupMenu.h"
#include "theme/GlobalData.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    auto* frame = new CBarsDemoFrame;
    if (!frame->CreateDemo({40, 40, 720, 480}) || !frame->AddPanes()) {
        MessageBoxA(nullptr, "The demonstration frame could not be created.", "Bars", MB_ICONERROR);
        return 1;
    }
    frame->SetForegroundWindow();
    // File, then its Recent Files sub-menu (the fifth item).
    if (auto* file = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(0));
        file && file->OnClick(&frame->menuBar, FALSE) && file->popupMenu) {
        CVaroPopupMenuBar* items = file->popupMenu->GetMenuBar();
        items->SetHotButton(items->CommandToIndex(static_cast<UINT>(-1)));
        if (auto* recent = dynamic_cast<CVaroToolbarMenuButton*>(items->GetHotButton()))
            recent->OpenPopupMenu(items);
    }
    MSG message;
    const HWND window = frame->m_hWnd;
    while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (CWnd::WalkPreTranslateTree(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    VaroCleanUp();
    return 0;
}
