// Caption buttons: their glyphs, their rectangles and the menu button's popup.
#include <gtest/gtest.h>

#include "TabTestSupport.h"
#include "commandbars/ContextMenuManager.h"
#include "frames/CaptionMenuButton.h"
#include "frames/FrameCaptionButton.h"
#include "theme/MenuImages.h"

using namespace tabs_testing;

namespace {

TEST(CaptionButtonTest, TheHitCodeChoosesTheGlyph)
{
    struct Case
    {
        int hitCode;
        BOOL horizontal, maximized;
        int glyph;
    };
    const Case cases[] = {
        {VARO_HTMENU, TRUE, TRUE, 9},      {VARO_HTMENU, TRUE, FALSE, 1},
        {VARO_HTMENU, FALSE, TRUE, 13},    {VARO_HTMENU, FALSE, FALSE, 7},
        {VARO_HTAUTOHIDE, FALSE, TRUE, 15}, {VARO_HTAUTOHIDE, TRUE, FALSE, 16},
        {VARO_HTCLOSE, FALSE, FALSE, 5},    {VARO_HTCLOSE_MINIFRAME, TRUE, TRUE, 5},
        {VARO_HTTASKS_BACK, FALSE, FALSE, 27}, {VARO_HTTASKS_FORWARD, FALSE, FALSE, 28},
        {VARO_HTCAPTIONMENU, FALSE, FALSE, 13}, {VARO_HTMAXIMIZE_FRAME, FALSE, FALSE, -1},
        {VARO_HTMINIMIZE_FRAME, TRUE, TRUE, -1}, {0, FALSE, FALSE, -1},
    };
    for (const Case& c : cases) {
        const CVaroCaptionButton button(c.hitCode);
        EXPECT_EQ(button.GetIconID(c.horizontal, c.maximized), c.glyph)
            << c.hitCode << " " << c.horizontal << " " << c.maximized;
    }
}

TEST(CaptionButtonTest, AButtonHasTheCaptionButtonSizeAtItsPlaceAndNoneWhileHidden)
{
    CVaroCaptionButton button(VARO_HTCLOSE);
    button.Move({30, 4});
    const SIZE size = CVaroCaptionButton::GetSize();
    const SIZE glyph = CVaroMenuImages::Size();
    EXPECT_EQ(size.cx, glyph.cx + 6);
    EXPECT_EQ(size.cy, glyph.cy + 8);
    const RECT shown = button.GetRect();
    const RECT expected = {30, 4, 30 + size.cx, 4 + size.cy};
    EXPECT_TRUE(EqualRect(&shown, &expected));
    button.Move({30, 4}, TRUE);
    const RECT hidden = button.GetRect();
    const RECT empty = {30, 4, 30, 4};
    EXPECT_TRUE(EqualRect(&hidden, &empty));

    // A hidden button draws nothing.
    testing_support::DibSurface surface(60, 30);
    surface.Fill(RGB(1, 2, 3));
    button.OnDraw(surface.Dc(), TRUE);
    GdiFlush();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(surface.Pixel(x, y), RGB(1, 2, 3));

    // A frame's button keeps the rectangle its frame gave it.
    CVaroFrameCaptionButton frameButton(VARO_HTMAXIMIZE_FRAME);
    frameButton.SetRect({100, 2, 140, 30});
    const RECT given = frameButton.GetRect();
    const RECT fromFrame = {100, 2, 140, 30};
    EXPECT_TRUE(EqualRect(&given, &fromFrame));
}

TEST(CaptionButtonTest, AMenuDismissedWithoutAChoiceStoresNothingAndUnpressesTheButton)
{
    CTabHost owner;
    ASSERT_TRUE(owner.CreateHost({60, 60, 300, 200}));
    CVaroCaptionMenuButton button(VARO_HTCAPTIONMENU);
    button.chosenCommand = 77;
    button.Move({10, 4});
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1001, "Dock");
    // The menu runs its own loop: a timer ends it without a choice.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndMenu();
    });
    button.ShowMenu(menu, &owner);
    DestroyMenu(menu);
    EXPECT_EQ(button.chosenCommand, 0u);
    EXPECT_FALSE(button.pushed);
    EXPECT_FALSE(button.menuShown);
    owner.DestroyWindow();
}

// Records where it was asked to show its popup and answers a command.
class CRecordingMenuManager : public CVaroContextMenuManager
{
public:
    UINT TrackMenu(HMENU, int x, int y, CWnd*, BOOL rightAlign) override
    {
        shownAt = {x, y};
        alignedRight = rightAlign;
        return 1001;
    }
    POINT shownAt = {-1, -1};
    BOOL alignedRight = FALSE;
};

TEST(CaptionButtonTest, AMenuButtonOfAMiniFrameDropsTheManagersMenuFromItsBottomRightCorner)
{
    CTabHost owner;
    ASSERT_TRUE(owner.CreateHost({60, 60, 300, 200}));
    CRecordingMenuManager manager;
    CVaroCaptionMenuButton button(VARO_HTCAPTIONMENU);
    button.useSystemMenu = FALSE;
    button.Move({10, 4});
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1001, "Dock");
    button.ShowMenu(menu, &owner);
    DestroyMenu(menu);
    const SIZE size = CVaroCaptionButton::GetSize();
    EXPECT_EQ(manager.shownAt.x, 60 + 10 + size.cx);
    EXPECT_EQ(manager.shownAt.y, 60 + 4 + size.cy);
    EXPECT_TRUE(manager.alignedRight);
    EXPECT_EQ(button.chosenCommand, 1001u);
    EXPECT_FALSE(button.pushed);
    owner.DestroyWindow();
}

} // namespace
