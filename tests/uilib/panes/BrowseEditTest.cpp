// The edit field's browse button in each mode: its width and place, its
// label, the keys that press it, and what a file or folder chosen through
// it does to the text and the owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PanesTestSupport.h"
#include "TestSupport.h"
#include "frames/ShellManager.h"
#include "panes/Edit.h"
#include "theme/GlobalData.h"

using namespace panes_testing;

namespace {

constexpr UINT editId = 120;

// Counts its browse actions; the file and folder choices are the test's.
class CRecordingEdit : public CVaroEdit
{
public:
    int browsed = 0;
    std::string chosen;
    BOOL choose = TRUE;

    void RunBrowseAction() override
    {
        ++browsed;
        CVaroEdit::RunBrowseAction();
    }

protected:
    BOOL AskForFile(std::string& path) override
    {
        path = chosen;
        return choose;
    }
    BOOL AskForFolder(std::string& folder) override
    {
        folder = chosen;
        return choose;
    }
};

class BrowseEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 210, 34),
                                host.Window(), editId));
        edit.SetFocus();
        Pump();
        host.TakeCommands();
    }

    POINT ButtonCentre()
    {
        const RECT button = edit.GetBrowseButtonRect();
        POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        edit.ClientToScreen(&centre);
        return centre;
    }

    ControlHost host;
    CRecordingEdit edit;
};

TEST_F(BrowseEditTest, EachModeGivesItsButtonWidthOutsideTheClientArea)
{
    RECT plain;
    edit.GetClientRect(&plain);
    struct Row
    {
        const char* mode;
        std::function<void(CVaroEdit&)> enable;
        int expectedMode;
        int width; // 0: no button
    };
    const Row rows[] = {
        {"custom", [](CVaroEdit& e) { e.SetCustomBrowseButton(TRUE, "..."); }, CVaroEdit::BrowseCustom, 20},
        {"file", [](CVaroEdit& e) { e.EnableFileBrowseButton("wav", "Sounds|*.wav||"); }, CVaroEdit::BrowseFile, 24},
        {"folder", [](CVaroEdit& e) { e.EnableFolderBrowseButton(); }, CVaroEdit::BrowseFolder, 24},
        {"calculator", [](CVaroEdit& e) { e.EnableCalculatorButton(); }, CVaroEdit::BrowseCalculator, 24},
        {"none", [](CVaroEdit& e) { e.SetCustomBrowseButton(FALSE, nullptr); }, CVaroEdit::BrowseNone, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        row.enable(edit);
        EXPECT_EQ(edit.GetBrowseMode(), row.expectedMode);
        RECT client;
        edit.GetClientRect(&client);
        EXPECT_EQ(client.right, plain.right - row.width);
        const RECT button = edit.GetBrowseButtonRect();
        EXPECT_EQ(button.right - button.left, row.width);
        if (row.width) {
            EXPECT_EQ(button.left, client.right);
        }
    }
}

TEST_F(BrowseEditTest, AltDownAndAltRightPressTheButtonOnlyWhenThereIsOne)
{
    PressChord({VK_MENU, VK_DOWN});
    EXPECT_EQ(edit.browsed, 0);
    edit.SetCustomBrowseButton(TRUE, "...");
    PressChord({VK_MENU, VK_DOWN});
    PressChord({VK_MENU, VK_RIGHT});
    EXPECT_EQ(edit.browsed, 2);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

TEST_F(BrowseEditTest, TheCustomButtonShowsItsLabelInTheLooksTextColour)
{
    edit.SetCustomBrowseButton(TRUE, "...");
    edit.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    RECT window;
    edit.GetWindowRect(&window);
    const RECT button = edit.GetBrowseButtonRect();
    POINT corner = {button.left, button.top};
    edit.ClientToScreen(&corner);
    testing_support::DibSurface shown(button.right - button.left, button.bottom - button.top);
    HDC windowDc = GetWindowDC(edit.m_hWnd);
    BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), windowDc, corner.x - window.left, corner.y - window.top,
           SRCCOPY);
    ReleaseDC(edit.m_hWnd, windowDc);
    int text = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            text += shown.Pixel(x, y) == uiGlobals.colorButtonText;
    // Three dots, each at least one pixel.
    EXPECT_GE(text, 3);
    // A click on the label runs the action.
    MoveMouse(ButtonCentre());
    Click(ButtonCentre());
    EXPECT_EQ(edit.browsed, 1);
}

TEST_F(BrowseEditTest, AChosenFileBecomesTheTextAndTheOwnerHearsOfItChangeThenUpdate)
{
    edit.EnableFileBrowseButton();
    edit.SetWindowText("C:\\a.wav");
    host.TakeCommands();
    edit.chosen = "C:\\b.wav";
    edit.RunBrowseAction();
    Pump();
    EXPECT_EQ(TextOf(edit.m_hWnd), "C:\\b.wav");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(EndsWithChangeThenUpdate(host.TakeCommands(), edit));
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);

    // The same path again, or a cancelled dialog, changes nothing.
    edit.SetModify(FALSE);
    edit.RunBrowseAction();
    edit.choose = FALSE;
    edit.chosen = "C:\\c.wav";
    edit.RunBrowseAction();
    Pump();
    EXPECT_EQ(TextOf(edit.m_hWnd), "C:\\b.wav");
    EXPECT_FALSE(edit.GetModify());
    EXPECT_TRUE(host.TakeCommands().empty());
}

TEST_F(BrowseEditTest, AChosenFolderNeedsTheShellManager)
{
    edit.EnableFolderBrowseButton();
    edit.chosen = "C:\\Music";
    edit.RunBrowseAction();
    Pump();
    EXPECT_EQ(TextOf(edit.m_hWnd), "");
    {
        CVaroShellManager shell;
        edit.RunBrowseAction();
        Pump();
    }
    EXPECT_EQ(TextOf(edit.m_hWnd), "C:\\Music");
    EXPECT_TRUE(EndsWithChangeThenUpdate(host.TakeCommands(), edit));
}

} // namespace
