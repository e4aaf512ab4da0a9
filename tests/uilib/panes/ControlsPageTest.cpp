// The demo program's controls page driven as a user would: the browse
// buttons, the editable list, a spin, the calculator, the tool tips, and
// the toolbar's colour and calendar pickers.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "ControlsPage.h"
#include "PanesTestSupport.h"
#include "commandbars/Button.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolbarMenuButton.h"
#include "frames/FrameImpl.h"
#include "panes/Calculator.h"
#include "panes/CalculatorPopup.h"
#include "panes/CalendarBar.h"
#include "panes/CalendarMenuButton.h"
#include "panes/CalendarPopup.h"
#include "panes/ColorBar.h"
#include "panes/ColorButton.h"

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

    // Opens the popup of the picker at the index on the page's toolbar by its arrow.
    CVaroPopupMenu* OpenPicker(int index)
    {
        auto* picker = dynamic_cast<CVaroToolbarMenuButton*>(page->pickersBar.GetButton(index));
        if (!picker)
            return nullptr;
        RECT button = picker->dropDownRect;
        page->pickersBar.ClientToScreen(&button);
        const POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        MoveMouse(centre);
        Click(centre);
        Pump(100);
        return CVaroPopupMenu::GetActivePopup();
    }

    CControlsPage* page = nullptr;
    CControlsPanel& panel() { return page->panel; }
};

POINT CentreOnScreen(const CWnd& window, RECT client)
{
    POINT centre = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(window.m_hWnd, &centre);
    return centre;
}

// Presses the popup's tear-off caption and drags it out; once the torn-off
// bar holds the mouse (the popup hidden, the capture taken), a second hand
// carries it to the point and lets go there.
void TearOffTo(CVaroPopupMenu& popup, POINT to)
{
    const DWORD uiThread = GetCurrentThreadId();
    const HWND popupWindow = popup.m_hWnd;
    std::thread hand([=] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        for (int tries = 0; tries < 400; ++tries) {
            if (GetGUIThreadInfo(uiThread, &info) && info.hwndCapture && !IsWindowVisible(popupWindow))
                break;
            Sleep(5);
        }
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to);
        Sleep(40);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    const POINT caption = CentreOnScreen(popup, popup.tearOffRect);
    MouseDown(caption);
    MoveMouse({caption.x, caption.y + 60});
    hand.join();
    Pump(100);
}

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

TEST_F(ControlsPageTest, TheColourPickerChoosesAColourAndItsGridTearsOffIntoAFloatingBar)
{
    CVaroPopupMenu* popup = OpenPicker(0);
    ASSERT_NE(popup, nullptr);
    auto* grid = dynamic_cast<CVaroColorBar*>(popup->GetMenuBar());
    ASSERT_NE(grid, nullptr);
    CColorButton* cell = nullptr;
    for (int i = 0; i < grid->GetCount() && !cell; ++i)
        if (CColorButton* candidate = grid->GetCell(i); candidate && candidate->IsPlainColour() && i > 3)
            cell = candidate;
    ASSERT_NE(cell, nullptr);
    const COLORREF colour = cell->colour;
    const POINT at = CentreOnScreen(*grid, cell->rect);
    MoveMouse(at);
    Click(at);
    char expected[32];
    std::snprintf(expected, sizeof expected, "Colour: #%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    EXPECT_EQ(TextOf(panel().chosenColour.m_hWnd), expected);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);

    popup = OpenPicker(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->HasTearOffCaption());
    TearOffTo(*popup, {500, 420});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    auto* torn = dynamic_cast<CVaroColorBar*>(VaroGetFrameImpl(page)->FindTearOffBar(CControlsPage::TextColourBarId));
    ASSERT_NE(torn, nullptr);
    EXPECT_TRUE(torn->IsWindowVisible());
    EXPECT_EQ(torn->GetColor(), colour);
    // The torn-off bar keeps its whole grid and its More Colours button.
    RECT client;
    torn->GetClientRect(&client);
    int others = 0;
    for (int i = 0; i < torn->GetCount(); ++i) {
        CColorButton* tornCell = torn->GetCell(i);
        if (!tornCell || tornCell->currentColour || (!tornCell->other && !tornCell->IsPlainColour()))
            continue;
        RECT inside;
        others += tornCell->other;
        EXPECT_TRUE(IntersectRect(&inside, &tornCell->rect, &client) && EqualRect(&inside, &tornCell->rect)) << i;
    }
    EXPECT_EQ(others, 1);
}

TEST_F(ControlsPageTest, TheCalendarPickerWritesTheDayChosen)
{
    auto* button = dynamic_cast<CVaroCalendarMenuButton*>(page->pickersBar.GetButton(1));
    ASSERT_NE(button, nullptr);
    button->StoreDate(COleDateTime(2026, 6, 15, 0, 0, 0), FALSE);
    CVaroPopupMenu* popup = OpenPicker(1);
    ASSERT_NE(popup, nullptr);
    auto* calendarPopup = dynamic_cast<CCalendarPopup*>(popup);
    ASSERT_NE(calendarPopup, nullptr);
    CVaroCalendar& calendar = calendarPopup->GetCalendarBar()->GetCalendar();
    const RECT cell = calendar.DayCellRect(COleDateTime(2026, 6, 20, 0, 0, 0));
    ASSERT_FALSE(IsRectEmpty(&cell)) << "the popup shows the button's month";
    const POINT at = CentreOnScreen(calendar, cell);
    MoveMouse(at);
    Click(at);
    Pump(100);
    EXPECT_EQ(TextOf(panel().chosenDate.m_hWnd), "Date: 2026-06-20");
}

// A visible tooltip window of the page's thread whose rectangle meets the
// rectangle, or null.
HWND TipOver(const RECT& area)
{
    struct Search
    {
        RECT area;
        HWND found = nullptr;
    } search = {area};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            auto* wanted = reinterpret_cast<Search*>(param);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            RECT shown, overlap;
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(window) && GetWindowRect(window, &shown) &&
                IntersectRect(&overlap, &shown, &wanted->area))
                wanted->found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(ControlsPageTest, APickersTipDoesNotComeUpOverThePopupItOpened)
{
    // The mouse rests on the button long enough for its tip, or clicks at
    // once, before the tip's delay is over.
    for (int rest : {1200, 0})
        for (int index : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "picker " << index << ", rest " << rest);
            RECT button;
            page->pickersBar.GetItemRect(index, button);
            page->pickersBar.ClientToScreen(&button);
            MoveMouse({button.left + 4, (button.top + button.bottom) / 2});
            Pump(rest);
            CVaroPopupMenu* popup = OpenPicker(index);
            ASSERT_NE(popup, nullptr);
            // And stays there while the user looks at the popup.
            RECT shown;
            popup->GetWindowRect(&shown);
            HWND tip = nullptr;
            for (int waited = 0; waited < 1500 && !tip; waited += 100) {
                MoveMouse({button.left + 4 + waited / 500, (button.top + button.bottom) / 2});
                Pump(100);
                tip = TipOver(shown);
            }
            EXPECT_EQ(tip, nullptr);
            popup->DestroyWindow();
            Pump(50);
        }
}

} // namespace
