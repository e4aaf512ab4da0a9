// A user converts a whole recording to another sample rate: the selection
// keeps its time, so what comes next (here Save Selection As, reached with
// the menu's keys) still takes the whole recording.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunningProgram.h"
#include "UnixTools.h"
#include "WizardScenario.h"

namespace convert_rate_scenario {

using scenario::PressKeys;

const int kSampleRateEdit = 1076;

// What soxi says of the file with that option (-r rate, -s frames); empty
// when the file cannot be read.
std::string Soxi(const unix_tools::ScratchFolder& scratch, const std::string& name, const std::string& option)
{
    if (!scenario::ReadWhenWritten("soxi " + option + " " + scratch.unixPath(name) + " > " +
                                   scratch.unixPath("soxi.txt")))
        return {};
    std::string value;
    std::ifstream(scratch.path("soxi.txt")) >> value;
    return value;
}

TEST(ConvertRateScenario, TheSelectionKeepsItsTimeThroughARateConversion)
{
    // The dialog and Save As remember the user's choices; the scenario's go
    // with it.
    const char kDialogSettings[] = "Software\\V-EKO\\Tarnwick 5\\ConvertFormatDlg";
    const scenario::KeptValue rate(kDialogSettings, "SampleRate");
    const scenario::KeptValue channels(kDialogSettings, "Channels");
    const scenario::KeptValue resolution(kDialogSettings, "Resolution");
    const scenario::KeptValue lastType(scenario::kGeneralSettings, "LastSaveFilter");
    const scenario::KeptValue lastFolder(scenario::kGeneralSettings, "LastAudioDir");
    unix_tools::ScratchFolder scratch;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + scratch.unixPath("ten.wav") + " synth 10 sine 440"),
              0);
    scenario::RunningProgram program("\"" + scratch.path("ten.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);

    // Select All, then Edit > Convert Sample Format to 48 kHz.
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_MENU, 'E'});
    scenario::WaitFor([&] { return !scenario::ShownPopupMenus(program.ProcessId()).empty(); }, 3000);
    PressKeys({'F'});
    HWND hDialog = program.WaitForWindow("Convert Sample Format", 10000);
    ASSERT_NE(hDialog, nullptr) << program.ShownWindows();
    scenario::TypeInto(GetDlgItem(hDialog, kSampleRateEdit), "48000");
    scenario::CloseByButton(hDialog, IDOK);
    ASSERT_TRUE(program.WaitUntilGone("Convert Sample Format", 10000));

    // File > Save Selection As, offered again once the conversion is done.
    // The Escape that closes New's submenu on the way is the menu's and
    // leaves the selection alone.
    HWND hSave = nullptr;
    for (int attempt = 0; attempt < 30 && !hSave; ++attempt) {
        scenario::PressFileMenuLetter(program.ProcessId(), 'E');
        hSave = program.WaitForWindow("Save As", 1000);
        if (!hSave)
            scenario::CloseMenus(program.ProcessId());
    }
    ASSERT_NE(hSave, nullptr) << program.ShownWindows();
    PressKeys({VK_HOME});
    PressKeys({VK_SHIFT, VK_END});
    scenario::TypeText(scratch.path("selection.wav"));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(program.WaitUntilGone("Save As", 10000));

    EXPECT_EQ(Soxi(scratch, "selection.wav", "-r"), "48000");
    EXPECT_EQ(Soxi(scratch, "selection.wav", "-s"), "480000") << "all ten seconds";

    // The recording changed and was not saved as a whole: leave without it,
    // once the save's progress window has gone (the keys would reach it).
    ASSERT_TRUE(scenario::WaitFor([&] { return IsWindowEnabled(hMain) != FALSE; }, 60000)) << program.ShownWindows();
    PressKeys({VK_MENU, VK_F4});
    EXPECT_EQ(scenario::AnswerMessage(program, IDNO), "Save changes to ten.wav?");
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace convert_rate_scenario
