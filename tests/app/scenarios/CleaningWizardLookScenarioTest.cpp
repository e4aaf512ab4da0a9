// What a user sees of the Cleaning Wizard's window: the file list shows the
// system's icons for folders and files, the main window maximised and
// restored leaves the Previous and Next buttons and the margin above them
// painted, and on the output page nothing but the margin colour stands
// between the page and the buttons.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "CleaningWizardResource.h"
#include "RunningProgram.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WizardScenario.h"

namespace wizard_look {

using scenario::CaptureScreen;
using scenario::ClickForWizardControl;
using scenario::ScreenImage;
using scenario::WaitFor;
using scenario::WaitForWizardControl;

RECT WindowRect(HWND hWnd)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    return rect;
}

// The small icon the system draws for the path on a white list, as the
// screen reads it.
ScreenImage SystemIcon(const std::string& path)
{
    ScreenImage icon;
    icon.width = icon.height = 16;
    icon.pixels.assign(16 * 16, 0xFFFFFF);
    SHFILEINFOA info = {};
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    BITMAPINFO header = {};
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (list && memory && bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        const RECT all = {0, 0, 16, 16};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(list, info.iIcon, memory, 0, 0, ILD_NORMAL);
        GdiFlush();
        for (size_t i = 0; i < icon.pixels.size(); ++i)
            icon.pixels[i] = static_cast<const DWORD*>(bits)[i] & 0xFFFFFF;
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    return icon;
}

// Whether the icon stands anywhere in the picture.
bool Shows(const ScreenImage& shown, const ScreenImage& icon)
{
    for (int top = 0; top + icon.height <= shown.height; ++top)
        for (int left = 0; left + icon.width <= shown.width; ++left) {
            bool same = true;
            for (int y = 0; y < icon.height && same; ++y)
                for (int x = 0; x < icon.width && same; ++x)
                    same = shown.At(left + x, top + y) == icon.At(x, y);
            if (same)
                return true;
        }
    return false;
}

// How many pixels of the screen in the place (read from the windows at
// each look) there are of another colour than the margins', once the wizard
// has laid out and painted them so or the time is out: a loaded machine
// paints late after the window changed; a place left unpainted stays so.
template <class Place>
int OffMarginColour(Place place)
{
    int count = 0;
    WaitFor([&] { return (count = CaptureScreen(place()).CountOtherThan(scenario::kWizardMargins)) == 0; }, 30000);
    return count;
}

// The Previous and Next buttons' faces beside their pictures, and the
// margin between the page area and the buttons, in the view's colour.
void ExpectButtonsAndMarginPainted(HWND hView)
{
    for (const int id : {scenario::kWizardPrevious, scenario::kWizardNext}) {
        const auto face = [&] {
            const RECT button = WindowRect(GetDlgItem(hView, id));
            return RECT{button.left + 5, button.top + 5, button.left + 15, button.bottom - 5};
        };
        EXPECT_EQ(OffMarginColour(face), 0) << (id == scenario::kWizardPrevious ? "Previous" : "Next");
    }
    const auto margin = [&] {
        const RECT view = WindowRect(hView);
        return RECT{view.left + 10, view.bottom - 48, view.right - 10, view.bottom - 42};
    };
    EXPECT_EQ(OffMarginColour(margin), 0) << "the margin above the buttons";
}

// A double click on the main window's caption, which maximises or restores
// it; true once it has changed and kept its place for a moment.
bool ToggleMaximised(HWND hMain)
{
    const bool wasZoomed = IsZoomed(hMain) != FALSE;
    const RECT frame = WindowRect(hMain);
    const POINT caption = {(frame.left + frame.right) / 2, frame.top + GetSystemMetrics(SM_CYFRAME) + 6};
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, caption);
    Sleep(50);
    for (int click = 0; click < 2; ++click) {
        testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, caption);
        testing_support::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, caption);
        Sleep(40);
    }
    // Away from the buttons, which show another face under the pointer.
    testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, caption);
    return WaitFor([&] { return (IsZoomed(hMain) != FALSE) != wasZoomed; }, 10000);
}

TEST(CleaningWizardLookScenario, IconsButtonsAndMarginsShowAsTheyShould)
{
    const scenario::DriveFolder music("wizard-look");
    ASSERT_TRUE(music.Made());
    ASSERT_EQ(unix_tools::run("mkdir -p " + music.unixPath("a") + " " + music.unixPath("b") + " && sox -q -n -r 44100 -c 2 " +
                              music.unixPath("take.wav") + " synth 3 sine 440 vol 0.3"),
              0);
    const scenario::KeptValue musicFolder(scenario::kShellFolders, scenario::kMusicValue);
    musicFolder.Set(music.path("").substr(0, music.path("").size() - 1));

    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    const DWORD process = program.ProcessId();

    HWND hImport = WaitForWizardControl(process, IDC_IMPORT_FILE);
    ASSERT_NE(hImport, nullptr) << program.ShownWindows();
    HWND hFiles = ClickForWizardControl(process, hImport, IDC_OPEN_FILES);
    ASSERT_NE(hFiles, nullptr) << program.ShownWindows();
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hFiles, LVM_GETITEMCOUNT, 0, 0) == 3; })) << "a, b and take.wav";

    // The rows' icons, beside the names: a (selected), b, then take.wav,
    // once the list has drawn its rows.
    RECT list = WindowRect(hFiles);
    list.right = list.left + 40;
    const ScreenImage folder = SystemIcon(music.path("b"));
    const ScreenImage sound = SystemIcon(music.path("take.wav"));
    ScreenImage icons;
    WaitFor([&] {
        icons = CaptureScreen(list);
        return Shows(icons, folder) && Shows(icons, sound);
    });
    EXPECT_TRUE(Shows(icons, folder)) << "the folder's icon";
    EXPECT_TRUE(Shows(icons, sound)) << "the sound file's icon";
    scenario::Snapshot("wizard-look-files");

    // A page that fills the view, as the main window changes its size twice.
    const HWND hView = scenario::WizardViewOf(hFiles);
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(IsZoomed(hMain) ? "restored" : "maximised");
        ASSERT_TRUE(ToggleMaximised(hMain));
        ExpectButtonsAndMarginPainted(hView);
        scenario::Snapshot("wizard-look-resized-" + std::to_string(change));
    }

    // The output page: from its page down to the buttons, only the margin.
    ASSERT_TRUE(scenario::ClickToFocus(hFiles));
    scenario::PressKeys({VK_END});
    scenario::PressKeys({VK_RETURN});
    HWND hTracks = WaitForWizardControl(process, IDC_RESTORE_TRACKS, 60000);
    ASSERT_NE(hTracks, nullptr) << program.ShownWindows();
    ASSERT_TRUE(WaitFor([&] { return SendMessageA(hTracks, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    HWND hSave = ClickForWizardControl(process, scenario::WizardNextBeside(hTracks), IDC_EXPORT_FILES, hTracks);
    ASSERT_NE(hSave, nullptr) << program.ShownWindows();
    const auto below = [&] {
        const RECT page = WindowRect(GetParent(hSave));
        const RECT previous = WindowRect(GetDlgItem(hView, scenario::kWizardPrevious));
        const RECT view = WindowRect(hView);
        return RECT{view.left + 10, page.bottom + 1, view.right - 10, previous.top - 1};
    };
    EXPECT_EQ(OffMarginColour(below), 0) << "between the output page and the buttons";
    ExpectButtonsAndMarginPainted(hView);
    scenario::Snapshot("wizard-look-output");
}

} // namespace wizard_look
