// A user saves a recording under names of their own and leaves the program
// with unsaved changes: the file's content is what its name says, the
// common dialog's own question carries its title, and a "No" to saving is
// asked again when the exit was called off.
#include <gtest/gtest.h>

#include <string>

#include "RunningProgram.h"
#include "UnixTools.h"
#include "WizardScenario.h"

namespace saving_scenario {

using scenario::PressKeys;

const int kMessageText = 0xFFFF;
// How long the common dialog may take to come or go: a guard against a
// hang, generous enough for a machine shared by several test runs.
const DWORD kDialogMs = 120000;

// The type sox finds in the file's header: "wav", "aiff" ...
bool HoldsType(const std::string& unixPath, const std::string& type)
{
    return scenario::ReadWhenWritten("soxi -t " + unixPath + " | grep -qx " + type);
}

// File > Save As; the name typed over the proposed one and, when typeKey is
// not 0, the type chosen by the first letter of its name; then Return.
// The dialog stays up for a question when it asks one.
HWND TypeIntoSaveAs(const scenario::RunningProgram& program, const std::string& name, WORD typeKey)
{
    HWND hSave = nullptr;
    if (!scenario::MenuCommand(program.ProcessId(), 'F', {'A'},
                               [&] { return (hSave = program.WaitForWindow("Save As", 0)) != nullptr; }))
        return nullptr;
    PressKeys({VK_HOME});
    PressKeys({VK_SHIFT, VK_END});
    scenario::TypeText(name);
    if (typeKey != 0) {
        PressKeys({VK_TAB});
        PressKeys({typeKey});
    }
    PressKeys({VK_RETURN});
    return hSave;
}

// The save has ended: the main window takes input again and its title names
// the file. The export runs under a progress window, which keys given before
// it has gone would reach instead of the main window.
bool SaveEnded(HWND hMain, const std::string& fileName)
{
    return scenario::WaitFor(
        [&] {
            char title[256] = {};
            GetWindowTextA(hMain, title, sizeof title);
            return IsWindowEnabled(hMain) && std::string(title).find(fileName) != std::string::npos;
        },
        60000);
}

class SavingScenario : public testing::Test
{
protected:
    // The type and folder that Save As proposes are the user's own; the
    // scenario's choices go with it.
    const scenario::KeptValue m_lastType{scenario::kGeneralSettings, "LastSaveFilter"};
    const scenario::KeptValue m_lastFolder{scenario::kGeneralSettings, "LastAudioDir"};
    unix_tools::ScratchFolder m_scratch;
};

// The name decides the content: a typed extension of another listed type
// takes that type (and the list keeps it), a name without one gets the
// chosen type's, also in a folder whose name has a dot.
TEST_F(SavingScenario, TheFileHoldsTheTypeItsNameSays)
{
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("tone.wav") +
                              " synth 1 sine 440 && mkdir " + m_scratch.unixPath("my.takes")),
              0);
    scenario::RunningProgram program("\"" + m_scratch.path("tone.wav") + "\"");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(program.WaitForDocumentWindow(hMain, 30000), nullptr);

    ASSERT_NE(TypeIntoSaveAs(program, m_scratch.path("first"), 'A'), nullptr);
    ASSERT_TRUE(program.WaitUntilGone("Save As", kDialogMs));
    ASSERT_TRUE(SaveEnded(hMain, "first.aif")) << program.ShownWindows();
    EXPECT_TRUE(HoldsType(m_scratch.unixPath("first.aif"), "aiff")) << "AIFF chosen, no extension typed";

    // AIFF is proposed now; the user types a WAV name and keeps the list.
    ASSERT_NE(TypeIntoSaveAs(program, m_scratch.path("take.wav"), 0), nullptr);
    ASSERT_TRUE(program.WaitUntilGone("Save As", kDialogMs));
    ASSERT_TRUE(SaveEnded(hMain, "take.wav")) << program.ShownWindows();
    EXPECT_TRUE(HoldsType(m_scratch.unixPath("take.wav"), "wav")) << "take.wav holds WAV";

    // The list followed the name: WAV is proposed, and a name without an
    // extension in a folder with a dot in its name gets .wav.
    ASSERT_NE(TypeIntoSaveAs(program, m_scratch.path("my.takes\\again"), 0), nullptr);
    ASSERT_TRUE(program.WaitUntilGone("Save As", kDialogMs));
    ASSERT_TRUE(SaveEnded(hMain, "again.wav")) << program.ShownWindows();
    EXPECT_TRUE(HoldsType(m_scratch.unixPath("my.takes/again.wav"), "wav"));

    // Saving over an existing file: the dialog asks under its own title.
    ASSERT_NE(TypeIntoSaveAs(program, m_scratch.path("take.wav"), 0), nullptr);
    HWND hQuestion = program.WaitForWindowWithControl(kMessageText, kDialogMs);
    ASSERT_NE(hQuestion, nullptr) << program.ShownWindows();
    char caption[64] = {};
    GetWindowTextA(hQuestion, caption, sizeof caption);
    EXPECT_STREQ(caption, "Save As");
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDYES));
    ASSERT_TRUE(program.WaitUntilGone("Save As", kDialogMs));
    ASSERT_TRUE(SaveEnded(hMain, "take.wav")) << program.ShownWindows();
    EXPECT_TRUE(HoldsType(m_scratch.unixPath("take.wav"), "wav"));

    PressKeys({VK_MENU, VK_F4});
    EXPECT_EQ(program.WaitForExit(60000), 0u) << "nothing is left unsaved";
}

// File > Exit with a changed recording and the Cleaning Wizard open: "No"
// for the recording, then "No" to leaving the wizard calls the exit off.
// The next exit asks about the recording again, and the file stays as it was.
TEST_F(SavingScenario, AnExitCalledOffAsksAgainAboutTheChangedRecording)
{
    ASSERT_EQ(unix_tools::run("sox -q -n -r 44100 -c 2 -b 16 " + m_scratch.unixPath("tone.wav") +
                              " synth 1 sine 440 && cp " + m_scratch.unixPath("tone.wav") + " " +
                              m_scratch.unixPath("original.wav")),
              0);
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(program.OpenFile(m_scratch.path("tone.wav")));
    ASSERT_TRUE(scenario::WaitFor([&] {
        char title[256] = {};
        GetWindowTextA(hMain, title, sizeof title);
        return std::string(title).find("tone.wav") != std::string::npos;
    }));
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_DELETE});

    const std::string question = "Save changes to tone.wav?";
    scenario::PressFileMenuLetter(program.ProcessId(), 'X');
    EXPECT_EQ(scenario::AnswerMessage(program, IDNO), question);
    EXPECT_NE(scenario::AnswerMessage(program, IDNO).find("close the wizard"), std::string::npos);
    ASSERT_FALSE(scenario::WaitFor([&] { return !IsWindow(hMain); }, 2000)) << "the program stays";

    scenario::PressFileMenuLetter(program.ProcessId(), 'X');
    EXPECT_EQ(scenario::AnswerMessage(program, IDNO), question) << "asked again";
    EXPECT_NE(scenario::AnswerMessage(program, IDYES).find("close the wizard"), std::string::npos);
    EXPECT_EQ(program.WaitForExit(30000), 0u);
    EXPECT_EQ(unix_tools::run("cmp -s " + m_scratch.unixPath("tone.wav") + " " + m_scratch.unixPath("original.wav")),
              0);
}

} // namespace saving_scenario
