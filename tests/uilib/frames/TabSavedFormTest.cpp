// The saved form of a tab window: written, read back and applied to the
// tabs of a new window, and refused whole when it is damaged.
#include <gtest/gtest.h>

#include <vector>

#include "TabTestSupport.h"
#include "classlib/core/Exceptions.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"

using namespace tabs_testing;

namespace {

class TabSavedFormTest : public TabWindowTest
{
protected:
    std::vector<BYTE> Save()
    {
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            tabs->Serialize(archive);
            archive.Close();
        }
        const auto length = static_cast<size_t>(file.GetLength());
        std::vector<BYTE> bytes(length);
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(length));
        return bytes;
    }
    // FALSE when the tab window refused the bytes.
    BOOL Load(std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load);
        try {
            tabs->Serialize(archive);
        } catch (CException* error) {
            error->Delete();
            return FALSE;
        }
        return TRUE;
    }
    static void PutInt(std::vector<BYTE>& bytes, size_t at, int value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i));
    }
};

TEST_F(TabSavedFormTest, ASavedWindowComesBackInOrderWithItsLabelsColoursAndHiddenTabs)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, CVaroBaseTabWnd::LocationTop, {"Levels", "Labels", "Effects"});
    tabs->SetTabLabel(0, "Meters");
    tabs->SetTabBkColor(1, RGB(10, 20, 30));
    tabs->SetTabTextColor(2, RGB(200, 0, 0));
    tabs->MoveTab(2, 0);
    tabs->ShowTab(2, FALSE);
    tabs->SetActiveTab(1);
    const std::vector<BYTE> saved = Save();
    // Count, three records, active tab and location.
    EXPECT_EQ(saved[0], 3);

    // A new window with the same windows in their first order.
    TearDown();
    SetUp();
    MakeTabs(CVaroTabWnd::STYLE_3D, CVaroBaseTabWnd::LocationBottom, {"Levels", "Labels", "Effects"});
    ASSERT_TRUE(Load(saved));
    // Loading alone changes no tab.
    std::string label;
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, "Levels");
    ASSERT_EQ(tabs->GetRestoredTabs().size(), 3u);

    tabs->ApplyRestoredTabInfo(TRUE);
    const char* expected[] = {"Effects", "Meters", "Labels"};
    for (int i = 0; i < 3; ++i) {
        tabs->GetTabLabel(i, label);
        EXPECT_EQ(label, expected[i]);
    }
    EXPECT_EQ(tabs->GetTabWnd(0), pages[2].get());
    EXPECT_EQ(tabs->GetTabTextColor(0), RGB(200, 0, 0));
    EXPECT_EQ(tabs->GetTabBkColor(2), RGB(10, 20, 30));
    EXPECT_FALSE(tabs->IsTabVisible(2));
    EXPECT_EQ(tabs->GetActiveWnd(), pages[0].get());
    EXPECT_EQ(tabs->GetLocation(), CVaroBaseTabWnd::LocationTop);
}

TEST_F(TabSavedFormTest, ADamagedFormIsRefusedAndLeavesNothingToApply)
{
    MakeTabs(CVaroTabWnd::STYLE_3D, CVaroBaseTabWnd::LocationTop, {"Levels", "Labels"});
    const std::vector<BYTE> saved = Save();
    ASSERT_TRUE(Load(saved));
    ASSERT_EQ(tabs->GetRestoredTabs().size(), 2u);

    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut short", std::vector<BYTE>(saved.begin(), saved.end() - 3)});
    cases.push_back({"negative count", saved});
    PutInt(cases.back().bytes, 0, -1);
    cases.push_back({"huge count", saved});
    PutInt(cases.back().bytes, 0, 0x7FFFFFF0);
    cases.push_back({"active tab past the end", saved});
    PutInt(cases.back().bytes, saved.size() - 8, 2);
    // Count, then the first record: its label "Levels" (a length byte and six characters) and its visible flag.
    cases.push_back({"visible flag neither true nor false", saved});
    PutInt(cases.back().bytes, 4 + 1 + 6, 7);
    cases.push_back({"unknown location", saved});
    PutInt(cases.back().bytes, saved.size() - 4, 7);
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Load(c.bytes));
        EXPECT_TRUE(tabs->GetRestoredTabs().empty());
    }
    // Applying nothing leaves the tabs as they are.
    tabs->ApplyRestoredTabInfo(TRUE);
    std::string label;
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, "Levels");
    EXPECT_EQ(tabs->GetTabsNum(), 2);
}

} // namespace
