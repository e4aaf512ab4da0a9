// The demo program's planner page as a user drives it: the View menu
// switches the layouts, the linked calendar follows the planner, and a
// click on a calendar day shows it.
#include <gtest/gtest.h>

#include <thread>

#include "PlannerPage.h"
#include "PlannerWindowSupport.h"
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
    }

    CVaroPlannerManagerCtrl& Planner() { return page->view->GetManagerCtrl(); }

    CPlannerPage* page = nullptr;
    HWND handle = nullptr;
};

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

} // namespace
