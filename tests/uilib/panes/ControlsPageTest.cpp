// The demo program's controls page driven as a user would: the browse
// buttons, the editable list, a spin, the calculator and the tool tips.
#include <gtest/gtest.h>

#include "ControlsPage.h"
#include "PanesTestSupport.h"
#include "commandbars/Button.h"
#include "panes/Calculator.h"
#include "panes/CalculatorPopup.h"

using namespace panes_testing;

namespace {

class ControlsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new CControlsPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(20, 20, 920, 620)));
        page->SetForegroundWindow();
        Pump(100);
    }

    void TearDown() override
    {
        MoveMouse({5, 5});
        if (page && ::IsWindow(handle()))
            page->DestroyWindow();
        Pump();
    }

    HWND handle() const { return page ? page->m_hWnd : nullptr; }

    // The centre of an edit field's browse button on the screen.
    static POINT BrowseButtonOf(CVaroEdit& edit)
    {
        const RECT button = edit.GetBrowseButtonRect();
        POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        edit.ClientToScreen(&centre);
        return centre;
    }

    CControlsPage* page = nullptr;
    CControlsPanel& panel() { return page->panel; }
};

TEST_F(ControlsPageTest, TheCustomButtonFillsItsFieldAndTheCalculatorWritesBack)
{
    MoveMouse(BrowseButtonOf(panel().customEdit));
    Click(BrowseButtonOf(panel().customEdit));
    // The date and time, "YYYY-MM-DD hh:mm:ss".
    EXPECT_EQ(TextOf(panel().customEdit.m_hWnd).size(), 19u);

    MoveMouse(BrowseButtonOf(panel().calculatorEdit));
    Click(BrowseButtonOf(panel().calculatorEdit));
    Pump(100);
    auto* popup = dynamic_cast<CVaroCalculatorPopup*>(panel().calculatorEdit.GetCalculatorPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCalculator().GetDisplayText(), "12.5");
    Type("*2");
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(TextOf(panel().calculatorEdit.m_hWnd), "25");
}

TEST_F(ControlsPageTest, TheListTakesANewFolderAndTheSpinCountsUp)
{
    CVaroEditListBox& list = panel().folderList;
    const int count = list.GetCount();
    Click(CentreOf(list.GetButton(0)->m_hWnd));
    Type("D:\\Archive");
    PressChord({VK_RETURN});
    ASSERT_EQ(list.GetCount(), count + 1);
    EXPECT_EQ(list.GetItemText(count), "D:\\Archive");

    RECT spin;
    panel().passesSpin.GetWindowRect(&spin);
    const POINT up = {(spin.left + spin.right) / 2, spin.top + 4};
    MoveMouse(up);
    Click(up);
    EXPECT_EQ(panel().passesSpin.GetPos32(), 3);
    EXPECT_EQ(TextOf(panel().passesEdit.m_hWnd), "3");
}

TEST_F(ControlsPageTest, AButtonShowsItsOwnerPaintedTipAtTheControlsSize)
{
    MoveMouse(CentreOf(panel().fadeButton.m_hWnd));
    POINT inside = CentreOf(panel().fadeButton.m_hWnd);
    inside.x += 3;
    MoveMouse(inside);
    Pump(GetDoubleClickTime() + 800);
    ASSERT_TRUE(panel().roundedTips.IsWindowVisible());
    EXPECT_EQ(panel().roundedTips.GetDescription(),
              "Raises the level of the selection from silence to full over its length.");
    RECT shown;
    panel().roundedTips.GetWindowRect(&shown);
    HDC dc = GetDC(panel().roundedTips.m_hWnd);
    const SIZE size = panel().roundedTips.CalculateTipSize(dc);
    ReleaseDC(panel().roundedTips.m_hWnd, dc);
    EXPECT_EQ(shown.right - shown.left, size.cx);
    EXPECT_EQ(shown.bottom - shown.top, size.cy);
}

} // namespace
