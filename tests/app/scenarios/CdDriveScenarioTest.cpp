// A user imports tracks from audio CDs with trouble on the way: the album
// lookup fails when the user switches to another drive, a slow lookup fails
// while the user presses keys, and a disc's table of contents cannot be
// read. The questions and messages stand over CD Track Extraction until the
// user answers them, the dialog stays over the main window, and the program
// goes on.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <string>

#include "CDDBServer.h"
#include "CDProjectResource.h"
#include "CleaningWizardResource.h"
#include "OwnedKey.h"
#include "RunningProgram.h"
#include "TestDisc.h"
#include "WizardScenario.h"

namespace cd_drive_scenario {

using scenario::PressKeys;
using scenario::WaitFor;

// The caption of the program's message boxes, which its main window bears
// too while no recording is open.
const char kBoxCaption[] = "V-EKO Tarnwick 5";
const char kDialogCaption[] = "CD Track Extraction";

// The program's message box that shows, or null: a dialog box with the
// program's caption, never the main window of the same caption.
HWND ShownBox(const scenario::RunningProgram& program)
{
    for (HWND hDialog : scenario::ProgramWindows(program.ProcessId(), "#32770")) {
        char caption[64] = {};
        GetWindowTextA(hDialog, caption, sizeof caption);
        if (IsWindowVisible(hDialog) && std::string(caption) == kBoxCaption)
            return hDialog;
    }
    return nullptr;
}

HWND WaitForBox(const scenario::RunningProgram& program, DWORD timeoutMs)
{
    HWND hBox = nullptr;
    WaitFor([&] { return (hBox = ShownBox(program)) != nullptr; }, timeoutMs);
    return hBox;
}

test_disc::Drive TwoTrackDisc(const std::string& description, int nSeed)
{
    return test_disc::Drive({{test_disc::Tone(588 * 300, nSeed)}, {test_disc::Tone(588 * 200, nSeed + 1)}},
                            "description=" + description + "\n");
}

// Started without a file, the program opens the Cleaning Wizard last: a
// menu opened before the wizard shows loses its keys to it.
bool StartUpOver(const scenario::RunningProgram& program)
{
    return scenario::WaitForWizardControl(program.ProcessId(), IDC_IMPORT_FILE) != nullptr;
}

// File > Import Tracks from Audio CD with the keys: the File menu opens on
// New's submenu, Escape closes that, the item is two below. Keys given again
// while the program sets the dialog up would answer its first box. That box,
// or null.
HWND OpenImportFromCd(const scenario::RunningProgram& program, HWND hMain)
{
    if (!scenario::GiveMenuCommand(hMain, 'F', {VK_DOWN, VK_DOWN, VK_RETURN}))
        return nullptr;
    return WaitForBox(program, 120000);
}

// The drive chosen by the mouse: a click drops the list down, a click on
// the entry takes it. A question may come up at once, so nothing waits for
// the list's state afterwards.
bool ChooseDrive(HWND hCombo, int index)
{
    if (!scenario::ClickUntil(hCombo, [&] { return SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        return false;
    RECT combo = {};
    GetWindowRect(hCombo, &combo);
    const int nHeight = static_cast<int>(SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0));
    scenario::ClickAt({(combo.left + combo.right) / 2, combo.bottom + 1 + index * nHeight + nHeight / 2});
    return true;
}

// The program's message box saying that, once it shows, or null.
HWND WaitForBoxSaying(const scenario::RunningProgram& program, const std::string& text)
{
    HWND hBox = nullptr;
    WaitFor(
        [&] {
            hBox = ShownBox(program);
            return hBox && scenario::ControlText(hBox, 0xFFFF).find(text) != std::string::npos;
        },
        60000);
    return hBox && scenario::ControlText(hBox, 0xFFFF).find(text) != std::string::npos ? hBox : nullptr;
}

// Clicks the box's button until the box has gone.
bool Answer(HWND hBox, int button)
{
    return scenario::ClickUntil(GetDlgItem(hBox, button), [&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); });
}

// What the user sees at that point of the screen is the dialog.
bool DialogShowsAt(HWND hDialog, POINT point)
{
    const HWND hShown = WindowFromPoint(point);
    return hShown == hDialog || IsChild(hDialog, hShown);
}

// Once its box has gone the dialog is the active window again: what the
// screen shows from then on is what the user goes on with.
bool ActiveAgain(HWND hDialog)
{
    return WaitFor([&] { return GetForegroundWindow() == hDialog; }, 30000);
}

POINT Centre(HWND hWnd)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A corner of the dialog's client area, which its boxes leave free.
POINT ClientCorner(HWND hDialog)
{
    POINT corner = {6, 6};
    ClientToScreen(hDialog, &corner);
    return corner;
}

class CdDriveScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing listens on port 1 of loopback: every lookup fails at once.
        ASSERT_TRUE(m_cddb.SetText("", "Server", "127.0.0.1"));
        const DWORD nPort = 1;
        ASSERT_TRUE(m_cddb.Set("", "PortNumber", &nPort, sizeof nPort, REG_DWORD));
    }

    testing_support::OwnedKey m_cddb{"Software\\V-EKO\\Tarnwick 5\\CDDB"};
    // No recent files: the File menu holds its items where the keys expect them.
    const testing_support::OwnedKey m_recent{"Software\\V-EKO\\Tarnwick 5\\Recent File List"};
};

TEST_F(CdDriveScenario, TheLookupsQuestionAndErrorStandOverTheDialogWhenTheDriveChanges)
{
    const test_disc::Drive first = TwoTrackDisc("Reader A", 1);
    const test_disc::Drive second = TwoTrackDisc("Reader B", 3);
    const test_disc::DriveList drives({first.Folder(), second.Folder()});
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(StartUpOver(program)) << program.ShownWindows();

    HWND hQuestion = OpenImportFromCd(program, hMain);
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    ASSERT_TRUE(Answer(hQuestion, IDNO));
    HWND hDialog = program.WaitForWindow(kDialogCaption, 60000);
    ASSERT_NE(hDialog, nullptr) << program.ShownWindows();

    ASSERT_TRUE(ChooseDrive(GetDlgItem(hDialog, IDC_EXTRACT_DEVICE), 1));
    hQuestion = WaitForBoxSaying(program, "search for album information");
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    EXPECT_EQ(GetWindow(hQuestion, GW_OWNER), hDialog);
    ASSERT_TRUE(Answer(hQuestion, IDYES));

    HWND hError = WaitForBoxSaying(program, "error occured while trying to read album information");
    ASSERT_NE(hError, nullptr) << program.ShownWindows();
    EXPECT_EQ(GetWindow(hError, GW_OWNER), hDialog);
    EXPECT_TRUE(DialogShowsAt(hDialog, ClientCorner(hDialog))) << "the dialog stays over the main window";
    ASSERT_TRUE(Answer(hError, IDOK));

    // Back in the dialog: it is still in front, the main window still waits.
    EXPECT_TRUE(ActiveAgain(hDialog));
    EXPECT_TRUE(DialogShowsAt(hDialog, Centre(hDialog)));
    EXPECT_FALSE(IsWindowEnabled(hMain));

    // Back to the first drive, and no lookup this time.
    ASSERT_TRUE(ChooseDrive(GetDlgItem(hDialog, IDC_EXTRACT_DEVICE), 0));
    hQuestion = WaitForBoxSaying(program, "search for album information");
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    EXPECT_EQ(GetWindow(hQuestion, GW_OWNER), hDialog);
    ASSERT_TRUE(Answer(hQuestion, IDNO));
    EXPECT_TRUE(ActiveAgain(hDialog));
    EXPECT_TRUE(DialogShowsAt(hDialog, Centre(hDialog)));
    EXPECT_FALSE(IsWindowEnabled(hMain));
    scenario::CloseByButton(hDialog, IDCANCEL);
    EXPECT_TRUE(program.WaitUntilGone(kDialogCaption, 60000));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(hMain) != FALSE; }, 30000));
}

// The lookup keeps the program waiting for the server. Enter pressed while
// it waits, as at a window that seems stuck, does not answer the message
// that the lookup failed: the user gets to read it.
TEST_F(CdDriveScenario, AKeyPressedWhileTheLookupWaitsDoesNotAnswerItsFailure)
{
    // The server answers a byte at a time for a few seconds and hangs up.
    const cddb_server::TrickleServer slow(100, 4000);
    const DWORD nPort = static_cast<DWORD>(slow.Port());
    ASSERT_TRUE(m_cddb.Set("", "PortNumber", &nPort, sizeof nPort, REG_DWORD));
    const test_disc::Drive drive = TwoTrackDisc("Reader D", 7);
    const test_disc::DriveList drives({drive.Folder()});
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(StartUpOver(program)) << program.ShownWindows();

    HWND hQuestion = OpenImportFromCd(program, hMain);
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    ASSERT_NE(scenario::ControlText(hQuestion, 0xFFFF).find("search for album information"), std::string::npos);
    ASSERT_TRUE(Answer(hQuestion, IDYES));
    scenario::PressKeysAtOnce({VK_RETURN});

    HWND hError = WaitForBoxSaying(program, "error occured while trying to read album information");
    ASSERT_NE(hError, nullptr) << "the failure was shown " << program.ShownWindows();
    EXPECT_FALSE(WaitFor([&] { return !IsWindow(hError) || !IsWindowVisible(hError); }, 2000))
        << "the key given during the wait answered the message";
    ASSERT_TRUE(Answer(hError, IDOK));
    HWND hDialog = program.WaitForWindow(kDialogCaption, 60000);
    ASSERT_NE(hDialog, nullptr) << program.ShownWindows();
    EXPECT_EQ(SendMessageA(GetDlgItem(hDialog, IDC_EXTRACT_TRACKS), LVM_GETITEMCOUNT, 0, 0), 2);
    scenario::CloseByButton(hDialog, IDCANCEL);
    EXPECT_TRUE(program.WaitUntilGone(kDialogCaption, 60000));
}

TEST_F(CdDriveScenario, ADiscWhoseContentsCannotBeReadIsSaidToBe)
{
    const test_disc::Drive drive = TwoTrackDisc("Reader C", 5);
    std::ofstream(drive.Path("disc.cue"), std::ios::binary) << "\x7f" "ELF\x02\x01 garbage\n\xff\xfe";
    const test_disc::DriveList drives({drive.Folder()});
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(StartUpOver(program)) << program.ShownWindows();

    HWND hMessage = OpenImportFromCd(program, hMain);
    ASSERT_NE(hMessage, nullptr) << program.ShownWindows();
    EXPECT_EQ(scenario::ControlText(hMessage, 0xFFFF),
              "The disc in this drive cannot be read: its table of contents is missing or damaged.");
    ASSERT_TRUE(Answer(hMessage, IDOK));

    HWND hDialog = program.WaitForWindow(kDialogCaption, 60000);
    ASSERT_NE(hDialog, nullptr) << program.ShownWindows();
    EXPECT_EQ(SendMessageA(GetDlgItem(hDialog, IDC_EXTRACT_TRACKS), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_TRUE(DialogShowsAt(hDialog, Centre(hDialog)));
    scenario::CloseByButton(hDialog, IDCANCEL);
    EXPECT_TRUE(program.WaitUntilGone(kDialogCaption, 60000));

    // The program goes on: its main window takes input again, and File >
    // Import Tracks from Audio CD says the same once more.
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(hMain) != FALSE; }, 30000));
    hMessage = OpenImportFromCd(program, hMain);
    ASSERT_NE(hMessage, nullptr) << program.ShownWindows();
    EXPECT_NE(scenario::ControlText(hMessage, 0xFFFF).find("cannot be read"), std::string::npos);
    ASSERT_TRUE(Answer(hMessage, IDOK));
    hDialog = program.WaitForWindow(kDialogCaption, 60000);
    ASSERT_NE(hDialog, nullptr) << program.ShownWindows();
    scenario::CloseByButton(hDialog, IDCANCEL);
    EXPECT_TRUE(program.WaitUntilGone(kDialogCaption, 60000));
}

} // namespace cd_drive_scenario
