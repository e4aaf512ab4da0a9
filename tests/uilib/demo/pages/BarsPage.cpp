// The page "bars": the library's MDI frame with its bars, panes and status
// bar and two recordings, the Window menu open over them. The layout the
// user leaves is there again at the next start.
#include "DemoMDIFrame.h"
#include "commandbars/PopupMenu.h"

CWnd* OpenBarsPage()
{
    auto* frame = new CDemoMDIFrame; // deletes itself with its window
    frame->tabGroups = TRUE;
    if (!frame->CreateDemo())
        return nullptr;
    frame->OpenDocument("Recording 1");
    frame->OpenDocument("Recording 2");
    frame->SetForegroundWindow();
    // The Window menu (the third item) lists the recordings.
    if (auto* window = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(2)))
        window->OnClick(&frame->menuBar, FALSE);
    return frame;
}
