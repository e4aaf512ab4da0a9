// The page "bars": the library's MDI frame with its bars, panes and status
// bar and two recordings. The layout the user leaves is there again at the
// next start. The keyboard, mouse and user-tools managers exist here (the
// program has none), so View > Customize... shows the sheet's Keyboard,
// Mouse and Tools pages too; a context-menu manager names the recording's
// "Wave" menu, which the Menu page opens for editing and a right click on a
// recording shows; and a strip of user images, so that a button's
// appearance offers the image editor.
#include <memory>
#include <string>
#include <vector>

#include "BarsDemoResource.h"
#include "DemoMDIFrame.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "theme/ToolBarImages.h"

namespace {

// The user tools take the commands of this range; the placeholder stands for them in a menu.
constexpr UINT toolsPlaceholder = 0x8100;
constexpr UINT firstToolCommand = 0x8101;
constexpr UINT lastToolCommand = 0x8110;

// The managers live as long as the demo program.
void CreateManagers()
{
    static std::unique_ptr<CVaroKeyboardManager> keyboard = std::make_unique<CVaroKeyboardManager>();
    static std::unique_ptr<CVaroContextMenuManager> contexts = [] {
        auto manager = std::make_unique<CVaroContextMenuManager>();
        manager->AddMenu("Wave", IDR_DEMO_WAVE_CONTEXT);
        return manager;
    }();
    static std::unique_ptr<CVaroMouseManager> mouse = [] {
        auto manager = std::make_unique<CVaroMouseManager>();
        manager->AddView(1, "Recording");
        return manager;
    }();
    static std::unique_ptr<CVaroUserToolsManager> tools = [] {
        auto manager = std::make_unique<CVaroUserToolsManager>(toolsPlaceholder, firstToolCommand, lastToolCommand);
        manager->argumentsMenuId = IDR_DEMO_ARGUMENT_MACROS;
        manager->initialDirectoryMenuId = IDR_DEMO_FOLDER_MACROS;
        return manager;
    }();
}

// The user's images are kept in a file of the temporary folder; a first
// start makes it with blank images, and the program's end saves it.
constexpr int blankUserImages = 3;
constexpr SIZE userImageSize = {16, 15};

std::string UserImagesPath()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "Tarnwick demo user images.bmp";
}

// A 24-bit bitmap file of blank images on the button face.
BOOL WriteBlankImages(const std::string& path)
{
    const int width = userImageSize.cx * blankUserImages;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * userImageSize.cy, 192);
    BITMAPINFOHEADER info = {sizeof info, width, userImageSize.cy, 1, 24, BI_RGB};
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    BITMAPFILEHEADER file = {0x4D42};
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = WriteFile(handle, &file, sizeof file, &written, nullptr) && written == sizeof file &&
              WriteFile(handle, &info, sizeof info, &written, nullptr) && written == sizeof info &&
              WriteFile(handle, pixels.data(), info.biSizeImage, &written, nullptr) && written == info.biSizeImage;
    ok = CloseHandle(handle) && ok;
    if (!ok)
        DeleteFileA(path.c_str());
    return ok;
}

struct UserImages
{
    UserImages()
    {
        const std::string path = UserImagesPath();
        strip.SetImageSize(userImageSize);
        if ((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES || WriteBlankImages(path)) &&
            strip.LoadFromFile(path))
            CVaroToolBar::SetUserImages(&strip);
    }
    ~UserImages()
    {
        CVaroToolBar::SetUserImages(nullptr);
        strip.Save();
    }
    CVaroToolBarImages strip;
};

} // namespace

CWnd* OpenBarsPage()
{
    CreateManagers();
    static UserImages userImages;
    auto* frame = new CDemoMDIFrame; // deletes itself with its window
    frame->tabGroups = TRUE;
    frame->documentContextMenu = "Wave";
    if (!frame->CreateDemo())
        return nullptr;
    if (!frame->RestoreDocuments()) {
        frame->OpenDocument("Recording 1");
        frame->OpenDocument("Recording 2");
    }
    frame->SetForegroundWindow();
    return frame;
}
