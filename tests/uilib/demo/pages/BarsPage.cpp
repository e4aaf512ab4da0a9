// The page "bars": the library's MDI frame with its bars, panes and status
// bar and two recordings, the Window menu open over them. The layout the
// user leaves is there again at the next start. The keyboard, mouse and
// user-tools managers exist here (the program has none), so View >
// Customize... shows the sheet's Keyboard page too.
#include <memory>

#include "DemoMDIFrame.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/UserToolsManager.h"

namespace {

// The user tools take the commands of this range; the placeholder stands for them in a menu.
constexpr UINT toolsPlaceholder = 0x8100;
constexpr UINT firstToolCommand = 0x8101;
constexpr UINT lastToolCommand = 0x8110;

// The managers live as long as the demo program.
void CreateManagers()
{
    static std::unique_ptr<CVaroKeyboardManager> keyboard = std::make_unique<CVaroKeyboardManager>();
    static std::unique_ptr<CVaroMouseManager> mouse = [] {
        auto manager = std::make_unique<CVaroMouseManager>();
        manager->AddView(1, "Recording");
        return manager;
    }();
    static std::unique_ptr<CVaroUserToolsManager> tools =
        std::make_unique<CVaroUserToolsManager>(toolsPlaceholder, firstToolCommand, lastToolCommand);
}

} // namespace

CWnd* OpenBarsPage()
{
    CreateManagers();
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
