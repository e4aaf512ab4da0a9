// The navigation bar and its window on the demo program's panes page, driven
// with the mouse: both layouts, the small-button toolbar and its overflow,
// the splitter, the pane of large buttons with its scroll buttons and
// icons, its own page torn off and docked back; and the bar's saved custom
// pages as Wine's `reg export` and Python's struct see them, damaged ones
// refused whole, a save that cannot write reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PanesPageFixture.h"
#include "theme/PaintHelpers.h"
#include "commandbars/CustomizeButton.h"
#include "frames/VaroRegistry.h"
#include "panes/OutlookBarArchive.h"
#include "panes/OutlookBarDockingPane.h"
#include "panes/OutlookWnd.h"
#include "docking/MiniFrameWnd.h"

using namespace panes_testing;

namespace {

class NavigationTest : public PanesPageTest
{
protected:
    CVaroOutlookWnd& classic() { return *page->classicBar.GetNavigationWindow(); }
    CVaroOutlookWnd& paneLayout() { return *page->paneLayoutBar.GetNavigationWindow(); }

    static POINT ScreenCentre(CWnd& window, const RECT& client)
    {
        POINT centre = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        window.ClientToScreen(&centre);
        return centre;
    }

    // Sizes the navigation window's client area; its layout rectangle is 2 pixels smaller each way.
    static void ResizeClient(CVaroOutlookWnd& navigation, int width, int height)
    {
        navigation.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump(30);
    }
};

// --- Docked ---------------------------------------------------------------------------

TEST_F(NavigationTest, TheDockedBarsKeepTheWidthsTheyWereMadeWithWhileTheFrameIsResized)
{
    const auto widthOf = [](CWnd& bar) {
        RECT window;
        bar.GetWindowRect(&window);
        return window.right - window.left;
    };
    for (const SIZE frame : {SIZE{960, 660}, SIZE{960, 1000}, SIZE{1100, 600}}) {
        page->SetWindowPos(nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump(60);
        EXPECT_EQ(widthOf(page->classicBar), 200) << frame.cx << "x" << frame.cy;
        EXPECT_EQ(widthOf(page->paneLayoutBar), 200) << frame.cx << "x" << frame.cy;
        EXPECT_EQ(widthOf(page->tasksPane), 220) << frame.cx << "x" << frame.cy;
        // The tool box at the bottom fills what is between the left and right bars.
        RECT left, right, box;
        page->classicBar.GetWindowRect(&left);
        page->tasksPane.GetWindowRect(&right);
        page->toolBox.GetWindowRect(&box);
        EXPECT_GT(box.left, left.right);
        EXPECT_LT(box.right, right.left);
    }
}

// --- Classic layout -----------------------------------------------------------------

TEST_F(NavigationTest, ClassicLayoutStacksTheButtonsAroundTheActivePageAndAClickSwitchesPages)
{
    CVaroOutlookWnd& navigation = classic();
    ASSERT_EQ(navigation.GetTabsNum(), 4);
    ASSERT_EQ(navigation.GetActiveTab(), 0);
    const int H = navigation.ButtonHeight();
    RECT client;
    navigation.GetClientRect(&client);
    const RECT layout = Inflated(client, -1, -1);

    RECT first, second, last;
    navigation.GetTabRect(0, first);
    navigation.GetTabRect(1, second);
    navigation.GetTabRect(3, last);
    EXPECT_EQ(first, (RECT{layout.left, layout.top, layout.right + 1, layout.top + H}));
    // The pages after the active one are stacked at the bottom; the page fills what is between.
    EXPECT_EQ(last.bottom, layout.bottom + 1);
    EXPECT_EQ(second.top, last.top - 2 * H);
    EXPECT_EQ(navigation.GetPageArea(), (RECT{layout.left, first.bottom, layout.right, second.top - 1}));

    // A click on the last page's button brings it forward under the other three buttons.
    Click(ScreenCentre(navigation, last));
    Pump(60);
    EXPECT_EQ(navigation.GetActiveTab(), 3);
    navigation.GetTabRect(3, last);
    EXPECT_EQ(last.top, layout.top + 3 * H);
    EXPECT_EQ(navigation.GetPageArea().top, last.bottom);
    // No button below it: the page reaches the layout's bottom.
    EXPECT_EQ(navigation.GetPageArea().bottom, layout.bottom);
    EXPECT_TRUE(navigation.GetTabWnd(3)->IsWindowVisible());
    EXPECT_FALSE(navigation.GetTabWnd(0)->IsWindowVisible());
    // The bar's caption follows the page.
    char title[64] = {};
    page->classicBar.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Favourites");
}

TEST_F(NavigationTest, APageFillsThePageAreaWithoutACaptionOfItsOwn)
{
    for (CVaroOutlookWnd* navigation : {&classic(), &paneLayout()}) {
        RECT area = navigation->GetPageArea();
        navigation->ClientToScreen(&area);
        RECT shown;
        navigation->GetTabWndNoWrapper(navigation->GetActiveTab())->GetWindowRect(&shown);
        EXPECT_EQ(shown, area) << navigation->IsPaneLayout();
    }
}

TEST_F(NavigationTest, ALargeButtonSendsItsCommandToTheFrame)
{
    CVaroOutlookBarPane& recording = *page->pages[0];
    const CVaroToolbarButton* second = recording.GetButton(1);
    ASSERT_NE(second, nullptr);
    Click(ScreenCentre(recording, second->rect));
    Pump(60);
    EXPECT_EQ(page->commands, std::vector<UINT>{CPanesPage::FirstPageCommand + 1});
}

TEST_F(NavigationTest, TheStockIconsOfTheLargeButtonsShowNoTintOfTheKeyColour)
{
    // Magenta mixed into a colour leaves red and blue well above green.
    const auto tinted = [](COLORREF colour) {
        return GetRValue(colour) > GetGValue(colour) + 60 && GetBValue(colour) > GetGValue(colour) + 60;
    };
    for (CVaroOutlookBarPane* pane : {page->pages[0].get(), page->pages[3].get()}) {
        ASSERT_TRUE(pane->IsWindowVisible());
        RECT client;
        pane->GetClientRect(&client);
        EXPECT_GT(pane->GetCount(), 0);
        EXPECT_EQ(PixelsShown(pane->m_hWnd, client, tinted), 0) << pane->GetDlgCtrlID();
    }
}

TEST_F(NavigationTest, APaneShowsItsScrollButtonsOnlyWhileButtonsAreCutOffAndScrollsBackWhenEnlarged)
{
    CVaroOutlookBarPane& recording = *page->pages[0];
    classic().SetActiveTab(0);
    // A taller frame leaves the page room for all its buttons.
    page->SetWindowPos(nullptr, 0, 0, 960, 1000, SWP_NOMOVE | SWP_NOZORDER);
    Pump(60);
    const CVaroToolbarButton* last = recording.GetButton(recording.GetCount() - 1);
    const int fullHeight = last->rect.bottom + 10;
    recording.SetWindowPos(nullptr, 0, 0, 150, fullHeight, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    EXPECT_FALSE(recording.GetScrollDownButton().IsWindowVisible());
    EXPECT_FALSE(recording.GetScrollUpButton().IsWindowVisible());

    // Cut the last button off: the scroll-down button sits 5 pixels from the bottom-right corner.
    const int cut = last->rect.bottom - 10;
    recording.SetWindowPos(nullptr, 0, 0, 150, cut, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    ASSERT_TRUE(recording.GetScrollDownButton().IsWindowVisible());
    RECT down, client;
    recording.GetScrollDownButton().GetWindowRect(&down);
    recording.ScreenToClient(&down);
    recording.GetClientRect(&client);
    EXPECT_EQ(down.right, client.right - 5);
    EXPECT_EQ(down.bottom, client.bottom - 5);

    // Holding the mouse on it scrolls until the last button shows.
    const POINT arrow = ScreenCentre(recording.GetScrollDownButton(), RECT{0, 0, down.right - down.left,
                                                                          down.bottom - down.top});
    MoveMouse(arrow);
    Pump(30);
    Click(arrow);
    Pump(60);
    EXPECT_EQ(recording.GetFirstVisibleButton(), 1);
    EXPECT_TRUE(recording.GetScrollUpButton().IsWindowVisible());

    // Enlarged again, it scrolls back up by itself.
    recording.SetWindowPos(nullptr, 0, 0, 150, fullHeight + 100, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    EXPECT_EQ(recording.GetScrollOffset(), 0);
    EXPECT_EQ(recording.GetFirstVisibleButton(), 0);

    // Narrower than a scroll button and its margin: no scroll buttons at all.
    recording.SetWindowPos(nullptr, 0, 0, 12, cut, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    EXPECT_FALSE(recording.GetScrollDownButton().IsWindowVisible());
}

TEST_F(NavigationTest, AnIconOfAnotherSizeThanTheSharedStripsTakesOneImageOfTheStripsSize)
{
    CVaroToolBarImages& strip = CVaroOutlookBarPane::SharedImages();
    ASSERT_EQ(strip.GetImageSize().cx, 32); // the page's buttons have system icons
    CVaroOutlookBarPane& recording = *page->pages[0];
    const int before = strip.GetCount();
    const HICON small = static_cast<HICON>(LoadImageA(nullptr, IDI_WARNING, IMAGE_ICON, 16, 16, LR_SHARED));
    ASSERT_NE(small, nullptr);
    for (BOOL alpha : {FALSE, TRUE}) {
        ASSERT_TRUE(recording.AddButton(small, "Small", 0, -1, alpha));
        ASSERT_TRUE(recording.AddButton(LoadIconA(nullptr, IDI_QUESTION), "Large", 0));
    }
    EXPECT_EQ(strip.GetCount(), before + 4);
    EXPECT_EQ(strip.GetImageSize().cx, 32);
    const int buttons = recording.GetCount();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recording.GetButton(buttons - 4 + i)->GetImage(), before + i) << i;
}

// --- Pane layout ----------------------------------------------------------------------

TEST_F(NavigationTest, PaneLayoutFitsAtMostThreeOfFiveLargeButtonsAndPutsTheRestOnTheToolbar)
{
    CVaroOutlookWnd& navigation = paneLayout();
    ASSERT_TRUE(navigation.IsPaneLayout());
    ASSERT_EQ(navigation.GetVisibleTabsNum(), 5);
    const int H = navigation.ButtonHeight();
    const int toolBarHeight = 28; // the pages have no image list
    // A layout height with room for three pairs of buttons but not four.
    const int layoutHeight = 7 * H + toolBarHeight + H / 2;
    ResizeClient(navigation, 220, layoutHeight + 2);
    EXPECT_EQ(navigation.GetMaxPaneButtons(), 3);
    navigation.SetPaneButtonCount(5);
    navigation.RecalcLayout();

    RECT button;
    for (int page = 0; page < 3; ++page) {
        navigation.GetTabRect(page, button);
        EXPECT_FALSE(IsRectEmpty(&button)) << page;
    }
    for (int page = 3; page < 5; ++page) {
        navigation.GetTabRect(page, button);
        EXPECT_TRUE(IsRectEmpty(&button)) << page;
    }
    // The splitter lies above the three buttons, the toolbar below them.
    const int bottom = 1 + layoutHeight;
    EXPECT_EQ(navigation.GetSplitterRect().bottom, bottom - 3 * H - toolBarHeight);
    EXPECT_EQ(navigation.GetSplitterRect().top, navigation.GetSplitterRect().bottom - 8);
    CVaroOutlookBarToolBar& toolBar = navigation.GetToolBar();
    ASSERT_EQ(toolBar.GetCount(), 3); // two page buttons and the chevron
    EXPECT_EQ(toolBar.GetItemID(0), 0xF203u);
    EXPECT_EQ(toolBar.GetItemID(1), 0xF204u);
    EXPECT_EQ(toolBar.PageOfButton(0), 3);
    EXPECT_EQ(toolBar.PageOfButton(1), 4);

    // The chevron's menu offers one more button only while none fits.
    EXPECT_FALSE(navigation.CanShowMoreButtons());
    EXPECT_TRUE(navigation.CanShowFewerButtons());
    navigation.ShowFewerButtons();
    EXPECT_EQ(toolBar.GetCount(), 4);
    EXPECT_TRUE(navigation.CanShowMoreButtons());
}

TEST_F(NavigationTest, PagesAddedAfterTheBarWasLaidOutGetLargeButtons)
{
    // The demo's bar laid itself out before its five pages were added.
    CVaroOutlookWnd& navigation = paneLayout();
    ResizeClient(navigation, 220, 500);
    EXPECT_EQ(navigation.ShownPaneButtons(), 5);
    RECT button;
    for (int page = 0; page < 5; ++page) {
        navigation.GetTabRect(page, button);
        EXPECT_FALSE(IsRectEmpty(&button)) << page;
    }
}

TEST_F(NavigationTest, AToolbarButtonBringsItsPageForwardWithoutACommand)
{
    CVaroOutlookWnd& navigation = paneLayout();
    navigation.SetPaneButtonCount(2);
    navigation.RecalcLayout();
    CVaroOutlookBarToolBar& toolBar = navigation.GetToolBar();
    ASSERT_GE(toolBar.GetCount(), 2);
    RECT first;
    toolBar.GetItemRect(0, first);
    MoveMouse(ScreenCentre(toolBar, first));
    Pump(30);
    Click(ScreenCentre(toolBar, first));
    Pump(60);
    EXPECT_EQ(navigation.GetActiveTab(), toolBar.PageOfButton(0));
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(NavigationTest, AToolbarTooNarrowForItsButtonsListsTheLastPagesInTheChevronMenu)
{
    CVaroOutlookWnd& navigation = paneLayout();
    navigation.SetPaneButtonCount(0);
    // The toolbar takes the layout width: 100 pixels.
    ResizeClient(navigation, 102, 400);
    CVaroOutlookBarToolBar& toolBar = navigation.GetToolBar();
    ASSERT_EQ(toolBar.GetCount(), 6);
    auto* chevron = dynamic_cast<CCustomizeButton*>(toolBar.GetButton(5));
    ASSERT_NE(chevron, nullptr);
    // W = 16 + 10 = 26; (100 - 26 + 2) / 24 = 3 buttons stay, left to right in page order.
    RECT rects[5];
    for (int i = 0; i < 5; ++i)
        toolBar.GetItemRect(i, rects[i]);
    EXPECT_EQ(rects[0].left, 100 - 26 + 2 - 3 * 24);
    EXPECT_EQ(rects[1].left, rects[0].left + 24);
    EXPECT_EQ(rects[2].left, rects[1].left + 24);
    EXPECT_TRUE(IsRectEmpty(&rects[3]));
    EXPECT_TRUE(IsRectEmpty(&rects[4]));
    ASSERT_EQ(chevron->hiddenButtons.size(), 2u);
    EXPECT_EQ(chevron->hiddenButtons[0], toolBar.GetButton(3));
    EXPECT_EQ(chevron->hiddenButtons[1], toolBar.GetButton(4));
}

TEST_F(NavigationTest, DraggingTheSplitterChangesTheNumberOfLargeButtons)
{
    CVaroOutlookWnd& navigation = paneLayout();
    ResizeClient(navigation, 220, 500);
    navigation.SetPaneButtonCount(1);
    navigation.RecalcLayout();
    const int H = navigation.ButtonHeight();
    const RECT splitter = navigation.GetSplitterRect();
    POINT start = ScreenCentre(navigation, splitter);
    MoveMouse(start);
    Pump(20);
    MouseDown(start);
    Pump(20);
    // Two button heights above the splitter's top edge.
    POINT above = {0, splitter.top - 2 * H - 1};
    navigation.ClientToScreen(&above);
    MoveMouse({start.x, above.y});
    Pump(40);
    MouseUp();
    Pump(40);
    EXPECT_EQ(navigation.GetPaneButtonCount(), 3);

    // Below the bottom: none.
    start = ScreenCentre(navigation, navigation.GetSplitterRect());
    MoveMouse(start);
    Pump(20);
    MouseDown(start);
    Pump(20);
    MoveMouse({start.x, start.y + 20 * H});
    Pump(40);
    MouseUp();
    Pump(40);
    EXPECT_EQ(navigation.GetPaneButtonCount(), 0);
}

TEST_F(NavigationTest, ThePaneLayoutAcceptsNoBarAndTheClassicOneOnlyNavigationPanes)
{
    EXPECT_FALSE(page->paneLayoutBar.CanAcceptBar(page->pages[0].get()));
    EXPECT_FALSE(page->paneLayoutBar.CanAcceptBar(nullptr));
    // A classic bar that cannot float.
    CVaroOutlookBar fixed;
    ASSERT_TRUE(fixed.Create("Fixed", page, CRect(0, 0, 100, 200), 0xE950, WS_CHILD | VARO_CBRS_ALIGN_LEFT, 0));
    CVaroOutlookBarDockingPane wrapper;
    EXPECT_TRUE(fixed.CanAcceptBar(page->pages[0].get()));
    EXPECT_TRUE(fixed.CanAcceptBar(&wrapper));
    EXPECT_TRUE(fixed.CanAcceptBar(&page->classicBar));
    CVaroToolBar plain;
    EXPECT_FALSE(fixed.CanAcceptBar(&plain));
    // With a single page the caption and the active page stay as they are.
    EXPECT_FALSE(fixed.SyncTabCaptionAndActivate(fixed.GetNavigationWindow(), 0, FALSE, FALSE));
    fixed.DestroyWindow();
}

// --- A page torn off and docked back ---------------------------------------------------

TEST_F(NavigationTest, ACustomPageTornOffFloatsAndDockedBackIsAPageSavedAsBefore)
{
    CVaroOutlookWnd& navigation = classic();
    CVaroOutlookBarPane& custom = *page->customPage;
    ASSERT_EQ(navigation.GetTabsNum(), 4);
    ASSERT_EQ(navigation.GetTabWndNoWrapper(3), &custom);

    // Brought forward by a click, its button is pulled out of the bar to the middle of the frame.
    RECT button;
    navigation.GetTabRect(3, button);
    Click(ScreenCentre(navigation, button));
    Pump(60);
    ASSERT_EQ(navigation.GetActiveTab(), 3);
    navigation.GetTabRect(3, button);
    const POINT start = ScreenCentre(navigation, button);
    RECT frame;
    page->GetWindowRect(&frame);
    const POINT away = {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    MouseDown(start);
    Pump(20);
    for (int step = 1; step <= 6; ++step)
        MoveMouse({start.x + (away.x - start.x) * step / 6, start.y + (away.y - start.y) * step / 6});
    Pump(40);
    MouseUp();
    Pump(60);
    EXPECT_EQ(navigation.GetTabsNum(), 3);
    auto* wrapper = dynamic_cast<CVaroOutlookBarDockingPane*>(custom.GetParent());
    ASSERT_NE(wrapper, nullptr);
    CVaroMiniFrameWnd* floating = wrapper->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_TRUE(custom.IsWindowVisible());

    // Its frame's caption pulled back onto the bar's page buttons.
    RECT window, caption;
    floating->GetWindowRect(&window);
    floating->GetCaptionRect(caption);
    const POINT grip = {window.left + caption.left + 10, window.top + (caption.top + caption.bottom) / 2};
    navigation.GetTabRect(0, button);
    const POINT target = ScreenCentre(navigation, button);
    MouseDown(grip);
    Pump(20);
    for (int step = 1; step <= 6; ++step)
        MoveMouse({grip.x + (target.x - grip.x) * step / 6, grip.y + (target.y - grip.y) * step / 6});
    Pump(40);
    MouseUp();
    Pump(60);
    ASSERT_EQ(navigation.GetTabsNum(), 4);
    const int back = navigation.GetTabFromHwnd(custom.GetParent()->m_hWnd);
    ASSERT_GE(back, 0);
    std::string label;
    navigation.GetTabLabel(back, label);
    EXPECT_EQ(label, "Favourites");
    EXPECT_EQ(page->customPage->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(wrapper->GetParentMiniFrame(), nullptr);

    // A click on its button shows it again, and its buttons still send their commands.
    navigation.GetTabRect(back, button);
    Click(ScreenCentre(navigation, button));
    Pump(60);
    ASSERT_TRUE(custom.IsWindowVisible());
    const CVaroToolbarButton* favourite = custom.GetButton(0);
    ASSERT_NE(favourite, nullptr);
    Click(ScreenCentre(custom, favourite->rect));
    Pump(60);
    EXPECT_EQ(page->commands, std::vector<UINT>{CPanesPage::FirstCustomPageCommand});

    // Saved, the page is still the bar's own under its label.
    CVaroOutlookBar& bar = page->classicBar;
    const std::string key = bar.RegistryKey("PanesTest", 9, static_cast<UINT>(-1));
    ASSERT_TRUE(bar.SaveState("PanesTest", 9));
    const std::vector<std::string> decoded = ExportAndDecode("outlook", key);
    ASSERT_GE(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], "1");
    EXPECT_EQ(decoded[1], std::to_string(0xF000) + " Favourites");
    CVaroRegistry cleaner(FALSE);
    cleaner.DeleteKey(key);
}

// --- Saved custom pages -------------------------------------------------------------------

TEST(NavigationSavedPages, KeysNameTheIndexAndTheBarIdAsStoredLayoutsDo)
{
    CVaroOutlookBar bar;
    const std::string section = BuildRegistryPath("VaroOutlookBars");
    EXPECT_EQ(bar.RegistryKey(nullptr, 3, static_cast<UINT>(-1)), section + "VaroOutlookBar-3");
    EXPECT_EQ(bar.RegistryKey(nullptr, 3, 0x1F), section + "sVaroOutlookBar-31f");
}

TEST(NavigationSavedPages, TheReaderRoundTripsAndFollowsTheDataVersion)
{
    OutlookCustomPages saved;
    saved.pages = {{0xF000, "Custom"}, {0xF067, std::string(300, 'x')}};
    saved.buttonCount = 2;
    const std::vector<std::uint8_t> bytes = WriteOutlookCustomPages(saved);
    EXPECT_EQ(ReadOutlookCustomPages(bytes, 0x90500), saved);
    // Before 6.71 and at 7.00 the button count is left out of the reading.
    for (std::int32_t version : {0x60700, 0x70000, -1}) {
        const std::optional<OutlookCustomPages> read = ReadOutlookCustomPages(bytes, version);
        ASSERT_TRUE(read) << std::hex << version;
        EXPECT_EQ(read->pages, saved.pages);
        EXPECT_FALSE(read->buttonCount);
    }
}

TEST(NavigationSavedPages, DamagedPagesAreRefusedWhole)
{
    const auto pagesWith = [](std::uint32_t id) {
        OutlookCustomPages saved;
        saved.pages = {{0xF001, "Good"}, {id, "Bad"}};
        saved.buttonCount = 1;
        return WriteOutlookCustomPages(saved);
    };
    std::vector<std::uint8_t> leftOver = pagesWith(0xF002);
    leftOver.push_back(0);
    std::vector<std::uint8_t> truncated = pagesWith(0xF002);
    truncated.resize(truncated.size() - 5);
    std::vector<std::uint8_t> hugeCount = pagesWith(0xF002);
    hugeCount[3] = 0x7F;
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {
        {"an id below the custom ids", pagesWith(0xEFFF)},
        {"an id past the 104 flags", pagesWith(0xF000 + 104)},
        {"an id given twice", pagesWith(0xF001)},
        {"bytes left over", leftOver},
        {"truncated", truncated},
        {"a count beyond the data", hugeCount},
    };
    for (const auto& form : damaged)
        EXPECT_FALSE(ReadOutlookCustomPages(form.bytes, 0x90500)) << form.what;
}

TEST_F(NavigationTest, SavedPagesAreWhatRegExportShowsAndComeBackAsPagesOfTheBar)
{
    CVaroOutlookBar& bar = page->classicBar;
    paneLayout().SetPaneButtonCount(2);
    const std::string key = bar.RegistryKey("PanesTest", 7, static_cast<UINT>(-1));
    CVaroRegistry cleaner(FALSE);
    cleaner.DeleteKey(key);
    ASSERT_TRUE(bar.SaveState("PanesTest", 7));
    // The page the bar made itself, then the button count of the pane layout (not set here: -1).
    EXPECT_EQ(ExportAndDecode("outlook", key),
              (std::vector<std::string>{"1", std::to_string(0xF000) + " Favourites",
                                        std::to_string(classic().GetPaneButtonCount()), "left 0"}));

    // Pages written as another session would have saved them.
    OutlookCustomPages saved;
    saved.pages = {{0xF010, "Favourites"}, {0xF011, "Recent"}};
    saved.buttonCount = 1;
    const std::vector<std::uint8_t> bytes = WriteOutlookCustomPages(saved);
    CVaroRegistry writer(FALSE);
    ASSERT_TRUE(writer.CreateKey(key));
    ASSERT_TRUE(writer.Write(CVaroOutlookBar::customPagesValue, bytes.data(), static_cast<DWORD>(bytes.size())));
    ASSERT_TRUE(bar.LoadState("PanesTest", 7));
    ASSERT_EQ(bar.GetCustomPages().size(), 3u);
    EXPECT_EQ(classic().GetTabsNum(), 6);
    std::string label;
    classic().GetTabLabel(5, label);
    EXPECT_EQ(label, "Recent");
    EXPECT_TRUE(CVaroOutlookBar::IsCustomPageIdInUse(0xF011));

    // Saved again, under the labels the wrappers carry.
    ASSERT_TRUE(bar.SaveState("PanesTest", 7));
    const std::vector<std::string> decoded = ExportAndDecode("outlook", key);
    ASSERT_GE(decoded.size(), 4u);
    EXPECT_EQ(decoded[0], "3");
    EXPECT_EQ(decoded[2], std::to_string(0xF010) + " Favourites");
    EXPECT_EQ(decoded[3], std::to_string(0xF011) + " Recent");
    EXPECT_EQ(decoded.back(), "left 0");
    cleaner.DeleteKey(key);
}

TEST_F(NavigationTest, ASaveWhoseKeyAdmitsNobodyIsReportedAsFailed)
{
    const struct
    {
        const char* what;
        std::string key;
        std::function<BOOL()> save;
    } savers[] = {
        {"navigation bar", page->classicBar.RegistryKey("PanesTest", 10, static_cast<UINT>(-1)),
         [this] { return page->classicBar.SaveState("PanesTest", 10); }},
        {"tasks pane", page->tasksPane.RegistryKey("PanesTest", 10, static_cast<UINT>(-1)),
         [this] { return page->tasksPane.SaveState("PanesTest", 10); }},
    };
    for (const auto& saver : savers) {
        // The key exists with an empty access list: only its owner may change that list.
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, saver.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        SECURITY_DESCRIPTOR closed;
        ACL empty;
        InitializeSecurityDescriptor(&closed, SECURITY_DESCRIPTOR_REVISION);
        InitializeAcl(&empty, sizeof empty, ACL_REVISION);
        SetSecurityDescriptorDacl(&closed, TRUE, &empty, FALSE);
        ASSERT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &closed), ERROR_SUCCESS);
        RegCloseKey(key);

        EXPECT_FALSE(saver.save()) << saver.what;

        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, saver.key.c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
        SECURITY_DESCRIPTOR open;
        InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &open);
        RegCloseKey(key);
        RegDeleteTreeA(HKEY_CURRENT_USER, saver.key.c_str());
    }
}

TEST_F(NavigationTest, ADamagedSavedValueAddsNoPageAtAll)
{
    CVaroOutlookBar& bar = page->classicBar;
    const std::string key = bar.RegistryKey("PanesTest", 8, static_cast<UINT>(-1));
    OutlookCustomPages saved;
    saved.pages = {{0xF020, "Fine"}, {0x1234, "Out of range"}};
    const std::vector<std::uint8_t> bytes = WriteOutlookCustomPages(saved);
    CVaroRegistry writer(FALSE);
    ASSERT_TRUE(writer.CreateKey(key));
    ASSERT_TRUE(writer.Write(CVaroOutlookBar::customPagesValue, bytes.data(), static_cast<DWORD>(bytes.size())));
    EXPECT_FALSE(bar.LoadState("PanesTest", 8));
    EXPECT_EQ(bar.GetCustomPages().size(), 1u);
    EXPECT_EQ(classic().GetTabsNum(), 4);
    EXPECT_FALSE(CVaroOutlookBar::IsCustomPageIdInUse(0xF020));
    // A missing value loads nothing either.
    writer.DeleteKey(key);
    EXPECT_FALSE(bar.LoadState("PanesTest", 8));
}

} // namespace

