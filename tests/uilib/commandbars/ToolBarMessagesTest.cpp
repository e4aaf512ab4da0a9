// A toolbar asked through the common toolbar control's messages, as a
// program outside the library asks it: its buttons, their places and texts.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "BarsTestSupport.h"

using namespace bars_testing;

namespace {

class ToolBarMessagesTest : public DemoFrameTest
{
};

TEST_F(ToolBarMessagesTest, CountAndPlacesAreTheBarsOwn)
{
    CVaroToolBar& edit = frame->editBar;
    EXPECT_EQ(::SendMessageA(edit.m_hWnd, TB_BUTTONCOUNT, 0, 0), edit.GetCount());
    for (int index = 0; index < edit.GetCount(); ++index) {
        RECT asked = {}, own = {};
        EXPECT_TRUE(::SendMessageA(edit.m_hWnd, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&asked)));
        edit.GetItemRect(index, own);
        EXPECT_TRUE(EqualRect(&asked, &own)) << index;
    }
    // An index past the end or no rectangle: nothing is written and the answer is FALSE.
    RECT untouched = {1, 2, 3, 4};
    EXPECT_FALSE(::SendMessageA(edit.m_hWnd, TB_GETITEMRECT, edit.GetCount(), reinterpret_cast<LPARAM>(&untouched)));
    EXPECT_EQ(untouched.left, 1);
    EXPECT_FALSE(::SendMessageA(edit.m_hWnd, TB_GETITEMRECT, 0, 0));
}

TEST_F(ToolBarMessagesTest, AButtonTellsItsCommandStateAndStyle)
{
    CVaroToolBar& edit = frame->editBar;
    edit.SetButtonStyle(0, edit.GetButtonStyle(0) | VARO_TBBS_CHECKBOX | VARO_TBBS_CHECKED);
    const struct {
        int index;
        int command;
        BYTE state;
        BYTE style;
    } rows[] = {
        {0, ID_DEMO_UNDO, TBSTATE_CHECKED, TBSTYLE_CHECK},
        {1, 0, 0, TBSTYLE_SEP},
        {4, ID_DEMO_PASTE, 0, 0},
    };
    for (const auto& row : rows) {
        TBBUTTON button;
        std::memset(&button, 0xCD, sizeof button);
        ASSERT_TRUE(::SendMessageA(edit.m_hWnd, TB_GETBUTTON, row.index, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, row.command) << row.index;
        EXPECT_EQ(button.fsState, row.state) << row.index;
        EXPECT_EQ(button.fsStyle, row.style) << row.index;
        EXPECT_EQ(button.iBitmap, 0);
        EXPECT_EQ(button.dwData, 0u);
        EXPECT_EQ(button.iString, 0);
    }
    EXPECT_FALSE(::SendMessageA(edit.m_hWnd, TB_GETBUTTON, 99, 0));
}

TEST_F(ToolBarMessagesTest, TheTextIsAskedByCommandLengthFirst)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_TRUE(edit.SetButtonText(4, "Paste here"));
    const LRESULT length = ::SendMessageA(edit.m_hWnd, TB_GETBUTTONTEXTA, ID_DEMO_PASTE, 0);
    ASSERT_EQ(length, 10);
    std::string buffer(static_cast<size_t>(length) + 2, '#');
    EXPECT_EQ(::SendMessageA(edit.m_hWnd, TB_GETBUTTONTEXTA, ID_DEMO_PASTE, reinterpret_cast<LPARAM>(&buffer[0])),
              10);
    EXPECT_EQ(buffer, std::string("Paste here") + '\0' + '#');
    // A command the bar does not carry.
    EXPECT_EQ(::SendMessageA(edit.m_hWnd, TB_GETBUTTONTEXTA, 0xBEEF, 0), -1);
}

} // namespace
