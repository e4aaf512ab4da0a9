// The menu bar and its popup menus driven as a user does: clicks, hovering
// with the system's menu show delay, and the keyboard inside menus.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

using namespace bars_testing;
using testing_support::DibSurface;

namespace {

class MenuTest : public DemoFrameTest
{
protected:
    CVaroPopupMenu* Active() const { return CVaroPopupMenu::GetActivePopup(); }
    // The menu bar's item with that text, and its popup once open.
    CVaroToolbarMenuButton* Item(const char* text)
    {
        for (int i = 0; i < frame->menuBar.GetCount(); ++i)
            if (frame->menuBar.GetButton(i)->text == text)
                return dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(i));
        return nullptr;
    }
    POINT ItemCentre(const char* text) { return ButtonCentre(frame->menuBar, frame->menuBar.ButtonToIndex(Item(text))); }
    POINT RowCentre(CVaroPopupMenu* popup, UINT id)
    {
        CVaroPopupMenuBar* bar = popup->GetMenuBar();
        return ButtonCentre(*bar, bar->CommandToIndex(id));
    }
    std::vector<std::string> BarTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < frame->menuBar.GetCount(); ++i)
            if (!dynamic_cast<CCustomizeButton*>(frame->menuBar.GetButton(i)))
                texts.push_back(frame->menuBar.GetButton(i)->text);
        return texts;
    }
};

TEST_F(MenuTest, MenuBarShowsTheFramesMenuInsteadOfAWindowsMenu)
{
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    EXPECT_EQ(BarTexts(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
}

TEST_F(MenuTest, MenuBarFollowsTheFramesMenu)
{
    HMENU document = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DEMO_DOCUMENT_MENU));
    ASSERT_NE(document, nullptr);
    frame->OnUpdateFrameMenu(document);
    EXPECT_EQ(BarTexts(), (std::vector<std::string>{"&File", "&Process"}));
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    frame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(BarTexts(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
    DestroyMenu(document);
}

// What the accessibility hook was asked for, and answers.
struct AccessibilityRequests
{
    static LRESULT Answer(WPARAM, LPARAM object)
    {
        asked.push_back(reinterpret_cast<HMENU>(object));
        return 4321;
    }
    static inline std::vector<HMENU> asked;
};

TEST_F(MenuTest, MenuBarDescribesItsMenuOnlyWhileAccessibilitySupportIsOn)
{
    AccessibilityRequests::asked.clear();
    uiGlobals.accessibleObjectHook = &AccessibilityRequests::Answer;
    const LPARAM client = static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT));
    EXPECT_EQ(frame->menuBar.SendMessage(WM_GETOBJECT, 0, client), 0);
    EXPECT_TRUE(AccessibilityRequests::asked.empty());

    uiGlobals.accessibilitySupport = TRUE;
    const LRESULT answer = frame->menuBar.SendMessage(WM_GETOBJECT, 0, client);
    const LRESULT window = frame->menuBar.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_WINDOW)));
    uiGlobals.accessibilitySupport = FALSE;
    uiGlobals.accessibleObjectHook = nullptr;
    EXPECT_EQ(answer, 4321);
    EXPECT_EQ(window, 0);
    EXPECT_EQ(AccessibilityRequests::asked, std::vector<HMENU>{frame->menuBar.GetMenu()});
}

TEST_F(MenuTest, ClickOpensAPopupAndASubMenuOpensAfterTheDelay)
{
    Click(ItemCentre("&File"));
    CVaroPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsWindowVisible());
    EXPECT_EQ(Item("&File")->popupMenu, file);
    // Under the item, with its rows: New, Open, Save, separator, Recent Files, separator, Exit.
    RECT item, popup;
    frame->menuBar.GetItemRect(0, item);
    frame->menuBar.ClientToScreen(&item);
    file->GetWindowRect(&popup);
    EXPECT_EQ(popup.left, item.left);
    EXPECT_EQ(popup.top, item.bottom - 1);
    EXPECT_EQ(file->GetMenuBar()->GetCount(), 7);

    // Hovering Recent Files opens it only after the menu show delay.
    CVaroPopupMenuBar* rows = file->GetMenuBar();
    const int recent = rows->CommandToIndex(static_cast<UINT>(-1));
    auto* recentItem = dynamic_cast<CVaroToolbarMenuButton*>(rows->GetButton(recent));
    const POINT onRecent = ButtonCentre(*rows, recent);
    MoveMouse({onRecent.x - 10, onRecent.y});
    MoveMouse(onRecent);
    EXPECT_EQ(recentItem->popupMenu, nullptr);
    Pump(CVaroPopupMenuBar::GetMenuShowDelay() + 150);
    ASSERT_NE(recentItem->popupMenu, nullptr);
    CVaroPopupMenu* sub = recentItem->popupMenu;
    EXPECT_EQ(Active(), sub);
    RECT subRect;
    sub->GetWindowRect(&subRect);
    EXPECT_EQ(subRect.left, popup.right + GetVisualManager()->GetSubMenuOffset());

    // Choosing a command runs it once and closes the whole chain.
    MoveMouse(RowCentre(sub, ID_DEMO_RECENT_SECOND));
    Click(RowCentre(sub, ID_DEMO_RECENT_SECOND));
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_RECENT_SECOND});
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(Item("&File")->popupMenu, nullptr);
}

// A user clicks a row with a sub-menu, before or after the show delay opened
// it: either way the sub-menu is open afterwards, and stays open.
TEST_F(MenuTest, ClickingASubMenuRowOpensItWhateverTheDelayDid)
{
    for (const bool restFirst : {true, false}) {
        Click(ItemCentre("&File"));
        CVaroPopupMenu* file = Active();
        ASSERT_NE(file, nullptr);
        CVaroPopupMenuBar* rows = file->GetMenuBar();
        const int recent = rows->CommandToIndex(static_cast<UINT>(-1));
        auto* recentItem = dynamic_cast<CVaroToolbarMenuButton*>(rows->GetButton(recent));
        const POINT onRecent = ButtonCentre(*rows, recent);
        MoveMouse({onRecent.x - 10, onRecent.y});
        MoveMouse(onRecent);
        if (restFirst) {
            Pump(CVaroPopupMenuBar::GetMenuShowDelay() + 150);
            ASSERT_NE(recentItem->popupMenu, nullptr);
        }
        Click(onRecent);
        Pump(CVaroPopupMenuBar::GetMenuShowDelay() + 150);
        EXPECT_NE(recentItem->popupMenu, nullptr) << (restFirst ? "rested, then clicked" : "clicked at once");
        CloseMenus();
    }
}

TEST_F(MenuTest, AFloatingMenuBarInRowsOpensMenusAwayFromItsRows)
{
    // Two items to a row: File and Edit, then View and Help.
    RECT file, edit;
    frame->menuBar.GetItemRect(0, file);
    frame->menuBar.GetItemRect(1, edit);
    constexpr DWORD dynamicSize = 0x4;
    frame->menuBar.SetBarStyle(frame->menuBar.GetBarStyle() | dynamicSize);
    frame->menuBar.recentFloatingLength = edit.right - file.left + 4;
    ASSERT_TRUE(frame->menuBar.FloatBar({300, 200, 400, 260}, 0, TRUE));
    Pump(50);
    ASSERT_TRUE(frame->menuBar.IsFloating());
    ASSERT_TRUE(frame->menuBar.GetButton(1)->wrap);
    struct Case
    {
        const char* item;
        int direction;
    };
    for (const Case& expected : {Case{"&File", 4}, Case{"&Edit", 3}, Case{"&View", 4}}) {
        SCOPED_TRACE(expected.item);
        RECT item;
        frame->menuBar.GetItemRect(frame->menuBar.ButtonToIndex(Item(expected.item)), item);
        frame->menuBar.ClientToScreen(&item);
        Click(ItemCentre(expected.item));
        CVaroPopupMenu* popup = Active();
        ASSERT_NE(popup, nullptr);
        RECT window;
        popup->GetWindowRect(&window);
        EXPECT_EQ(popup->dropDirection, expected.direction);
        EXPECT_EQ(window.top, item.top);
        if (expected.direction == 4)
            EXPECT_EQ(window.right - popup->shadowDepth, item.left);
        else
            EXPECT_EQ(window.left, item.right);
        CloseMenus();
    }
}

// The frame narrowed until Help no longer fits beside View: the docked menu
// bar takes a second row for it, and a click there opens its menu.
TEST_F(MenuTest, ADockedMenuBarWrapsItsItemsIntoRowsInANarrowFrame)
{
    RECT file, help;
    frame->menuBar.GetItemRect(frame->menuBar.ButtonToIndex(Item("&File")), file);
    frame->menuBar.GetItemRect(frame->menuBar.ButtonToIndex(Item("&Help")), help);
    RECT bar;
    frame->menuBar.GetWindowRect(&bar);
    const int oneRow = bar.bottom - bar.top;
    RECT place;
    frame->GetWindowRect(&place);
    frame->MoveWindow(place.left, place.top, help.left + (help.right - help.left) / 2, place.bottom - place.top);
    Pump(50);

    frame->menuBar.GetWindowRect(&bar);
    EXPECT_GT(bar.bottom - bar.top, oneRow) << "the bar grows by a row";
    RECT client;
    frame->menuBar.GetClientRect(&client);
    frame->menuBar.GetItemRect(frame->menuBar.ButtonToIndex(Item("&Help")), help);
    EXPECT_GE(help.top, file.bottom) << "Help moves below File";
    EXPECT_LE(help.right, client.right);
    EXPECT_LE(help.bottom, client.bottom);

    Click(ItemCentre("&Help"));
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Item("&Help")->popupMenu, Active());
}

TEST_F(MenuTest, ClickOutsideClosesTheMenus)
{
    Click(ItemCentre("&Edit"));
    ASSERT_NE(Active(), nullptr);
    Click({500, 350});
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, MovingAlongTheMenuBarSwitchesMenus)
{
    Click(ItemCentre("&File"));
    ASSERT_NE(Item("&File")->popupMenu, nullptr);
    MoveMouse(ItemCentre("&Edit"));
    MoveMouse(ItemCentre("&Edit"));
    EXPECT_EQ(Item("&File")->popupMenu, nullptr);
    ASSERT_NE(Item("&Edit")->popupMenu, nullptr);
    EXPECT_EQ(Active(), Item("&Edit")->popupMenu);
}

TEST_F(MenuTest, KeysMoveOpenAndCloseMenuLevels)
{
    Click(ItemCentre("&File"));
    CVaroPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    CVaroPopupMenuBar* rows = file->GetMenuBar();
    PressKey(VK_HOME);
    EXPECT_EQ(rows->GetItemID(rows->hotIndex), static_cast<UINT>(ID_DEMO_NEW));
    // Up from the first row wraps to the last; separators are passed over.
    PressKey(VK_UP);
    EXPECT_EQ(rows->GetItemID(rows->hotIndex), static_cast<UINT>(ID_DEMO_EXIT));
    PressKey(VK_UP);
    EXPECT_EQ(rows->GetItemID(rows->hotIndex), static_cast<UINT>(-1));

    // Right opens the sub-menu with its first row selected; Escape closes only it.
    PressKey(VK_RIGHT);
    CVaroPopupMenu* sub = Active();
    ASSERT_NE(sub, file);
    EXPECT_EQ(sub->GetMenuBar()->GetItemID(sub->GetMenuBar()->hotIndex), static_cast<UINT>(ID_DEMO_RECENT_FIRST));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Active(), file);
    EXPECT_TRUE(file->IsWindowVisible());

    // Right on a plain row goes on to the next menu of the menu bar; Left back.
    PressKey(VK_HOME);
    PressKey(VK_RIGHT);
    ASSERT_NE(Item("&Edit")->popupMenu, nullptr);
    EXPECT_EQ(Item("&File")->popupMenu, nullptr);
    PressKey(VK_LEFT);
    ASSERT_NE(Item("&File")->popupMenu, nullptr);

    // Escape closes the menu chain level by level.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
}

// A sub-menu that keys opened and closed again before the menu show delay
// ran out stays closed: reaching its row by key no longer opens it later.
TEST_F(MenuTest, ASubMenuClosedByKeyStaysClosedPastTheShowDelay)
{
    for (const WORD closing : {VK_LEFT, VK_ESCAPE}) {
        SCOPED_TRACE(closing == VK_LEFT ? "left" : "escape");
        Click(ItemCentre("&File"));
        CVaroPopupMenu* file = Active();
        ASSERT_NE(file, nullptr);
        PressKey(VK_HOME);
        PressKey(VK_UP);
        PressKey(VK_UP);
        PressKey(VK_RIGHT);
        ASSERT_NE(Active(), file);
        PressKey(closing);
        ASSERT_EQ(Active(), file);
        Pump(CVaroPopupMenuBar::GetMenuShowDelay() + 150);
        EXPECT_EQ(Active(), file);
        CloseMenus();
    }
}

// The key towards the sub-menu opens it and, on its plain row, travels up the
// chain to the next menu of the menu bar; the other key closes only the
// sub-menu. A mirrored window swaps the two keys.
TEST_F(MenuTest, ArrowKeysTravelUpTheMenuChainOnEitherSide)
{
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "right to left" : "left to right");
        if (mirrored)
            frame->menuBar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        const WORD inward = mirrored ? VK_LEFT : VK_RIGHT, outward = mirrored ? VK_RIGHT : VK_LEFT;
        Click(ItemCentre("&File"));
        CVaroPopupMenu* file = Active();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ((file->GetExStyle() & WS_EX_LAYOUTRTL) != 0, mirrored);
        PressKey(VK_HOME);
        PressKey(VK_UP);
        PressKey(VK_UP);
        PressKey(inward);
        CVaroPopupMenu* sub = Active();
        ASSERT_NE(sub, file);
        EXPECT_EQ((sub->GetExStyle() & WS_EX_LAYOUTRTL) != 0, mirrored);
        PressKey(outward);
        EXPECT_EQ(Active(), file);
        PressKey(inward);
        ASSERT_NE(Active(), file);
        PressKey(inward);
        EXPECT_EQ(Item("&File")->popupMenu, nullptr);
        ASSERT_NE(Item("&Edit")->popupMenu, nullptr);
        EXPECT_EQ(Active(), Item("&Edit")->popupMenu);
        CloseMenus();
    }
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, MnemonicsRunCommandsAndOpenSubMenus)
{
    Click(ItemCentre("&File"));
    ASSERT_NE(Active(), nullptr);
    PressKey('R');
    CVaroPopupMenu* sub = Active();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->parentButton, nullptr);
    EXPECT_EQ(sub->parentButton->text, "&Recent Files");
    PressKey('1');
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_RECENT_FIRST});
    EXPECT_EQ(Active(), nullptr);
}

// Items a frame adds to a popup as it shows it answer their letters like
// the menu's own.
TEST_F(MenuTest, ItemsTheFrameAddsAsThePopupShowsAnswerTheirLetters)
{
    constexpr UINT kAddedCommand = 0x8F00;
    frame->itemsAddedOnShow = {{kAddedCommand, "&Zebra"}};
    Click(ItemCentre("&Edit"));
    ASSERT_NE(Active(), nullptr);
    ASSERT_GE(Active()->GetMenuBar()->CommandToIndex(kAddedCommand), 0);
    PressKey('Z');
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kAddedCommand});
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(MenuTest, PaintsTheHighlightedRowAndBorderInTheDefaultLook)
{
    Click(ItemCentre("&Edit"));
    CVaroPopupMenu* edit = Active();
    ASSERT_NE(edit, nullptr);
    CVaroPopupMenuBar* rows = edit->GetMenuBar();
    rows->SetHotButton(rows->CommandToIndex(ID_DEMO_COPY));
    std::unique_ptr<DibSurface> items;
    PaintBar(*rows, items);
    RECT copy, paste;
    rows->GetItemRect(rows->CommandToIndex(ID_DEMO_COPY), copy);
    rows->GetItemRect(rows->CommandToIndex(ID_DEMO_PASTE), paste);
    // Right of the image cell the highlighted row takes the look's highlight;
    // the row below keeps the menu background.
    const int x = copy.right - 8;
    EXPECT_EQ(items->Pixel(x, (copy.top + copy.bottom) / 2), uiGlobals.colorHighlight);
    EXPECT_NE(items->Pixel(x, (paste.top + paste.bottom) / 2), uiGlobals.colorHighlight);
    // The image cell shows the command's toolbar picture.
    const int cell = GetVisualManager()->GetMenuImageMargin() + CVaroToolBar::GetMenuImageSize().cx / 2;
    EXPECT_EQ(items->Pixel(cell, (paste.top + paste.bottom) / 2), RGB(120, 80, 40));

    // The frame: the look's border around the rows.
    RECT window;
    edit->GetWindowRect(&window);
    DibSurface frameSurface(window.right - window.left, window.bottom - window.top);
    frameSurface.Fill(RGB(255, 255, 255));
    edit->DrawFrame(frameSurface.Dc());
    DibSurface border(window.right - window.left, window.bottom - window.top);
    border.Fill(RGB(255, 255, 255));
    GetVisualManager()->OnDrawMenuBorder(border.Dc(), edit, {0, 0, edit->finalSize.cx, edit->finalSize.cy});
    EXPECT_EQ(frameSurface.Pixel(0, 10), border.Pixel(0, 10));
    EXPECT_EQ(frameSurface.Pixel(edit->finalSize.cx - 1, 10), border.Pixel(edit->finalSize.cx - 1, 10));
    EXPECT_EQ(frameSurface.Pixel(0, 10), uiGlobals.colorBarLight);
}

TEST_F(MenuTest, FrameIsAskedBeforeAPopupShowsAndToldWhenItCloses)
{
    Click(ItemCentre("&File"));
    CVaroPopupMenu* popup = Active();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frame->askedPopups, std::vector<CVaroPopupMenu*>{popup});
    PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(Active(), nullptr);
    // Closing the last popup tells the frame that none is shown.
    EXPECT_EQ(frame->askedPopups, (std::vector<CVaroPopupMenu*>{popup, nullptr}));
    EXPECT_EQ(frame->closedPopups, std::vector<CVaroPopupMenu*>{popup});
}

TEST_F(MenuTest, FrameRefusingAPopupKeepsItFromShowing)
{
    frame->refusePopups = TRUE;
    Click(ItemCentre("&File"));
    Pump();
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, uiGlobals.RegisterWindowClass("VaroPopupMenu").c_str(), nullptr),
              nullptr);
    EXPECT_EQ(frame->closedPopups.size(), 1u);
    EXPECT_FALSE(Item("&File")->IsDroppedDown());
    // Once the frame agrees, the same item opens its popup.
    frame->refusePopups = FALSE;
    Click(ItemCentre("&File"));
    EXPECT_NE(Active(), nullptr);
}

} // namespace
