// A user starts the program without a file: the Cleaning Wizard opens on its
// first page; choosing to import a file shows the file page; closing the
// window midway asks before the wizard's work is lost, and No keeps it.
#include <gtest/gtest.h>

#include <string>

#include "RunningProgram.h"

namespace {

const int kMessageText = 0xFFFF;
const int kImportFileButton = 1147;
const int kFileList = 1139;

// The visible window with the control id below the parent, or null.
HWND VisibleControl(HWND hParent, int controlId)
{
    struct Search
    {
        int id;
        HWND found = nullptr;
    } search{controlId};
    EnumChildWindows(
        hParent,
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(hWnd) != pSearch->id || !IsWindowVisible(hWnd))
                return TRUE;
            pSearch->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForControl(HWND hParent, int controlId)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (HWND hControl = VisibleControl(hParent, controlId))
            return hControl;
        Sleep(100);
    }
    return nullptr;
}

TEST(CleaningWizardScenario, OpensWithoutAFileAndAsksBeforeClosingMidway)
{
    scenario::RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForMainWindow(60000);
    ASSERT_NE(hMain, nullptr);
    HWND hImport = WaitForControl(hMain, kImportFileButton);
    ASSERT_NE(hImport, nullptr) << "the wizard's import page shows: " << program.ShownWindows();
    EXPECT_EQ(VisibleControl(hMain, kFileList), nullptr);

    scenario::ClickWindow(hImport);
    ASSERT_NE(WaitForControl(hMain, kFileList), nullptr) << "the file page shows";
    EXPECT_EQ(VisibleControl(hMain, kImportFileButton), nullptr);

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    HWND hQuestion = program.WaitForWindowWithControl(kMessageText, 20000);
    ASSERT_NE(hQuestion, nullptr) << "closing asks";
    EXPECT_EQ(scenario::ControlText(hQuestion, kMessageText),
              "If you close the wizard now, you will lose your changes. Are you sure you want to close the wizard?");
    scenario::ClickWindow(GetDlgItem(hQuestion, IDNO));
    Sleep(500);
    EXPECT_NE(VisibleControl(hMain, kFileList), nullptr) << "No keeps the wizard on its page";

    PostMessageA(hMain, WM_CLOSE, 0, 0);
    hQuestion = program.WaitForWindowWithControl(kMessageText, 20000);
    ASSERT_NE(hQuestion, nullptr);
    scenario::ClickWindow(GetDlgItem(hQuestion, IDYES));
    EXPECT_EQ(program.WaitForExit(30000), 0u);
}

} // namespace
