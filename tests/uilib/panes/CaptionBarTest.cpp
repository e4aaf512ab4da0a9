// The caption bar in a host window: its height from the font and image, the
// places of button, text and image, trimming, and its button under the mouse.
#include <gtest/gtest.h>

#include "PanesTestSupport.h"
#include "panes/CaptionBar.h"
#include "theme/GlobalData.h"

using namespace panes_testing;

namespace {

constexpr UINT buttonCommand = 32950;

class CaptionBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, host.Window(), 0xE970));
        Place();
    }

    // Sizes the bar to the host's width with its computed height.
    void Place()
    {
        bar.RecalcLayout();
        bar.SetWindowPos(nullptr, 0, 0, 400, bar.GetComputedHeight(), SWP_NOZORDER);
        Pump(20);
    }

    static int RegularTextHeight()
    {
        HDC screen = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(screen, uiGlobals.fontRegular);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(screen, &metrics);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        return metrics.tmHeight;
    }

    ControlHost host{{420, 200}};
    CVaroCaptionBar bar;
};

TEST_F(CaptionBarTest, TheHeightFollowsTheFontAndImageUnlessFixed)
{
    // Border 4, two margins of 4 and the text height + 2.
    EXPECT_EQ(bar.GetComputedHeight(), 4 + 8 + RegularTextHeight() + 2);
    bar.SetIcon(LoadIconA(nullptr, IDI_WARNING));
    bar.RecalcLayout();
    EXPECT_EQ(bar.GetComputedHeight(), 4 + 8 + std::max(32, RegularTextHeight() + 2));
    CVaroCaptionBar fixed;
    ASSERT_TRUE(fixed.Create(WS_CHILD | VARO_CBRS_ALIGN_TOP, host.Window(), 0xE971, 50));
    EXPECT_EQ(fixed.CalcFixedLayout(FALSE, TRUE).cy, 50);
}

TEST_F(CaptionBarTest, TheFirstButtonOnASideTouchesTheClientEdge)
{
    RECT client;
    bar.SetButton("Left", buttonCommand, CVaroCaptionBar::ALIGN_LEFT);
    bar.GetClientRect(&client);
    EXPECT_EQ(bar.GetButtonRect().left, client.left);
    // Drawn whole there: its label is not cut short by the margin.
    EXPECT_EQ(bar.GetDrawnButtonRect(), bar.GetButtonRect());
    bar.SetButton("Right", buttonCommand, CVaroCaptionBar::ALIGN_RIGHT);
    EXPECT_EQ(bar.GetButtonRect().right, client.right);
    EXPECT_EQ(bar.GetDrawnButtonRect(), bar.GetButtonRect());
    // After an image on the same side, the button keeps the spacing instead.
    bar.SetIcon(LoadIconA(nullptr, IDI_WARNING), CVaroCaptionBar::ALIGN_RIGHT);
    EXPECT_EQ(bar.GetButtonRect().right, bar.GetImageRect().left - 4);
}

TEST_F(CaptionBarTest, AMessageRunningIntoARightButtonIsCutShortBeforeIt)
{
    bar.SetButton("Options", buttonCommand, CVaroCaptionBar::ALIGN_RIGHT);
    bar.SetText(std::string(200, 'w'));
    const RECT text = bar.GetTextRect();
    const RECT button = bar.GetButtonRect();
    EXPECT_EQ(text.left, 4);
    EXPECT_EQ(text.right, button.left - 4);
}

TEST_F(CaptionBarTest, TheButtonSendsItsCommandToTheOwnerAndWithoutCommandDoesNothing)
{
    // A busy machine may take a while to deliver the pointer's moves.
    const auto pumpUntilHot = [this](bool hot) {
        for (int waited = 0; bar.IsButtonHot() != hot && waited < 2000; waited += 20)
            Pump(20);
    };
    bar.SetButton("Options", buttonCommand, CVaroCaptionBar::ALIGN_RIGHT);
    host.TakeCommands();
    const RECT button = bar.GetButtonRect();
    POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    bar.ClientToScreen(&centre);
    MoveMouse(centre);
    pumpUntilHot(true);
    EXPECT_TRUE(bar.IsButtonHot());
    Click(centre);
    Pump(30);
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{buttonCommand, 0}}));

    bar.SetButton("Label only", 0, CVaroCaptionBar::ALIGN_RIGHT);
    MoveMouse({5, 5});
    pumpUntilHot(false);
    MoveMouse(centre);
    Pump(30);
    EXPECT_FALSE(bar.IsButtonHot());
    Click(centre);
    Pump(30);
    EXPECT_TRUE(host.TakeCommands().empty());
}

} // namespace
