// Personalised menus: how often commands are chosen, which of them count as
// rarely used, and the counts saved with the toolbar options.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/CmdUsageCount.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBarArchive.h"
#include "frames/VaroRegistry.h"

using namespace bars_testing;

namespace {

// Leaves the library-wide counter, basic commands and options as it found them.
class UsageStatics
{
public:
    UsageStatics() { Clear(); }
    ~UsageStatics() { Clear(); }

private:
    static void Clear()
    {
        CVaroToolBar::usageCount.Reset();
        CVaroToolBar::basicCommands.clear();
        CVaroToolBar::SetCustomizeMode(nullptr);
        CCmdUsageCount::minimumPercentage = 5;
    }
};

class CmdUsageCountTest : public ::testing::Test
{
protected:
    UsageStatics statics;
};

CCmdUsageCount Loaded(const CommandUsageRecord& record)
{
    CCmdUsageCount counter;
    EXPECT_TRUE(counter.Load(WriteCommandUsage(record)));
    return counter;
}

TEST_F(CmdUsageCountTest, FrequentMeansAShareAboveTheMinimumPercentage)
{
    struct Case
    {
        UINT minimum, count, total;
        BOOL frequent;
    } cases[] = {
        {5, 6, 100, TRUE}, {5, 5, 100, FALSE}, {5, 1, 10, TRUE}, {5, 0, 10, FALSE},
        {5, 0, 0, FALSE},  {0, 1, 1000, TRUE}, {0, 0, 1000, FALSE},
        // Long use: the share is still right where count x 100 passes 32 bits.
        {5, 44000000, 500000000, TRUE}, {5, 40000000, 1000000000, FALSE},
    };
    for (const Case& c : cases) {
        CCmdUsageCount::minimumPercentage = c.minimum;
        CCmdUsageCount counter = Loaded({c.total, {{7, c.count}}});
        EXPECT_EQ(counter.IsFrequentlyUsedCmd(7), c.frequent)
            << c.count << " of " << c.total << ", minimum " << c.minimum;
    }
}

TEST_F(CmdUsageCountTest, CountsOnlyCommandsThatPersonalisedMenusMayHide)
{
    CVaroToolBar::AddBasicCommand(500);
    CCmdUsageCount counter;
    for (UINT command : {0u, 0xFFFFFFFFu, 500u, 0xE110u, 0xE21Fu, 0xF060u, 0xFF00u})
        counter.AddCmd(command);
    EXPECT_EQ(counter.Save(), WriteCommandUsage({}));

    counter.AddCmd(42);
    counter.AddCmd(42);
    counter.AddCmd(43);
    EXPECT_EQ(counter.GetCount(42), 2u);
    EXPECT_EQ(counter.GetCount(43), 1u);

    // Customise mode counts nothing.
    CVaroToolBar::SetCustomizeMode(GetDesktopWindow());
    counter.AddCmd(42);
    EXPECT_EQ(counter.GetCount(42), 2u);
    EXPECT_EQ(counter.Save(), WriteCommandUsage({3, {{42, 2}, {43, 1}}}));
}

TEST_F(CmdUsageCountTest, SavedFormHoldsTheTotalThenEachCount)
{
    CCmdUsageCount counter;
    for (UINT command : {10u, 10u, 20u, 30u, 30u, 30u, 30u})
        counter.AddCmd(command);
    const std::vector<std::uint8_t> bytes = counter.Save();
    ASSERT_EQ(bytes.size(), 30u);
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{7, 0, 0, 0, 3, 0}));

    CCmdUsageCount loaded;
    ASSERT_TRUE(loaded.Load(bytes));
    EXPECT_EQ(loaded.GetCount(30), 4u);
    EXPECT_EQ(loaded.Save(), bytes);
}

TEST_F(CmdUsageCountTest, DamagedSavedFormsChangeNothing)
{
    const std::vector<std::uint8_t> good = WriteCommandUsage({3, {{42, 2}, {43, 1}}});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> hugeCount = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0};
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {}, {1, 0, 0}, std::vector<std::uint8_t>(good.begin(), good.end() - 1), longer, hugeCount};
    for (const auto& bytes : damaged) {
        CCmdUsageCount counter = Loaded({5, {{9, 5}}});
        EXPECT_FALSE(counter.Load(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(counter.Save(), WriteCommandUsage({5, {{9, 5}}}));
    }
}

TEST_F(CmdUsageCountTest, RarelyUsedCommandsAreHiddenOnlyOnceBasicCommandsAreSet)
{
    // Without basic commands nothing is hidden.
    EXPECT_FALSE(CVaroToolBar::IsCommandRarelyUsed(42));

    CVaroToolBar::AddBasicCommand(500);
    CVaroToolBar::AddBasicCommand(500);
    EXPECT_EQ(CVaroToolBar::basicCommands.size(), 1u);
    // A fresh counter has enough information, so every other command is rare.
    EXPECT_TRUE(CVaroToolBar::IsCommandRarelyUsed(42));
    for (UINT never : {0u, 0xFFFFFFFFu, 500u, 0xE110u, 0xF060u, 17020u, 17021u, 17024u})
        EXPECT_FALSE(CVaroToolBar::IsCommandRarelyUsed(never)) << never;

    CVaroToolBar::AddCommandUsage(42);
    EXPECT_FALSE(CVaroToolBar::IsCommandRarelyUsed(42));
    EXPECT_TRUE(CVaroToolBar::IsCommandRarelyUsed(43));

    CVaroToolBar::SetCustomizeMode(GetDesktopWindow());
    EXPECT_FALSE(CVaroToolBar::IsCommandRarelyUsed(43));
}

class CmdUsageInputTest : public DemoFrameTest
{
protected:
    UsageStatics statics;
};

TEST_F(CmdUsageInputTest, CommandsChosenFromToolbarsAndMenusAreCounted)
{
    Click(ButtonCentre(frame->fileBar, 1));
    ASSERT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_OPEN});
    EXPECT_EQ(CVaroToolBar::usageCount.GetCount(ID_DEMO_OPEN), 1u);

    int file = 0;
    while (file < frame->menuBar.GetCount() && frame->menuBar.GetButton(file)->text != "&File")
        ++file;
    Click(ButtonCentre(frame->menuBar, file));
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    PressKey('S');
    Pump(50);
    ASSERT_EQ(frame->commands, (std::vector<UINT>{ID_DEMO_OPEN, ID_DEMO_SAVE}));
    EXPECT_EQ(CVaroToolBar::usageCount.GetCount(ID_DEMO_SAVE), 1u);
}

TEST_F(CmdUsageInputTest, CountsRoundTripWithTheToolbarOptionsAndDamagedCountsAreKeptOut)
{
    CVaroToolBar::AddCommandUsage(42);
    CVaroToolBar::AddCommandUsage(42);
    ASSERT_TRUE(CVaroToolBar::SaveParameters(testProfile));
    CVaroToolBar::usageCount.Reset();
    ASSERT_TRUE(CVaroToolBar::LoadParameters(testProfile));
    EXPECT_EQ(CVaroToolBar::usageCount.GetCount(42), 2u);

    CVaroRegistry registry(FALSE);
    ASSERT_TRUE(registry.CreateKey(std::string(testProfile) + "VornToolbarParameters"));
    const std::uint8_t damaged[] = {9, 0, 0, 0, 5, 0, 1, 0};
    ASSERT_TRUE(registry.Write("CommandsUsage", damaged, sizeof damaged));
    CVaroToolBar::AddCommandUsage(43);
    EXPECT_FALSE(CVaroToolBar::LoadParameters(testProfile));
    EXPECT_EQ(CVaroToolBar::usageCount.Save(), WriteCommandUsage({3, {{42, 2}, {43, 1}}}));
}

} // namespace
