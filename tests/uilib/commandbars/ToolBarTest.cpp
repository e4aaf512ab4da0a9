// Toolbar buttons driven with the mouse, and what a toolbar paints in the default look.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

using namespace bars_testing;
using testing_support::DibSurface;

namespace {

class ToolBarTest : public DemoFrameTest
{
};

TEST_F(ToolBarTest, ButtonsComeFromTheResourceWithTheirImages)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_EQ(edit.GetCount(), 6);  // four buttons, a separator and the chevron
    EXPECT_EQ(edit.GetItemID(0), static_cast<UINT>(ID_DEMO_UNDO));
    EXPECT_TRUE(edit.GetButton(1)->IsSeparator());
    EXPECT_EQ(edit.GetItemID(4), static_cast<UINT>(ID_DEMO_PASTE));
    // Images follow on from the first toolbar's in the shared strip.
    EXPECT_EQ(edit.firstImageIndex, 3);
    EXPECT_EQ(edit.GetButton(0)->GetImage(), 3);
    EXPECT_EQ(GetCommandManager()->LookupImage(ID_DEMO_COPY, FALSE), 5);
    // 16 x 15 pictures make 22 x 21 buttons.
    EXPECT_EQ(CVaroToolBar::sharedButtonSize.cx, 22);
    EXPECT_EQ(CVaroToolBar::sharedButtonSize.cy, 21);
}

TEST_F(ToolBarTest, ClickSendsTheCommandOnce)
{
    Click(ButtonCentre(frame->fileBar, 1));
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_OPEN});
    EXPECT_FALSE(frame->fileBar.GetButton(1)->style & VARO_TBBS_PRESSED);
}

TEST_F(ToolBarTest, ReleaseAwayFromTheButtonSendsNothing)
{
    MouseDown(ButtonCentre(frame->fileBar, 0));
    EXPECT_TRUE(frame->fileBar.GetButton(0)->style & VARO_TBBS_PRESSED);
    MoveMouse({600, 300});
    EXPECT_FALSE(frame->fileBar.GetButton(0)->style & VARO_TBBS_PRESSED);
    MouseUp();
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(ToolBarTest, DisabledButtonIgnoresTheClick)
{
    CVaroToolBar& file = frame->fileBar;
    file.SetButtonStyle(2, file.GetButtonStyle(2) | VARO_TBBS_DISABLED);
    Click(ButtonCentre(file, 2));
    EXPECT_TRUE(frame->commands.empty());
}

// The command update sets each button's style at every idle moment: only a
// change repaints the button.
TEST_F(ToolBarTest, OnlyAChangedStyleRepaintsTheButton)
{
    CVaroToolBar& file = frame->fileBar;
    Pump();
    for (const bool change : {false, true}) {
        ::ValidateRect(file.m_hWnd, nullptr);
        const UINT style = file.GetButtonStyle(2);
        file.SetButtonStyle(2, change ? style ^ VARO_TBBS_DISABLED : style);
        EXPECT_EQ(::GetUpdateRect(file.m_hWnd, nullptr, FALSE) != FALSE, change);
    }
}

TEST_F(ToolBarTest, HotTrackingFollowsTheMouse)
{
    CVaroToolBar& edit = frame->editBar;
    MoveMouse(ButtonCentre(edit, 2));
    EXPECT_EQ(edit.hotIndex, 2);
    EXPECT_TRUE(edit.IsButtonHighlighted(2));
    MoveMouse(ButtonCentre(edit, 3));
    EXPECT_EQ(edit.hotIndex, 3);
    // Over the separator nothing is hot; leaving the bar clears it.
    MoveMouse(ButtonCentre(edit, 1));
    EXPECT_EQ(edit.hotIndex, -1);
    MoveMouse(ButtonCentre(edit, 3));
    MoveMouse({600, 300});
    Pump(600);  // the system reports the mouse leaving on its hover timer
    EXPECT_EQ(edit.hotIndex, -1);
}

TEST_F(ToolBarTest, PaintsImagesSeparatorAndHotBorderInTheDefaultLook)
{
    CVaroToolBar& edit = frame->editBar;
    std::unique_ptr<DibSurface> cold;
    PaintBar(edit, cold);
    RECT cut, separator;
    edit.GetItemRect(2, cut);
    edit.GetItemRect(1, separator);
    const POINT centre = {(cut.left + cut.right) / 2, (cut.top + cut.bottom) / 2};
    EXPECT_EQ(cold->Pixel(centre.x, centre.y), RGB(160, 0, 160));
    EXPECT_EQ(cold->Pixel(cut.left, centre.y), uiGlobals.colorBarFace);
    const int line = separator.left + (separator.right - separator.left) / 2 - 1;
    EXPECT_EQ(cold->Pixel(line, centre.y), uiGlobals.colorBarShadow);
    EXPECT_EQ(cold->Pixel(line + 1, centre.y), uiGlobals.colorBarHighlight);

    // A hot button gets the look's highlighted border, the others do not.
    MoveMouse(ButtonCentre(edit, 2));
    std::unique_ptr<DibSurface> hot;
    PaintBar(edit, hot);
    DibSurface expected(cut.right, cut.bottom);
    expected.Fill(uiGlobals.colorBarFace);
    GetVisualManager()->OnDrawButtonBorder(expected.Dc(), edit.GetButton(2), cut, ButtonsIsHighlighted);
    for (POINT edge : {POINT{cut.left, centre.y}, POINT{cut.right - 1, centre.y}, POINT{centre.x, cut.top},
                       POINT{centre.x, cut.bottom - 1}})
        EXPECT_EQ(hot->Pixel(edge.x, edge.y), expected.Pixel(edge.x, edge.y));
    EXPECT_NE(hot->Pixel(cut.left, centre.y), cold->Pixel(cut.left, centre.y));
    EXPECT_EQ(hot->Pixel(centre.x, centre.y), RGB(160, 0, 160));
}

} // namespace

namespace {

// Rests the mouse on the button long enough for its tooltip to show.
std::string HoverTooltip(CVaroToolBar& bar, int index)
{
    POINT centre = ButtonCentre(bar, index);
    MoveMouse({centre.x - 2, centre.y});
    MoveMouse(centre);
    Pump(1500);
    return VisibleTooltipText(bar);
}

class ToolBarTooltipTest : public DemoFrameTest
{
protected:
    void TearDown() override
    {
        CVaroToolBar::showTooltips = TRUE;
        CVaroToolBar::showShortcutKeys = TRUE;
        CVaroKeyboardManager::showAllAccelerators = FALSE;
        if (frame && frame->m_hAccelTable) {
            DestroyAcceleratorTable(frame->m_hAccelTable);
            frame->m_hAccelTable = nullptr;
        }
        DemoFrameTest::TearDown();
    }
    // Save is bound to Ctrl+S and to F12.
    void BindSaveKeys()
    {
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', ID_DEMO_SAVE}, {FVIRTKEY, VK_F12, ID_DEMO_SAVE}};
        frame->m_hAccelTable = CreateAcceleratorTableA(keys, 2);
        ASSERT_NE(frame->m_hAccelTable, nullptr);
    }
};

TEST_F(ToolBarTooltipTest, RestingOnAButtonShowsTheTooltipPartOfItsCommandString)
{
    EXPECT_EQ(HoverTooltip(frame->fileBar, 1), "Open");
    // Moving on to another button shows that button's tooltip.
    EXPECT_EQ(HoverTooltip(frame->editBar, 4), "Paste");
}

// A key's name as the keyboard layout gives it ("Ctrl" on Windows, "Control" under Wine).
std::string KeyName(UINT key)
{
    std::string name;
    CVaroKeyHelper::FormatKeyName(name, key, TRUE);
    return name;
}

TEST_F(ToolBarTooltipTest, TheCommandsKeysFollowTheTooltip)
{
    BindSaveKeys();
    CVaroToolBar& file = frame->fileBar;
    const int save = file.CommandToIndex(ID_DEMO_SAVE);
    const std::string ctrlS = KeyName(VK_CONTROL) + "+S";
    EXPECT_EQ(HoverTooltip(file, save), "Save (" + ctrlS + ")");
    CVaroKeyboardManager::showAllAccelerators = TRUE;
    EXPECT_EQ(file.GetButtonTooltip(save), "Save (" + ctrlS + "; F12)");
    CVaroToolBar::showShortcutKeys = FALSE;
    EXPECT_EQ(file.GetButtonTooltip(save), "Save");
    // A command without keys shows no brackets.
    CVaroToolBar::showShortcutKeys = TRUE;
    EXPECT_EQ(file.GetButtonTooltip(file.CommandToIndex(ID_DEMO_OPEN)), "Open");
}

TEST_F(ToolBarTooltipTest, TheFramesOwnTextComesFirst)
{
    BindSaveKeys();
    frame->tooltips[ID_DEMO_SAVE] = "Save under the same name";
    EXPECT_EQ(HoverTooltip(frame->fileBar, frame->fileBar.CommandToIndex(ID_DEMO_SAVE)),
              "Save under the same name (" + KeyName(VK_CONTROL) + "+S)");
}

TEST(KeyHelperTest, FormatsTheModifiersThenTheKey)
{
    const std::string ctrl = KeyName(VK_CONTROL), shift = KeyName(VK_SHIFT), alt = KeyName(VK_MENU);
    struct Case
    {
        BYTE flags;
        WORD key;
        std::string text;
    } cases[] = {
        {FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F5, ctrl + "+" + shift + "+" + alt + "+F5"},
        {FVIRTKEY, VK_PAUSE, "Pause"},
        {FVIRTKEY | FCONTROL, 'S', ctrl + "+S"},
        {0, 'a', "a"},              // a character entry
        {FCONTROL, 27, ctrl + "+"}, // Escape as a character adds nothing
    };
    for (const Case& c : cases) {
        const ACCEL accel = {c.flags, c.key, 1};
        std::string text = "old";
        CVaroKeyHelper(&accel).FormatAccelerator(text);
        EXPECT_EQ(text, c.text) << c.key;
    }
    // Names come lower case with the first letter capital, whatever the layout gives.
    for (UINT key : {VK_CONTROL, VK_NEXT, VK_HOME}) {
        const std::string name = KeyName(key);
        ASSERT_GE(name.size(), 2u) << key;
        EXPECT_TRUE(isupper(static_cast<unsigned char>(name[0]))) << name;
        for (size_t i = 1; i < name.size(); ++i)
            EXPECT_FALSE(isupper(static_cast<unsigned char>(name[i]))) << name;
    }
}

TEST_F(ToolBarTooltipTest, NoTooltipWhileTheOptionIsOff)
{
    CVaroToolBar::showTooltips = FALSE;
    EXPECT_EQ(HoverTooltip(frame->fileBar, 1), "");
}

TEST_F(ToolBarTooltipTest, TooltipTextRules)
{
    CVaroToolBar& edit = frame->editBar;
    edit.GetButton(0)->id = 0x7F00;  // a command with no string
    edit.GetButton(0)->text = "&Mix && Match";
    struct Case
    {
        int index;
        const char* tooltip;
    } cases[] = {
        {0, "Mix  Match"},  // no command string: the text without "&"
        {1, ""},            // separator
        {2, "Cut"},         // the part after the newline
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit.GetButtonTooltip(c.index), c.tooltip) << c.index;
}

TEST_F(ToolBarTooltipTest, MenuItemsOfTheMenuBarHaveNoTooltip)
{
    RECT item;
    frame->menuBar.GetItemRect(0, item);
    EXPECT_EQ(frame->menuBar.OnToolHitTest(CPoint(item.left + 2, item.top + 2), nullptr), -1);
}

} // namespace
