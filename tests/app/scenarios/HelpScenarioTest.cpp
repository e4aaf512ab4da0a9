// A user asks the program for help: the Cleaning Wizard's page for
// connecting the equipment opens its topic beside it, and Help › Help Topics
// and F1 in a recording open the introduction, in the HTML help window with
// the pages of Tarnwick5.chm.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CleaningWizardResource.h"
#include "RunningProgram.h"
#include "WizardScenario.h"

namespace {

using scenario::WaitFor;

const char kHelpWindow[] = "V-EKO Tarnwick 5 Help";
const int kHelpQuestionBox = 0xFFFF;

// What the help window's page shows: the text of every window inside it
// (the browser's window text is the page's text).
std::string HelpText(HWND hHelp)
{
    std::string text;
    EnumChildWindows(
        hHelp,
        [](HWND hChild, LPARAM lParam) {
            char part[8192] = {};
            GetWindowTextA(hChild, part, sizeof part);
            *reinterpret_cast<std::string*>(lParam) += std::string(part) + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// The help window once it shows the page with that heading; null otherwise.
HWND WaitForHelpPage(const scenario::RunningProgram& program, const std::string& heading)
{
    HWND hHelp = nullptr;
    WaitFor([&] {
        hHelp = program.WaitForWindow(kHelpWindow, 100);
        return hHelp && HelpText(hHelp).find(heading) != std::string::npos;
    });
    return hHelp && HelpText(hHelp).find(heading) != std::string::npos ? hHelp : nullptr;
}

void CloseHelp(const scenario::RunningProgram& program, HWND hHelp)
{
    PostMessageA(hHelp, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitUntilGone(kHelpWindow, 10000));
}

TEST(HelpScenario, TheConnectionPageHelpTopicsAndF1ShowTheirPages)
{
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    const DWORD process = program.ProcessId();

    HWND hConnect = scenario::WaitForWizardControl(process, IDC_IMPORT_HELP);
    ASSERT_NE(hConnect, nullptr) << program.ShownWindows();
    ASSERT_NE(scenario::ClickForWizardControl(process, hConnect, IDC_CONNECTION_DIRECT), nullptr)
        << "the connection page shows: " << program.ShownWindows();
    HWND hHelp = WaitForHelpPage(program, "Connecting your audio equipment");
    ASSERT_NE(hHelp, nullptr) << program.ShownWindows();
    EXPECT_NE(HelpText(hHelp).find("I have connected a tape deck"), std::string::npos) << HelpText(hHelp);
    scenario::Snapshot("help-connecting-equipment");
    CloseHelp(program, hHelp);

    // Help > Help Topics from the keyboard, as the menu's letters lead.
    SetForegroundWindow(hMain);
    scenario::ClickToFocus(scenario::FindWizardControl(process, IDC_CONNECTION_DIRECT));
    ASSERT_TRUE(scenario::OpenMenu(process, 'H')) << "the Help menu opens";
    scenario::PressKeys({'H'});
    hHelp = WaitForHelpPage(program, "Welcome to V-EKO Tarnwick 5");
    ASSERT_NE(hHelp, nullptr) << "Help > Help Topics: " << program.ShownWindows();
    EXPECT_NE(HelpText(hHelp).find("The Cleaning Wizard leads you through"), std::string::npos) << HelpText(hHelp);
    scenario::Snapshot("help-topics");
    CloseHelp(program, hHelp);

    // F1 where a new recording's waveform has the focus (a wizard page, a
    // dialog, keeps the key to itself).
    SetForegroundWindow(hMain);
    scenario::PressKeys({VK_CONTROL, 'N'});
    HWND hClient = FindWindowExA(hMain, nullptr, "MDIClient", nullptr);
    HWND hRecording = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hRecording = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0));
        char title[256] = {};
        GetWindowTextA(hRecording, title, sizeof title);
        return std::string(title).rfind("Recording", 0) == 0;
    })) << program.ShownWindows();
    ASSERT_TRUE(scenario::ClickToFocus(scenario::WaveDisplayOf(hRecording)));
    scenario::PressKeys({VK_F1});
    hHelp = WaitForHelpPage(program, "Welcome to V-EKO Tarnwick 5");
    ASSERT_NE(hHelp, nullptr) << "F1: " << program.ShownWindows();
    CloseHelp(program, hHelp);

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    HWND hQuestion = program.WaitForWindowWithControl(kHelpQuestionBox, 20000);
    ASSERT_NE(hQuestion, nullptr);
    ASSERT_TRUE(scenario::CloseByButton(hQuestion, IDYES));
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
