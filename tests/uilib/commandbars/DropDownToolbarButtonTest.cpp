// A drop-down toolbar button used with the mouse: a short click runs its
// current command, holding it drops down the source toolbar's buttons, and
// the button released on runs and becomes the current command.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/DropDownToolbarButton.h"

using namespace bars_testing;

namespace {

class DropDownButtonTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        // The group's commands live on a toolbar that is never shown.
        ASSERT_TRUE(source.Create(frame, WS_CHILD | VARO_CBRS_ALIGN_TOP, 0xE900));
        ASSERT_TRUE(source.LoadToolBar(IDR_DEMO_EDITBAR));
        std::unique_ptr<CVaroToolbarButton> button =
            std::make_unique<CVaroDropDownToolbarButton>("Editing", &source);
        dropDown = static_cast<CVaroDropDownToolbarButton*>(button.get());
        ASSERT_GE(frame->fileBar.InsertButton(button), 0);
        frame->fileBar.AdjustLayout();
        frame->RecalcLayout();
        Pump(50);
    }
    void TearDown() override
    {
        DemoFrameTest::TearDown();
    }
    POINT OnButton() { return ButtonCentre(frame->fileBar, frame->fileBar.ButtonToIndex(dropDown)); }

    CVaroDropDownToolBar source;
    CVaroDropDownToolbarButton* dropDown = nullptr;
};

TEST_F(DropDownButtonTest, ShortClickRunsTheCurrentCommand)
{
    EXPECT_EQ(dropDown->id, static_cast<UINT>(ID_DEMO_UNDO));
    MouseDown(OnButton());
    MouseUp();
    Pump(600);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_UNDO});
    EXPECT_EQ(dropDown->frame, nullptr);
}

TEST_F(DropDownButtonTest, HoldingDropsTheGroupDownAndTheReleasedButtonBecomesCurrent)
{
    MouseDown(OnButton());
    Pump(CVaroDropDownToolbarButton::holdDelay + 200);
    CVaroDropDownFrame* dropped = dropDown->frame;
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->IsWindowVisible());
    // Below the button, starting a pixel to its left.
    RECT button, window;
    frame->fileBar.GetItemRect(frame->fileBar.ButtonToIndex(dropDown), button);
    frame->fileBar.ClientToScreen(&button);
    dropped->GetWindowRect(&window);
    EXPECT_EQ(window.left, button.left - 1);
    EXPECT_EQ(window.top, button.bottom);
    CVaroDropDownToolBar& shown = dropped->toolBar;
    ASSERT_EQ(shown.GetCount(), source.GetCount());
    EXPECT_EQ(shown.GetButton(0), source.GetButton(0));

    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MoveMouse(ButtonCentre(shown, shown.CommandToIndex(ID_DEMO_COPY)));
    MouseUp();
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_COPY});
    EXPECT_EQ(dropDown->frame, nullptr);
    EXPECT_EQ(dropDown->id, static_cast<UINT>(ID_DEMO_COPY));
    // Copy is the third picture: the separator has none.
    EXPECT_EQ(dropDown->currentImage, 2);
    // The lent buttons are the source toolbar's again.
    for (int i = 0; i < source.GetCount(); ++i)
        EXPECT_EQ(source.GetButton(i)->parentBar, &source);

    // The next short click runs the new current command.
    MouseDown(OnButton());
    MouseUp();
    Pump(30);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_DEMO_COPY, ID_DEMO_COPY}));
}

} // namespace
