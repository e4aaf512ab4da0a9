// User tools: commands handed out from the range, a tool started with its
// arguments in its folder, its buttons removed with it, and the list kept in
// the registry (damaged or foreign lists refused).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BarsTestSupport.h"
#include "commandbars/ManagerArchive.h"
#include "commandbars/UserToolsManager.h"
#include "frames/VaroRegistry.h"

using namespace bars_testing;

namespace {

constexpr UINT firstTool = 0x8000;
constexpr UINT lastTool = 0x8004;

class UserToolsTest : public DemoFrameTest
{
protected:
    CVaroUserTool* NewTool(const char* label, const char* command = "")
    {
        CVaroUserTool* tool = manager.CreateNewTool();
        if (tool) {
            tool->label = label;
            tool->SetCommand(command);
        }
        return tool;
    }
    void SaveRaw(const std::vector<std::uint8_t>& bytes)
    {
        CVaroRegistry registry(FALSE);
        ASSERT_TRUE(registry.CreateKey(testProfile));
        ASSERT_TRUE(registry.Write("Tools", bytes.data(), static_cast<DWORD>(bytes.size())));
    }

    CVaroUserToolsManager manager{0x7FFF, firstTool, lastTool};
};

TEST_F(UserToolsTest, CommandsComeFromTheRangeLowestFreeFirst)
{
    std::vector<CVaroUserTool*> tools;
    for (const char* label : {"One", "Two", "Three", "Four"})
        tools.push_back(NewTool(label));
    ASSERT_TRUE(manager.RemoveTool(tools[2]));
    CVaroUserTool* again = NewTool("Again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->commandId, firstTool + 2);
    ASSERT_NE(NewTool("Five"), nullptr);
    EXPECT_EQ(NewTool("Six"), nullptr);

    EXPECT_EQ(manager.FindTool(lastTool + 1), nullptr);
    EXPECT_FALSE(manager.InvokeTool(lastTool + 1));
    EXPECT_FALSE(manager.MoveToolUp(tools[0]));
    EXPECT_TRUE(manager.MoveToolDown(tools[0]));
    EXPECT_EQ(manager.GetUserTools()[1].get(), tools[0]);
    EXPECT_TRUE(CVaroToolbarButton::IsDynamicCommand(0x7FFF));
}

TEST_F(UserToolsTest, AToolStartsWithItsArgumentsInItsFolder)
{
    char folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
    const std::string output = std::string(folder) + "tarnwick-tool.txt";
    DeleteFileA(output.c_str());
    CVaroUserTool* tool = NewTool("Echo", "cmd.exe");
    tool->arguments = "/c echo started here>tarnwick-tool.txt";
    tool->initialDirectory = folder;

    HANDLE change = FindFirstChangeNotificationA(folder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME |
                                                                    FILE_NOTIFY_CHANGE_SIZE |
                                                                    FILE_NOTIFY_CHANGE_LAST_WRITE);
    ASSERT_NE(change, INVALID_HANDLE_VALUE);
    // The user clicks the tool's button on a toolbar: the tool runs, the frame gets no command.
    ASSERT_GE(frame->fileBar.InsertButtonCopy(CVaroToolbarButton(tool->commandId, -1, "Echo"), 0), 0);
    frame->fileBar.AdjustLayout();
    frame->commands.clear();
    Click(ButtonCentre(frame->fileBar, 0));
    EXPECT_TRUE(frame->commands.empty());
    std::string written;
    for (int waits = 0; waits < 20 && written.find("started here") == std::string::npos; ++waits) {
        WaitForSingleObject(change, 1000);
        FindNextChangeNotification(change);
        std::ifstream file(output);
        std::stringstream text;
        text << file.rdbuf();
        written = text.str();
    }
    FindCloseChangeNotification(change);
    DeleteFileA(output.c_str());
    EXPECT_NE(written.find("started here"), std::string::npos) << written;

    // Found on the search path it shows its own icon; not found, the default one.
    EXPECT_NE(tool->GetIcon(), nullptr);
    CVaroUserTool* missing = NewTool("Missing", "no-such-program.exe");
    CVaroUserTool* alsoMissing = NewTool("Also missing", "neither-this.exe");
    EXPECT_EQ(missing->GetIcon(), alsoMissing->GetIcon());
    EXPECT_NE(missing->GetIcon(), nullptr);
    EXPECT_FALSE(NewTool("Empty")->Invoke());
}

TEST_F(UserToolsTest, AToolsButtonShowsTheToolsIcon)
{
    CVaroUserTool* tool = NewTool("Missing", "no-such-program.exe");
    ASSERT_EQ(frame->fileBar.InsertButtonCopy(CVaroToolbarButton(tool->commandId, -1, "Missing"), 0), 0);
    CVaroToolbarButton* button = frame->fileBar.GetButton(0);
    button->showImage = TRUE;
    button->showText = FALSE;
    frame->fileBar.AdjustLayout();
    std::unique_ptr<testing_support::DibSurface> surface;
    PaintBar(frame->fileBar, surface);
    // The default tool icon is black-outlined art on the button face.
    const RECT cell = button->rect;
    int dark = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            dark += surface->Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 8) << cell.left << "," << cell.top << "," << cell.right << "," << cell.bottom << " hidden "
                       << button->hidden << " image " << button->showImage << " icon " << tool->GetIcon() << " px "
                       << std::hex << surface->Pixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

TEST_F(UserToolsTest, RemovingAToolRemovesItsButtonsFromEveryBar)
{
    CVaroUserTool* tool = NewTool("Sox", "sox.exe");
    for (CVaroToolBar* bar : {&frame->fileBar, &frame->editBar})
        ASSERT_GE(bar->InsertButtonCopy(CVaroToolbarButton(tool->commandId, -1, "Sox"), 1), 0);
    frame->editBar.ShowWindow(SW_HIDE);
    const UINT command = tool->commandId;
    ASSERT_TRUE(manager.RemoveTool(tool));
    EXPECT_EQ(frame->fileBar.CommandToIndex(command), -1);
    EXPECT_EQ(frame->editBar.CommandToIndex(command), -1);
    EXPECT_FALSE(manager.RemoveTool(tool));
}

TEST_F(UserToolsTest, TheListIsSavedAndDamagedListsAreRefused)
{
    CVaroUserTool* tool = NewTool("&Notepad", "notepad.exe");
    tool->arguments = "$(File)";
    tool->initialDirectory = "C:\\";
    NewTool("Sox", "C:\\sox\\sox.exe");
    ASSERT_TRUE(manager.SaveState(testProfile));
    CVaroUserToolsManager reader{0x7FFF, firstTool, lastTool};
    ASSERT_TRUE(reader.LoadState(testProfile));
    ASSERT_EQ(reader.GetUserTools().size(), 2u);
    EXPECT_EQ(reader.GetUserTools()[0]->label, "&Notepad");
    EXPECT_EQ(reader.GetUserTools()[0]->GetCommand(), "notepad.exe");
    EXPECT_EQ(reader.GetUserTools()[0]->arguments, "$(File)");
    EXPECT_EQ(reader.GetUserTools()[1]->commandId, firstTool + 1);

    const std::vector<std::vector<std::uint8_t>> damaged = {
        WriteUserTools({{"Far", "a.exe", "", "", lastTool + 1}}, "CVaroUserTool"),   // outside the range
        WriteUserTools({{"A", "a.exe", "", "", firstTool}, {"B", "b.exe", "", "", firstTool}},
                       "CVaroUserTool"),                                             // one command twice
        WriteUserTools({{"A", "a.exe", "", "", firstTool}}, "CVaroToolbarButton"),   // not a tool
        {1, 0, 0xFF, 0xFF, 1, 0, 13, 0, 'C', 'V'},                                   // cut short
    };
    for (const auto& bytes : damaged) {
        SaveRaw(bytes);
        EXPECT_FALSE(reader.LoadState(testProfile)) << bytes.size();
        EXPECT_TRUE(reader.GetUserTools().empty());
    }
}

} // namespace
