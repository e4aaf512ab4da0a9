// The tasks pane and the tool boxes on the demo program's panes page: the
// history, the titles, the group geometry from the metrics, the collapse
// animation, wheel scrolling, clicks with the mouse, the command updates of
// tasks, the saved settings as Wine's `reg export` and Python's struct see
// them; the tool pages' grids, lists and scrolling.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanesPageFixture.h"
#include "classlib/windows/CmdUI.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "frames/WorkspaceLayout.h"
#include "panes/TasksPaneArchive.h"
#include "panes/ToolBoxPage.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"

using namespace panes_testing;

namespace {

// Releases the left button and handles the mouse messages only, so that no
// timer message runs before the test looks at what the release started.
void ReleaseBeforeAnyTimer()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
    const DWORD end = GetTickCount() + 2000;
    MSG message;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        if (!PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            Sleep(5);
            continue;
        }
        DispatchMessageA(&message);
        if (message.message == WM_LBUTTONUP)
            return;
    }
    ADD_FAILURE() << "the button release never arrived";
}

// The workspace of a program whose saved layout has the current version.
class CurrentWorkspace : public CVaroWorkspace
{
public:
    CurrentWorkspace()
    {
        versionMajor = varoLayoutMajor;
        versionMinor = varoLayoutMinor;
    }
};

class TasksPaneTest : public PanesPageTest
{
protected:
    CVaroTasksPane& pane() { return page->tasksPane; }
};

TEST_F(TasksPaneTest, TheHistoryKeepsTheLastTenPagesAndDropsForwardEntriesOnANewPage)
{
    CVaroTasksPane& tasks = pane();
    while (tasks.GetPageCount() < 12)
        tasks.AddPage("Page " + std::to_string(tasks.GetPageCount()));
    for (int page = 1; page <= 11; ++page)
        tasks.SetActivePage(page);
    EXPECT_EQ(tasks.GetHistory(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(tasks.GetHistoryPosition(), 9);
    tasks.GoBack();
    EXPECT_EQ(tasks.GetActivePage(), 10);
    tasks.GoBack();
    EXPECT_EQ(tasks.GetActivePage(), 9);
    tasks.SetActivePage(1);
    EXPECT_EQ(tasks.GetHistory(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1}));
    tasks.GoForward();
    EXPECT_EQ(tasks.GetActivePage(), 1);
}

TEST_F(TasksPaneTest, TheTitleIsThePageNameWithOnePageAndTheCaptionWithMore)
{
    CVaroTasksPane single;
    ASSERT_TRUE(single.Create("Single", page, CRect(0, 0, 200, 300), TRUE, 0xE960, WS_CHILD | VARO_CBRS_ALIGN_RIGHT));
    single.SetCaption("Pane caption");
    char title[64] = {};
    single.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Single");
    const RECT toolbar = single.GetNavigationToolbarRect();
    EXPECT_TRUE(IsRectEmpty(&toolbar));
    single.AddPage("Second");
    single.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Pane caption");
    single.DestroyWindow();
}

TEST_F(TasksPaneTest, AGroupIconTallerThanTheCaptionLowersTheCaption)
{
    CVaroTasksPane& tasks = pane();
    tasks.groupCaptionHeight = 20;
    tasks.captionTextOffsetY = 0;
    const int plain = tasks.AddGroup(0, "Plain");
    const int withIcon = tasks.AddGroup(0, "With icon", FALSE, FALSE, LoadIconA(nullptr, IDI_APPLICATION));
    tasks.RecalcLayout();
    const CVaroTasksPaneGroup* iconGroup = tasks.GetGroup(withIcon);
    ASSERT_EQ(iconGroup->iconSize.cy, 32);
    const CVaroTasksPaneGroup* before = tasks.GetGroup(plain);
    const int groupSpacing = GetVisualManager()->TasksPaneMetrics()[2];
    // Where the caption would start without the icon, then 32 - 20 = 12 pixels lower.
    const int expectedTop = before->interiorRect.bottom + groupSpacing + 12;
    EXPECT_EQ(iconGroup->captionRect.top, expectedTop);
    EXPECT_EQ(iconGroup->captionRect.bottom - iconGroup->captionRect.top, 20);
}

TEST_F(TasksPaneTest, ACaptionIsALineOfBoldTextBelowItsOffsetUnlessTheSetHeightIsTaller)
{
    HDC screen = GetDC(nullptr);
    TEXTMETRICA bold = {};
    {
        SelectedObject font(screen, uiGlobals.fontBold);
        GetTextMetricsA(screen, &bold);
    }
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(uiGlobals.captionTextHeight, static_cast<int>(bold.tmHeight));

    CVaroTasksPane& tasks = pane();
    tasks.captionTextOffsetY = 4;
    const int group = tasks.AddGroup(0, "Measured");
    const int line = static_cast<int>(bold.tmHeight);
    for (const int set : {0, line + 10}) {
        tasks.groupCaptionHeight = set;
        tasks.RecalcLayout();
        const RECT caption = tasks.GetGroup(group)->captionRect;
        EXPECT_EQ(caption.bottom - caption.top, std::max(set, line + 4)) << set;
    }
}

TEST_F(TasksPaneTest, CollapsingTwelveRowsShrinksByTwoRowsPerTick)
{
    CVaroTasksPane& tasks = pane();
    tasks.taskSpacing = 0;
    tasks.SetActivePage(1); // "Restoration": one group of twelve tasks
    tasks.SetWindowPos(nullptr, 0, 0, 240, 900, SWP_NOMOVE | SWP_NOZORDER);
    tasks.RecalcLayout();
    CVaroTasksPaneGroup* group = nullptr;
    for (int i = 0; i < tasks.GetGroupCount(); ++i)
        if (tasks.GetGroup(i)->name == "Clean up")
            group = tasks.GetGroup(i);
    ASSERT_NE(group, nullptr);
    const int row = tasks.GetRowHeight();
    ASSERT_GT(row, 0);
    ASSERT_EQ(group->interiorRect.bottom - group->interiorRect.top, 12 * row);

    // A real click on the caption starts the animation.
    POINT caption = {(group->captionRect.left + group->captionRect.right) / 2,
                     (group->captionRect.top + group->captionRect.bottom) / 2};
    tasks.ClientToScreen(&caption);
    MoveMouse(caption);
    Pump(30);
    MouseDown(caption);
    ReleaseBeforeAnyTimer();
    ASSERT_EQ(tasks.GetAnimatedGroup(), group);
    EXPECT_TRUE(group->collapsed);
    tasks.KillTimer(VARO_TIMER_TASKS_ANIMATION);
    const int start = tasks.GetAnimatedHeight();
    EXPECT_EQ(start, 12 * row);

    // One tick 30 ms after the last: R = 12, S = 1, 1 x 12 / 9 + 1 = 2 rows.
    CVaroTasksPane::lastAnimationTick = GetTickCount() - 30;
    tasks.SendMessage(WM_TIMER, VARO_TIMER_TASKS_ANIMATION);
    EXPECT_EQ(tasks.GetAnimatedHeight(), start - 2 * row);
    // 60 ms later counts two ticks: (2 x 10 / 9 + 1) = 3 rows (R is 10 now).
    CVaroTasksPane::lastAnimationTick = GetTickCount() - 60;
    tasks.SendMessage(WM_TIMER, VARO_TIMER_TASKS_ANIMATION);
    EXPECT_EQ(tasks.GetAnimatedHeight(), start - 5 * row);
}

TEST_F(TasksPaneTest, TheWheelScrollsARowPerNotchAndOneForAPartialNotch)
{
    CVaroTasksPane& tasks = pane();
    tasks.SetActivePage(1);
    tasks.SetWindowPos(nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER);
    tasks.RecalcLayout();
    ASSERT_GT(tasks.GetScrollMaximum(), 0);
    const struct
    {
        short delta;
        int position;
    } turns[] = {{-240, 2}, {-60, 3}, {120, 2}};
    for (const auto& turn : turns) {
        tasks.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(turn.delta)), 0);
        EXPECT_EQ(tasks.GetScrollPosition(), turn.position) << turn.delta;
    }
}

TEST_F(TasksPaneTest, ClickingATaskSendsItsCommandAndReleasingElsewhereDoesNot)
{
    CVaroTasksPane& tasks = pane();
    tasks.SetActivePage(0);
    tasks.RecalcLayout();
    Pump(30);
    const CVaroTasksPaneTask* open = tasks.GetTask(0, 0);
    ASSERT_NE(open, nullptr);
    POINT centre = {(open->rect.left + open->rect.right) / 2, (open->rect.top + open->rect.bottom) / 2};
    tasks.ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    Click(centre);
    Pump(60);
    EXPECT_EQ(page->commands, std::vector<UINT>{CPanesPage::FirstTaskCommand});

    // Pressed on one task, released on another: no command.
    const CVaroTasksPaneTask* save = tasks.GetTask(0, 1);
    POINT other = {(save->rect.left + save->rect.right) / 2, (save->rect.top + save->rect.bottom) / 2};
    tasks.ClientToScreen(&other);
    MoveMouse(centre);
    Pump(30);
    MouseDown(centre);
    MoveMouse(other);
    Pump(30);
    MouseUp();
    Pump(60);
    EXPECT_EQ(page->commands.size(), 1u);
}

TEST_F(TasksPaneTest, TheCaptionToolbarShowsItsPicturesOnItsButtons)
{
    CVaroTasksPane& tasks = pane();
    CTasksPaneToolBar& toolBar = tasks.GetToolBar();
    ASSERT_TRUE(toolBar.IsWindowVisible());
    // A page to go back to enables Back; the frame's idle update tells the toolbar.
    tasks.SetActivePage(1);
    toolBar.SendMessage(0x0363 /* WM_IDLEUPDATECMDUI */, TRUE);
    RECT back, home;
    toolBar.GetItemRect(0, back);
    toolBar.GetItemRect(2, home);
    ASSERT_EQ(toolBar.GetItemID(0), VARO_ID_TASKS_BACK);
    ASSERT_EQ(toolBar.GetItemID(2), VARO_ID_TASKS_HOME);
    // The green arrow on Back, the white house on Home (the toolbar's face is never white).
    EXPECT_GT(PixelsShown(toolBar.m_hWnd, back, RGB(0, 128, 0)), 10);
    EXPECT_GT(PixelsShown(toolBar.m_hWnd, home, RGB(255, 255, 255)), 10);
}

// A command target that handles every update it is asked for: it disables
// the command and gives it a text with a shortcut, and notes the id.
class UpdatingTarget : public CFrameWnd
{
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override
    {
        if (code != CN_UPDATE_COMMAND_UI)
            return FALSE;
        auto* update = static_cast<CCmdUI*>(extra);
        update->Enable(FALSE);
        update->SetText("Updated\tCtrl+U");
        updated.push_back(id);
        return TRUE;
    }
    std::vector<UINT> updated;
};

TEST_F(TasksPaneTest, TheCommandUpdateSkipsSystemCommandsAndUpdatesTheOthers)
{
    CVaroTasksPane& tasks = pane();
    const int group = tasks.AddGroup(0, "Commands");
    tasks.AddTask(group, "System", -1, 0xF100);
    tasks.AddTask(group, "Last ordinary", -1, 0xFEFF);
    UpdatingTarget target;
    tasks.OnUpdateCmdUI(&target, TRUE);
    EXPECT_EQ(std::count(target.updated.begin(), target.updated.end(), 0xF100u), 0);
    EXPECT_EQ(std::count(target.updated.begin(), target.updated.end(), 0xFEFFu), 1);
    EXPECT_TRUE(tasks.GetTask(group, 0)->enabled);
    EXPECT_EQ(tasks.GetTask(group, 0)->name, "System");
    // The update reaches the task: disabled, and its text without the shortcut.
    EXPECT_FALSE(tasks.GetTask(group, 1)->enabled);
    EXPECT_EQ(tasks.GetTask(group, 1)->name, "Updated");
}

TEST_F(TasksPaneTest, SettingsAreWhatRegExportShowsAndDamagedOnesAreRefusedWhole)
{
    CVaroTasksPane& tasks = pane();
    tasks.verticalMargin = 7;
    tasks.taskSpacing = 3;
    tasks.SetActivePage(2);
    const std::string key = tasks.RegistryKey("PanesTest", 4, static_cast<UINT>(-1));
    ASSERT_TRUE(tasks.SaveState("PanesTest", 4));
    const std::vector<std::string> decoded = ExportAndDecode("tasks", key);
    ASSERT_EQ(decoded.size(), 6u);
    EXPECT_EQ(decoded[1], "metrics 7 -1 -1 -1 -1 -1 -1 -1 3");
    EXPECT_EQ(decoded[2], "page 2");
    EXPECT_EQ(decoded[3], "names Tasks|Restoration|Export");
    EXPECT_EQ(decoded[4], "caption Tasks");
    EXPECT_EQ(decoded[5], "left 0");

    // Read back by the native reader in each data version.
    CVaroRegistry registry(TRUE);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(registry.Open(key) && registry.Read(CVaroTasksPane::settingsValue, bytes));
    const std::optional<TasksPaneSettings> current = ReadTasksPaneSettings(bytes, 0x90500);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->pageNames, (std::vector<std::string>{"Tasks", "Restoration", "Export"}));
    for (std::int32_t version : {0x60200, 0x70000}) {
        const std::optional<TasksPaneSettings> old = ReadTasksPaneSettings(bytes, version);
        ASSERT_TRUE(old) << std::hex << version;
        EXPECT_FALSE(old->metrics) << std::hex << version;
    }
    const std::optional<TasksPaneSettings> before650 = ReadTasksPaneSettings(bytes, 0x60400);
    ASSERT_TRUE(before650);
    EXPECT_TRUE(before650->metrics);
    EXPECT_FALSE(before650->caption);

    // Damaged forms.
    std::vector<std::uint8_t> leftOver = bytes;
    leftOver.push_back(1);
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 3);
    std::vector<std::uint8_t> badMetric = bytes;
    badMetric[44] = 0x00, badMetric[45] = 0x00, badMetric[46] = 0x01, badMetric[47] = 0x00; // 65536 pixels
    std::vector<std::uint8_t> badAlignment = bytes;
    badAlignment[0] = 0x01;
    for (const auto* damaged : {&leftOver, &truncated, &badMetric, &badAlignment})
        EXPECT_FALSE(ReadTasksPaneSettings(*damaged, 0x90500));

    // Within a workspace of the current version the saved layout comes back;
    // a damaged value changes nothing.
    CurrentWorkspace workspace;
    tasks.verticalMargin = 9;
    tasks.SetActivePage(0);
    EXPECT_TRUE(tasks.LoadState("PanesTest", 4));
    EXPECT_EQ(tasks.verticalMargin, 7);
    EXPECT_EQ(tasks.GetActivePage(), 2);
    CVaroRegistry writer(FALSE);
    ASSERT_TRUE(writer.CreateKey(key));
    ASSERT_TRUE(writer.Write(CVaroTasksPane::settingsValue, badMetric.data(), static_cast<DWORD>(badMetric.size())));
    tasks.verticalMargin = 9;
    EXPECT_FALSE(tasks.LoadState("PanesTest", 4));
    EXPECT_EQ(tasks.verticalMargin, 9);
    writer.DeleteKey(key);
}

// --- Tool boxes ---------------------------------------------------------------------------

TEST_F(TasksPaneTest, AToolGridAndAToolListNeedTheirRowsAndScrollByWholeRows)
{
    CVaroToolBox& box = page->toolBox;
    CVaroToolBoxPage* list = box.GetPage(0);
    CVaroToolBoxPage* grid = box.GetPage(1);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetImageSize().cx, 16);
    ASSERT_EQ(grid->GetImageSize().cy, 16);

    // 10 tools of 16 x 16 in 100 pixels: cells of 28 x 28, 3 a row, 4 rows: 28 x 4 + 8.
    grid->SetWindowPos(nullptr, 0, 0, 100, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(grid->GetRequiredHeight(), 120);
    grid->AdjustLayout();
    EXPECT_EQ(grid->GetTool(0)->rect, (RECT{0, 4, 28, 32}));
    EXPECT_EQ(grid->GetTool(3)->rect, (RECT{0, 32, 28, 60}));

    // A list row is the larger of the image and the text height + 4.
    const int rowHeight = std::max<int>(16, uiGlobals.textHeight + 4);
    EXPECT_EQ(list->GetRequiredHeight(), 10 * rowHeight + 8);

    // Scrolled down a row: every tool moves up a cell.
    grid->SetWindowPos(nullptr, 0, 0, 100, 70, SWP_NOMOVE | SWP_NOZORDER);
    grid->AdjustLayout();
    ASSERT_GT(grid->GetRowsHidden(), 0);
    grid->SetRowsScrolled(1);
    EXPECT_EQ(grid->GetTool(3)->rect, (RECT{0, 4, 28, 32}));
    EXPECT_TRUE(IsRectEmpty(&grid->GetTool(0)->rect));
}

TEST_F(TasksPaneTest, ClickingAToolSelectsItAndTellsTheOwner)
{
    CVaroToolBox& box = page->toolBox;
    CVaroToolBoxPage* list = box.GetPage(box.GetActivePage());
    ASSERT_NE(list, nullptr);
    Pump(30);
    const CVaroToolBoxButton* second = list->GetTool(1);
    ASSERT_FALSE(IsRectEmpty(&second->rect));
    POINT centre = {(second->rect.left + second->rect.right) / 2, (second->rect.top + second->rect.bottom) / 2};
    list->ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    Click(centre);
    Pump(60);
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(page->commands, std::vector<UINT>{CPanesPage::ToolBoxId});
}

TEST_F(TasksPaneTest, ClickingAToolOfAGroupedToolBoxSelectsItOnlyThereAndTellsTheOwner)
{
    CVaroToolBoxEx& box = page->toolBoxEx;
    ASSERT_EQ(box.GetPageCount(), 2);
    CVaroToolBoxPage* markers = box.GetPage(0);
    CVaroToolBoxPage* shapes = box.GetPage(1);
    ASSERT_NE(markers, nullptr);
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(box.GetPageIndex(shapes), 1);
    shapes->SetSelected(4);
    Pump(30);
    const CVaroToolBoxButton* third = markers->GetTool(2);
    ASSERT_FALSE(IsRectEmpty(&third->rect));
    POINT centre = {(third->rect.left + third->rect.right) / 2, (third->rect.top + third->rect.bottom) / 2};
    markers->ClientToScreen(&centre);
    MoveMouse(centre);
    Pump(30);
    Click(centre);
    Pump(60);
    EXPECT_EQ(markers->GetSelected(), 2);
    EXPECT_EQ(shapes->GetSelected(), -1);
    EXPECT_EQ(page->commands, std::vector<UINT>{CPanesPage::ToolBoxExId});
}

} // namespace
