// The demo program's planner page as a user drives it: the View menu
// switches the layouts, the linked calendar follows the planner, and an
// appointment dragged onto a calendar day moves there, and File › Print
// prints the shown layout on one page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "DemoPages.h"
#include "PlannerPage.h"
#include "PlannerWindowSupport.h"
#include "PrintDialogWatch.h"
#include "TestPrinter.h"
#include "planner/PlannerDates.h"

using namespace planner_testing;

namespace {

// Presses and releases the keys without running the message loop.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys)
        inputs.push_back(KeyInput(key));
    for (auto key = keys.end(); key != keys.begin();)
        inputs.push_back(KeyInput(*--key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class PlannerPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The planner and the calendar take drops through OLE.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        page = new CPlannerPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(20, 20, 1000, 700)));
        page->SetForegroundWindow();
        Pump(100);
    }

    void TearDown() override
    {
        if (page && ::IsWindow(handle))
            page->DestroyWindow();
        Pump();
        OleUninitialize();
    }

    CVaroPlannerManagerCtrl& Planner() { return page->view->GetManagerCtrl(); }

    CPlannerPage* page = nullptr;
    HWND handle = nullptr;
};

POINT ScreenPoint(const CWnd& window, POINT client)
{
    ClientToScreen(window.GetSafeHwnd(), &client);
    return client;
}

TEST_F(PlannerPageTest, AnAppointmentDraggedOntoACalendarDayMovesThereKeepingItsTimes)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    CVaroAppointment* tape = Find(planner, "Restore tape 12");
    ASSERT_NE(tape, nullptr);
    const CRect rect = tape->GetDrawRect();
    const POINT grip = ScreenPoint(planner, {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2});
    ASSERT_FALSE(planner.GetCurrentView()->IsResizeHit(planner.HitTest(CPoint(rect.left + rect.Width() / 2,
                                                                              rect.top + rect.Height() / 2))));
    // A day of the month shown, ten days away.
    const COleDateTime target = today + planner::Days(today.GetDay() > 15 ? -10 : 10);
    const CRect cell = page->calendar.DayCellRect(target);
    ASSERT_FALSE(cell.IsRectEmpty());
    const POINT drop = ScreenPoint(page->calendar, {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2});

    // Once the pointer leaves the drag rectangle OLE runs the drag in its own
    // loop, so a second hand carries it over to the calendar and lets go.
    MouseDown(grip);
    std::thread hand([&] {
        const int steps = 10;
        for (int step = 1; step <= steps; ++step) {
            Sleep(60);
            SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                      {grip.x + (drop.x - grip.x) * step / steps, grip.y + (drop.y - grip.y) * step / steps});
        }
        Sleep(300);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    Pump(1400);
    hand.join();
    Pump(150);

    // The planner shows the day it landed on, with the tape at its old times.
    EXPECT_TIME(planner::DayOf(planner.GetDate()), target);
    CVaroAppointment* moved = Find(planner, "Restore tape 12");
    ASSERT_NE(moved, nullptr);
    EXPECT_TIME(moved->GetStart(), target + COleDateTimeSpan(0, 10, 0, 0));
    EXPECT_TIME(moved->GetFinish(), target + COleDateTimeSpan(0, 11, 30, 0));
    // Moved, not copied: today no longer has it.
    CVaroAppointmentArray left;
    planner.QueryAppointments(left, today, today + COleDateTimeSpan(0, 23, 59, 59));
    for (INT_PTR i = 0; i < left.GetSize(); ++i) {
        EXPECT_STRNE(left[i]->GetDescription(), "Restore tape 12");
        if (left[i]->IsRecurrenceClone())
            delete left[i];
    }
}

TEST_F(PlannerPageTest, TheViewMenuSwitchesLayoutsAndTheCalendarFollows)
{
    handle = page->GetSafeHwnd();
    CVaroPlannerManagerCtrl& planner = Planner();
    EXPECT_FALSE(planner.GetQueryedAppointments().IsEmpty());
    const struct
    {
        char key;
        int type;
        int days;
    } choices[] = {{'M', plannerMonth, 35}, {'W', plannerWorkWeek, 5}, {'E', plannerWeek, 7}, {'D', plannerDay, 1}};
    for (const auto& choice : choices) {
        // The menu runs its own loop: a second hand picks the item.
        std::thread hand([key = choice.key] {
            Sleep(300);
            PressKeys({static_cast<WORD>(key)});
        });
        PressChord({VK_MENU, 'V'});
        hand.join();
        Pump(150);
        EXPECT_EQ(planner.GetType(), choice.type) << choice.key;
        EXPECT_EQ(planner.GetViewDuration(), choice.days) << choice.key;
        std::vector<COleDateTime> selected;
        page->calendar.CollectSelection(selected);
        EXPECT_EQ(static_cast<int>(selected.size()), choice.days) << choice.key;
    }
    // Days with timed appointments are marked in the calendar.
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    EXPECT_TRUE(page->calendar.IsMarked(today.GetYear(), today.GetMonth(), today.GetDay()));
}

// Picks File › Print from the menu with the keyboard and lets the page run
// what it opens.
void ChooseFilePrint()
{
    std::thread hand([] {
        Sleep(300);
        PressKeys({'P'});
    });
    PressChord({VK_MENU, 'F'});
    hand.join();
    Pump(1500);
}

TEST_F(PlannerPageTest, FilePrintPrintsTheShownLayoutOnOnePageAndSaysWhenThereIsNoPrinter)
{
    handle = page->GetSafeHwnd();
    {
        PrintDialogWatch watch([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        ChooseFilePrint();
        EXPECT_EQ(watch.PrintDialogsShown(), 0);
        ASSERT_EQ(watch.MessageBoxes().size(), 1u);
        EXPECT_EQ(watch.MessageBoxes()[0].rfind("No printer is installed.", 0), 0u) << watch.MessageBoxes()[0];
    }

    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string output = std::string(folder) + "tarnwick-planner-page.ps";
    DeleteFileA(output.c_str());
    TestPrinter printer(output);
    ASSERT_TRUE(printer.MakeDefault());
    // The planner always prints its one page: the dialog offers no range and no selection.
    bool rangeOffered = true, selectionOffered = true;
    PrintDialogWatch watch([&](HWND dialog) {
        rangeOffered = IsWindowEnabled(GetDlgItem(dialog, PrintDialogWatch::pagesButton));
        selectionOffered = IsWindowEnabled(GetDlgItem(dialog, PrintDialogWatch::selectionButton));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    page->SetForegroundWindow();
    Pump(100);
    ChooseFilePrint();
    EXPECT_EQ(watch.PrintDialogsShown(), 1);
    EXPECT_TRUE(watch.MessageBoxes().empty());
    EXPECT_FALSE(rangeOffered);
    EXPECT_FALSE(selectionOffered);
    std::stringstream job;
    job << std::ifstream(output, std::ios::binary).rdbuf();
    EXPECT_NE(job.str().find("%%Title: " + DemoPageTitle("planner")), std::string::npos);
    EXPECT_NE(job.str().find("%%Pages: 1"), std::string::npos);
    DeleteFileA(output.c_str());
}

} // namespace
