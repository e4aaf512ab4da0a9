// The spin button's looks under the mouse and the check list whose checks
// can be disabled, driven with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PanesTestSupport.h"
#include "classlib/controls/Edit.h"
#include "classlib/core/Exceptions.h"
#include "panes/ExCheckList.h"
#include "panes/SpinButtonCtrl.h"

using namespace panes_testing;

namespace {

// Records the state of every painting.
class CRecordingSpin : public CVaroSpinButtonCtrl
{
public:
    std::vector<int> painted;
    void OnDraw(HDC dc) override
    {
        painted.push_back(GetState());
        CVaroSpinButtonCtrl::OnDraw(dc);
    }
};

class SpinButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 80, 50), host.Window(), 140));
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(80, 10, 100, 50), host.Window(), 141));
        spin.SetBuddy(&buddy);
        spin.SetRange32(0, 100);
        spin.SetPos32(50);
        Pump();
        RECT window;
        spin.GetWindowRect(&window);
        up = {(window.left + window.right) / 2, window.top + 5};
        down = {up.x, window.bottom - 5};
    }

    int LastState()
    {
        Pump();
        return spin.painted.empty() ? -1 : spin.painted.back();
    }

    ControlHost host;
    CEdit buddy;
    CRecordingSpin spin;
    POINT up = {}, down = {};
};

TEST_F(SpinButtonTest, TheLooksFollowTheMouseAndTheButton)
{
    MoveMouse(up);
    EXPECT_EQ(LastState(), CVaroSpinButtonCtrl::UpHot);
    MoveMouse(down);
    EXPECT_EQ(LastState(), CVaroSpinButtonCtrl::DownHot);
    MouseDown(up);
    EXPECT_EQ(spin.GetState(), CVaroSpinButtonCtrl::UpPressed | CVaroSpinButtonCtrl::UpHot);
    // Dragged into the lower half, the pressed look moves with it.
    MoveMouse(down);
    EXPECT_EQ(LastState(), CVaroSpinButtonCtrl::DownPressed | CVaroSpinButtonCtrl::DownHot);
    MouseUp();
    // Released over the lower half: hot, no longer pressed.
    EXPECT_EQ(LastState(), CVaroSpinButtonCtrl::DownHot);
    // The control itself spun: up once.
    EXPECT_GT(spin.GetPos32(), 50);
    // Leaving clears the hot look.
    MoveMouse(up);
    MoveMouse({up.x + 200, up.y});
    Pump(400); // the system reports the leave after its hover check
    EXPECT_EQ(LastState(), 0);
}

TEST_F(SpinButtonTest, ADisabledSpinPaintsWithTheDisabledBit)
{
    spin.EnableWindow(FALSE);
    spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(LastState(), CVaroSpinButtonCtrl::Disabled);
}

// Counts the refused toggles instead of beeping.
class CCountingCheckList : public CVaroExCheckList
{
public:
    int refused = 0;

protected:
    void OnCheckRefused() override { ++refused; }
};

class ExCheckListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(10, 10, 210, 150),
                                host.Window(), 150));
        for (const char* text : {"Menu bar", "Transport", "Effects"})
            list.AddString(text);
        list.SetCheckAllowed(1, FALSE);
        list.SetFocus();
        Pump();
        host.TakeCommands();
    }

    POINT OnBox(int index)
    {
        const RECT box = list.GetCheckBoxRect(index);
        POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        list.ClientToScreen(&centre);
        return centre;
    }

    ControlHost host;
    CCountingCheckList list;
};

TEST_F(ExCheckListTest, TheFlagsStayWithTheirItems)
{
    list.InsertString(0, "First");
    EXPECT_TRUE(list.IsCheckAllowed(0));
    EXPECT_FALSE(list.IsCheckAllowed(2));
    list.DeleteString(0);
    list.DeleteString(0);
    EXPECT_FALSE(list.IsCheckAllowed(0));
    EXPECT_TRUE(list.IsCheckAllowed(1));
    for (int index : {-1, 2}) {
        BOOL thrown = FALSE;
        try {
            list.IsCheckAllowed(index);
        } catch (CInvalidArgException* e) {
            thrown = TRUE;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << index;
    }
    list.ResetContent();
    list.AddString("Again");
    EXPECT_TRUE(list.IsCheckAllowed(0));
}

TEST_F(ExCheckListTest, ADisabledCheckRefusesClicksAndSpaceButItsTextSelects)
{
    Click(OnBox(1));
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.refused, 1);
    // The text beside the box selects the item as usual.
    POINT text = OnBox(1);
    text.x += 60;
    Click(text);
    EXPECT_EQ(list.GetCurSel(), 1);
    PressChord({VK_SPACE});
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.refused, 2);

    // An allowed check toggles and the parent hears of it.
    host.TakeCommands();
    Pump(GetDoubleClickTime() + 50);
    Click(OnBox(2));
    EXPECT_EQ(list.GetCheck(2), 1);
    const std::vector<Command> commands = host.TakeCommands();
    const Command changed = {MAKEWPARAM(150, CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd)};
    EXPECT_NE(std::find(commands.begin(), commands.end(), changed), commands.end());
    EXPECT_EQ(list.refused, 2);
}

} // namespace
