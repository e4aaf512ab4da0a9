// Popup menus that do not fit, driven as a user does: scroll arrows, the
// wheel, the keys, the resize gripper, the tear-off caption and personalised
// menus that hide rarely used commands until they are expanded.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <thread>

#include "BarsTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/TearOffManager.h"
#include "docking/MiniFrameWnd.h"
#include "commandbars/KeyboardManager.h"
#include "theme/GlobalData.h"

using namespace bars_testing;

namespace {

constexpr UINT firstItem = 5000;
constexpr int itemCount = 40;
// Whether a second hand may still wait for what it waits for: a guard
// against a hang, far beyond what a loaded machine needs.
using Patience = std::function<bool()>;
constexpr DWORD kHandPatienceMs = 60000;

// Starts a drag with this thread's input and lets a second hand, on a thread
// of its own, go on with it once the drag holds the mouse: the drag's own
// loop runs in this thread's message loop, which runs until the hand is
// done, however late a loaded machine hands the input over.
void WithASecondHand(const std::function<void()>& start, const std::function<void(const Patience&)>& hand)
{
    std::atomic<bool> done = false;
    std::thread second([&] {
        const DWORD begun = GetTickCount();
        hand([begun] { return GetTickCount() - begun < kHandPatienceMs; });
        done = true;
    });
    start();
    while (!done)
        Pump(20);
    second.join();
    Pump();
}

// A menu of numbered commands.
HMENU LongMenu(int count = itemCount)
{
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < count; ++i)
        AppendMenuA(menu, MF_STRING, firstItem + i, ("Item " + std::to_string(i + 1)).c_str());
    return menu;
}

POINT CentreOnScreen(CWnd& window, RECT rect)
{
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    window.ClientToScreen(&centre);
    return centre;
}

int WindowHeight(CWnd& window)
{
    RECT rect;
    window.GetWindowRect(&rect);
    return rect.bottom - rect.top;
}

// The key goes in with Ctrl held, as the thread's key state reports it.
void WithControl(const std::function<void()>& action)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    action();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

class PopupMenuTest : public DemoFrameTest
{
protected:
    // A context menu of the frame at the screen point.
    CVaroPopupMenu* Open(HMENU menu, POINT at, int maxHeight = -1, BOOL listMode = FALSE)
    {
        auto* popup = new CVaroPopupMenu;
        popup->maxHeight = maxHeight;
        popup->listMode = listMode;
        if (!popup->Create(frame, at.x, at.y, menu))
            return nullptr;
        Pump();
        return popup;
    }
    BOOL LastItemShows(CVaroPopupMenu* popup)
    {
        CVaroPopupMenuBar* bar = popup->GetMenuBar();
        RECT client, last;
        bar->GetClientRect(&client);
        bar->GetItemRect(bar->GetCount() - 1, last);
        return last.bottom <= client.bottom;
    }
    // Presses the mouse at one point and, once the window holds the
    // capture, moves it to another until the window reaches the height
    // (the input of a display may lag), then releases it, as a hand would.
    // Both button events carry their point: the X server reports each move
    // once more as pointer motion, late on a loaded machine, and a button
    // event without a point would happen wherever such a late report left
    // the pointer (a release back at the start of the drag undid it).
    void DragWhileCaptured(POINT from, POINT to, HWND capturer, int height)
    {
        const DWORD uiThread = GetCurrentThreadId();
        const auto press = [from] {
            MoveMouse(from);
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, from);
            Pump();
        };
        WithASecondHand(press, [=](const Patience& patient) {
            GUITHREADINFO info = {sizeof info};
            while (!(GetGUIThreadInfo(uiThread, &info) && info.hwndCapture == capturer) && patient())
                Sleep(5);
            INPUT input = {};
            input.type = INPUT_MOUSE;
            input.mi.dx = MulDiv(to.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
            // Each move lies a pixel off the last, so that none is dropped as
            // no move at all.
            for (int move = 0; patient(); ++move) {
                input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
                input.mi.dy = MulDiv(to.y + move % 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
                SendInput(1, &input, sizeof input);
                Sleep(50);
                RECT now;
                GetWindowRect(capturer, &now);
                if (now.bottom - now.top == height)
                    break;
            }
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, to);
        });
    }
};

TEST_F(PopupMenuTest, ScrollArrowsScrollARowEvery80msUntilTheEndShows)
{
    CVaroPopupMenu* popup = Open(LongMenu(), {100, 60}, 200);
    ASSERT_NE(popup, nullptr);
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    EXPECT_TRUE(popup->scrollable);
    EXPECT_TRUE(IsRectEmpty(&popup->scrollUpRect));
    ASSERT_FALSE(IsRectEmpty(&popup->scrollDownRect));
    EXPECT_FALSE(LastItemShows(popup));

    // Resting on the lower arrow scrolls until the last item shows; the arrow then goes.
    MoveMouse(CentreOnScreen(*popup, popup->scrollDownRect));
    Pump(160);
    EXPECT_GT(bar->firstVisibleRow, 0);
    for (int wait = 0; wait < 60 && !IsRectEmpty(&popup->scrollDownRect); ++wait)
        Pump(100);
    EXPECT_TRUE(IsRectEmpty(&popup->scrollDownRect));
    EXPECT_TRUE(LastItemShows(popup));
    Pump(200);
    EXPECT_EQ(popup->scrollDirection, 0);
    const int bottomRow = bar->firstVisibleRow;
    ASSERT_FALSE(IsRectEmpty(&popup->scrollUpRect));

    // And the upper arrow scrolls back to the first row.
    MoveMouse(CentreOnScreen(*popup, popup->scrollUpRect));
    for (int wait = 0; wait < 60 && bar->firstVisibleRow > 0; ++wait)
        Pump(100);
    EXPECT_EQ(bar->firstVisibleRow, 0);
    EXPECT_LT(bar->firstVisibleRow, bottomRow);
    EXPECT_TRUE(IsRectEmpty(&popup->scrollUpRect));
}

TEST_F(PopupMenuTest, KeysKeepTheHighlightedItemInView)
{
    CVaroPopupMenu* popup = Open(LongMenu(), {100, 60}, 200);
    ASSERT_NE(popup, nullptr);
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    PressKey(VK_END);
    EXPECT_EQ(bar->GetItemID(bar->hotIndex), firstItem + itemCount - 1);
    EXPECT_TRUE(LastItemShows(popup));
    // Down from the last item wraps to the first, which scrolls back into view.
    PressKey(VK_DOWN);
    EXPECT_EQ(bar->GetItemID(bar->hotIndex), firstItem);
    EXPECT_EQ(bar->firstVisibleRow, 0);
    PressKey(VK_UP);
    EXPECT_TRUE(LastItemShows(popup));
    PressKey(VK_HOME);
    EXPECT_EQ(bar->firstVisibleRow, 0);
    // Enter runs the highlighted item.
    PressKey(VK_RETURN);
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{firstItem});
}

TEST_F(PopupMenuTest, WheelScrollsOnlyTheActiveMenu)
{
    CVaroPopupMenu* list = Open(LongMenu(), {100, 60}, 200, TRUE);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->scrollBar.m_hWnd, nullptr);
    ASSERT_EQ(CVaroPopupMenu::GetActivePopup(), list);

    // Two notches down, from the wheel of the mouse over the list.
    RECT items;
    list->GetMenuBar()->GetWindowRect(&items);
    MoveMouse({(items.left + items.right) / 2, (items.top + items.bottom) / 2});
    testing_support::TurnWheel(-2);
    EXPECT_EQ(list->GetMenuBar()->firstVisibleRow, 2);
    EXPECT_EQ(list->scrollBar.GetScrollPos(), 2);

    // A menu that is not the active one ignores the wheel.
    CVaroPopupMenu* other = Open(LongMenu(), {400, 60}, 200, TRUE);
    ASSERT_NE(other, nullptr);
    list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(list->GetMenuBar()->firstVisibleRow, 2);
    other->DestroyWindow();
}

TEST_F(PopupMenuTest, ScrollBarKeysPageThroughAList)
{
    CVaroPopupMenu* list = Open(LongMenu(), {100, 60}, 200, TRUE);
    ASSERT_NE(list, nullptr);
    CVaroPopupMenuBar* bar = list->GetMenuBar();
    ASSERT_GT(bar->rowsPerPage, 1);
    PressKey(VK_HOME);
    // A list does not wrap at its ends.
    PressKey(VK_UP);
    EXPECT_EQ(bar->hotIndex, 0);
    PressKey(VK_NEXT);
    EXPECT_EQ(bar->hotIndex, bar->rowsPerPage);
    EXPECT_GT(bar->firstVisibleRow, 0);
    EXPECT_EQ(list->scrollBar.GetScrollPos(), bar->firstVisibleRow);
    // The scroll bar's own arrows scroll the list one row.
    const int row = bar->firstVisibleRow;
    list->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(list->scrollBar.m_hWnd));
    EXPECT_EQ(bar->firstVisibleRow, row + 1);
    list->SendMessage(WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(list->scrollBar.m_hWnd));
    EXPECT_EQ(bar->firstVisibleRow, 0);
}

TEST_F(PopupMenuTest, UnlessShadowsAreForcedAPopupLeavingTheFrameCastsNone)
{
    RECT frameRect;
    frame->GetWindowRect(&frameRect);
    const POINT inside = {frameRect.left + 20, frameRect.top + 60};
    const POINT acrossTheEdge = {frameRect.right - 10, frameRect.top + 60};
    struct Case {
        const char* name;
        BOOL force;
        POINT at;
        BOOL shadow;
    };
    const Case cases[] = {
        {"inside the frame", FALSE, inside, TRUE},
        {"across the frame's edge", FALSE, acrossTheEdge, FALSE},
        {"across the edge, shadows forced", TRUE, acrossTheEdge, TRUE},
    };
    const BOOL savedForce = CVaroPopupMenu::forceShadow;
    for (const Case& test : cases) {
        CVaroPopupMenu::forceShadow = test.force;
        CVaroPopupMenu* popup = Open(LongMenu(3), test.at);
        ASSERT_NE(popup, nullptr) << test.name;
        const int depth = popup->shadowDepth;
        RECT window;
        popup->GetWindowRect(&window);
        EXPECT_EQ(depth > 0, test.shadow) << test.name;
        // The window holds the items and, only with a shadow, the shadow.
        EXPECT_EQ(window.right - window.left, popup->finalSize.cx + depth) << test.name;
        EXPECT_EQ(window.bottom - window.top, popup->finalSize.cy + depth) << test.name;
        CloseMenus();
        Pump();
    }
    CVaroPopupMenu::forceShadow = savedForce;
}

TEST_F(PopupMenuTest, GripperResizesDownToTheMinimumHeight)
{
    auto* popup = new CVaroPopupMenu;
    popup->EnableResize(0, 60);
    EXPECT_EQ(popup->minResizeHeight, 60 + 9);
    ASSERT_TRUE(popup->Create(frame, 100, 60, LongMenu(8)));
    Pump();
    ASSERT_FALSE(IsRectEmpty(&popup->gripperRect));
    const int height = WindowHeight(*popup) - popup->shadowDepth;
    const POINT grip = CentreOnScreen(*popup, popup->gripperRect);

    // Dragged far up, the menu stops at its minimum, gripper included.
    DragWhileCaptured(grip, {grip.x, grip.y - 300}, popup->m_hWnd, popup->minResizeHeight);
    EXPECT_FALSE(popup->resizing);
    EXPECT_EQ(WindowHeight(*popup) - popup->shadowDepth, popup->minResizeHeight);
    EXPECT_TRUE(popup->scrollable || !LastItemShows(popup));

    // Dragged down, its bottom follows the mouse.
    const POINT lower = CentreOnScreen(*popup, popup->gripperRect);
    RECT window;
    popup->GetWindowRect(&window);
    DragWhileCaptured(lower, {lower.x, lower.y + 40}, popup->m_hWnd, lower.y + 40 - window.top);
    EXPECT_EQ(WindowHeight(*popup) - popup->shadowDepth, lower.y + 40 - window.top);
    EXPECT_LT(WindowHeight(*popup), height + 40);
}

TEST_F(PopupMenuTest, AMenuOpenedUpwardsIsSizedAtItsTopWhileItsBottomStays)
{
    const RECT work = CVaroPopupMenu::WorkAreaAt({100, 100});
    auto* popup = new CVaroPopupMenu;
    popup->EnableResize(0, 60);
    ASSERT_TRUE(popup->Create(frame, 100, work.bottom - 20, LongMenu(8)));
    Pump();
    ASSERT_TRUE(popup->gripperAtTop);
    RECT window;
    popup->GetWindowRect(&window);
    const int bottom = window.bottom - popup->shadowDepth;
    const POINT grip = CentreOnScreen(*popup, popup->gripperRect);

    // The top follows the mouse up, then down to the minimum height.
    for (const int top : {static_cast<int>(grip.y) - 40, bottom - 10}) {
        SCOPED_TRACE(top);
        const int height = std::max(bottom - top, popup->minResizeHeight);
        DragWhileCaptured(CentreOnScreen(*popup, popup->gripperRect), {grip.x, top}, popup->m_hWnd, height);
        popup->GetWindowRect(&window);
        EXPECT_EQ(window.bottom - popup->shadowDepth, bottom);
        EXPECT_EQ(window.bottom - window.top - popup->shadowDepth, height);
    }
}

TEST_F(PopupMenuTest, AScrolledListKeepsItsPlaceWhileItsGripperIsDragged)
{
    auto* list = new CVaroPopupMenu;
    list->maxHeight = 200;
    list->listMode = TRUE;
    list->EnableResize(0, 60);
    ASSERT_TRUE(list->Create(frame, 100, 60, LongMenu()));
    Pump();
    ASSERT_NE(list->scrollBar.m_hWnd, nullptr);
    CVaroPopupMenuBar* bar = list->GetMenuBar();
    RECT items;
    bar->GetWindowRect(&items);
    MoveMouse({(items.left + items.right) / 2, (items.top + items.bottom) / 2});
    testing_support::TurnWheel(-3);
    ASSERT_EQ(bar->firstVisibleRow, 3);

    const POINT grip = CentreOnScreen(*list, list->gripperRect);
    RECT window;
    list->GetWindowRect(&window);
    DragWhileCaptured(grip, {grip.x, grip.y + 40}, list->m_hWnd, grip.y + 40 - window.top);
    EXPECT_EQ(WindowHeight(*list) - list->shadowDepth, grip.y + 40 - window.top);
    EXPECT_EQ(bar->firstVisibleRow, 3);
    EXPECT_EQ(list->scrollBar.GetScrollPos(), 3);
}

TEST_F(PopupMenuTest, AMenuResizedBeyondItsFrameLosesItsShadowUnlessForced)
{
    const BOOL forced = CVaroPopupMenu::forceShadow;
    CVaroPopupMenu::forceShadow = FALSE;
    auto* popup = new CVaroPopupMenu;
    popup->EnableResize(0, 60);
    ASSERT_TRUE(popup->Create(frame, 100, 60, LongMenu(8)));
    Pump();
    const int depth = popup->shadowDepth;
    ASSERT_GT(depth, 0);
    auto dragGripperTo = [&](int y) {
        const POINT grip = CentreOnScreen(*popup, popup->gripperRect);
        RECT window;
        popup->GetWindowRect(&window);
        DragWhileCaptured(grip, {grip.x, y}, popup->m_hWnd, y - static_cast<int>(window.top));
    };
    RECT frameWindow;
    frame->GetWindowRect(&frameWindow);
    dragGripperTo(CentreOnScreen(*popup, popup->gripperRect).y + 20);
    EXPECT_EQ(popup->shadowDepth, depth);
    EXPECT_EQ(WindowHeight(*popup), popup->finalSize.cy + depth);
    // Past the frame's bottom edge the shadow goes, and so does its room.
    dragGripperTo(frameWindow.bottom + 20);
    EXPECT_EQ(popup->shadowDepth, 0);
    EXPECT_EQ(WindowHeight(*popup), popup->finalSize.cy);
    CVaroPopupMenu::forceShadow = forced;
}

class MirroredPopupMenuTest : public PopupMenuTest
{
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        owner = CreateWindowExA(WS_EX_LAYOUTRTL, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        PopupMenuTest::TearDown();
        DestroyWindow(owner);
    }
    // A popup of the mirrored window whose first item opens a sub-menu.
    CVaroPopupMenu* OpenMirrored(POINT at)
    {
        HMENU menu = LongMenu(4);
        InsertMenuA(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(LongMenu(3)), "&More");
        auto* popup = new CVaroPopupMenu;
        if (!popup->Create(CWnd::FromHandle(owner), at.x, at.y, menu))
            return nullptr;
        Pump();
        return popup;
    }

    HWND owner = nullptr;
};

TEST_F(MirroredPopupMenuTest, ItemsKeepClearOfTheShadowAtTheRight)
{
    CVaroPopupMenu* popup = OpenMirrored({400, 100});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetExStyle() & WS_EX_LAYOUTRTL);
    const int depth = popup->shadowDepth;
    ASSERT_GT(depth, 0);
    RECT window, items;
    popup->GetWindowRect(&window);
    popup->GetMenuBar()->GetWindowRect(&items);
    // The menu extends to the left of the point asked for.
    EXPECT_EQ(window.right - depth, 400);
    EXPECT_LE(items.right, window.right - depth);
    EXPECT_GE(items.left, window.left);
    const int middle = (window.top + window.bottom) / 2;
    EXPECT_EQ(popup->HitTest({window.right - 2, middle}), CVaroPopupMenu::HitRightShadow);
    EXPECT_EQ(popup->HitTest({window.left + 2, middle}), CVaroPopupMenu::HitItems);
}

TEST_F(MirroredPopupMenuTest, SubMenuWithoutRoomAtTheLeftOpensAtTheRight)
{
    const RECT work = CVaroPopupMenu::WorkAreaAt({0, 0});
    CVaroPopupMenu* popup = OpenMirrored({work.left + 120, 100});
    ASSERT_NE(popup, nullptr);
    RECT parentWindow;
    popup->GetWindowRect(&parentWindow);
    ASSERT_GE(parentWindow.left, work.left);
    auto* more = dynamic_cast<CVaroToolbarMenuButton*>(popup->GetMenuBar()->GetButton(0));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->OpenPopupMenu(popup->GetMenuBar()));
    Pump();
    ASSERT_NE(more->popupMenu, nullptr);
    RECT subWindow;
    more->popupMenu->GetWindowRect(&subWindow);
    EXPECT_GE(subWindow.left, work.left);
    EXPECT_GE(subWindow.left, parentWindow.right - popup->shadowDepth - 1);
    EXPECT_EQ(more->popupMenu->dropDirection, 3);
}

TEST(PopupMenuAnimationTest, FadeIsTurnedOffForGoodOnDisplaysOfEightBitsOrLess)
{
    const int savedDepth = uiGlobals.bitsPerPixel;
    const int savedKind = CVaroPopupMenu::animationType;
    const struct {
        int bits;
        int kind;
        int kindAfter;
    } rows[] = {
        {8, CVaroPopupMenu::Fade, CVaroPopupMenu::NoAnimation},
        {4, CVaroPopupMenu::Fade, CVaroPopupMenu::NoAnimation},
        {16, CVaroPopupMenu::Fade, CVaroPopupMenu::Fade},
        {8, CVaroPopupMenu::Slide, CVaroPopupMenu::Slide},
    };
    for (const auto& row : rows) {
        uiGlobals.bitsPerPixel = row.bits;
        CVaroPopupMenu::animationType = row.kind;
        {
            CVaroPopupMenu popup;
        }
        EXPECT_EQ(CVaroPopupMenu::animationType, row.kindAfter) << row.bits << " bits, kind " << row.kind;
    }
    uiGlobals.bitsPerPixel = savedDepth;
    CVaroPopupMenu::animationType = savedKind;
}

// The customisation sheet's menu page, told when its popup closes.
class CEditingPage : public CVaroPopupOwnerElement
{
public:
    void OnOwnedPopupClosed(CVaroPopupMenu* popup) override { closed.push_back(popup); }
    std::vector<CVaroPopupMenu*> closed;
};

TEST_F(PopupMenuTest, AMenuPagesPopupHasACaptionKeepsWhereTheUserPutItAndTellsThePageItClosed)
{
    auto* plain = new CVaroPopupMenu;
    ASSERT_TRUE(plain->Create(frame, 120, 120, LongMenu(4)));
    Pump();
    const int plainHeight = WindowHeight(*plain) - plain->shadowDepth;
    plain->DestroyWindow();
    Pump();

    CEditingPage page;
    auto* popup = new CVaroPopupMenu(&page, "Recording menu");
    ASSERT_TRUE(popup->Create(frame, 120, 120, LongMenu(4)));
    Pump();
    EXPECT_EQ(popup->GetStyle() & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
    char title[64] = {};
    popup->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Recording menu");
    EXPECT_EQ(WindowHeight(*popup) - popup->shadowDepth,
              plainHeight + GetSystemMetrics(SM_CYSMCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER) + 5);

    // Moved by the user, it stays there when its layout runs again.
    popup->SetWindowPos(nullptr, 300, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup->RecalcLayout();
    RECT placed;
    popup->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, 300);
    EXPECT_EQ(placed.top, 260);

    popup->DestroyWindow();
    Pump();
    EXPECT_EQ(page.closed, std::vector<CVaroPopupMenu*>{popup});
}

class TearOffMenuTest : public PopupMenuTest
{
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        SetTearOffManager(&tearOff);
        HMENU menu = CreateMenu();
        HMENU tools = CreatePopupMenu();
        AppendMenuA(tools, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(LongMenu(3)), "&Colours");
        AppendMenuA(tools, MF_POPUP, reinterpret_cast<UINT_PTR>(LongMenu(3)), "&Shapes");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "&Tools");
        frame->menuBar.CreateFromMenu(menu, FALSE, TRUE);
        toolsMenu = menu;
    }
    void TearDown() override
    {
        PopupMenuTest::TearDown();
        SetTearOffManager(nullptr);
        DestroyMenu(toolsMenu);
    }
    // Opens Tools and the sub-menu at the index with the keyboard.
    CVaroPopupMenu* OpenSubMenu(int index)
    {
        Click(ButtonCentre(frame->menuBar, 0));
        PressKey(VK_HOME);
        for (int i = 0; i < index; ++i)
            PressKey(VK_DOWN);
        PressKey(VK_RIGHT);
        return CVaroPopupMenu::GetActivePopup();
    }

    // Drags the menu's caption out to a point; once the menu hides and the new
    // bar holds the mouse, a second hand moves it to another point and ends the tracking with the inputs.
    void TearOffAndTrack(CVaroPopupMenu* popup, POINT out, POINT to, std::vector<INPUT> finish)
    {
        const DWORD uiThread = GetCurrentThreadId();
        const HWND popupWindow = popup->m_hWnd;
        const POINT caption = CentreOnScreen(*popup, popup->tearOffRect);
        WithASecondHand(
            [&] {
                MouseDown(caption);
                MoveMouse(out);
            },
            [=](const Patience& patient) {
                GUITHREADINFO info = {sizeof info};
                while (!(GetGUIThreadInfo(uiThread, &info) && info.hwndCapture && !IsWindowVisible(popupWindow)) &&
                       patient())
                    Sleep(5);
                for (int step = 1; step <= 4; ++step) {
                    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                              {out.x + (to.x - out.x) * step / 4, out.y + (to.y - out.y) * step / 4});
                    Sleep(40);
                }
                SendInput(static_cast<UINT>(finish.size()), const_cast<INPUT*>(finish.data()), sizeof(INPUT));
            });
    }

    CVaroTearOffManager tearOff{40000, 40009};
    HMENU toolsMenu = nullptr;
};

TEST_F(TearOffMenuTest, TearOffMenusShowACaptionThatTearsNothingOffWhenReleasedOnIt)
{
    CVaroPopupMenu* shapes = OpenSubMenu(1);
    ASSERT_NE(shapes, nullptr);
    EXPECT_FALSE(shapes->HasTearOffCaption());
    const int plainHeight = WindowHeight(*shapes);
    CloseMenus();

    CVaroPopupMenu* colours = OpenSubMenu(0);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->parentButton->tearOffId, 40000u);
    EXPECT_EQ(colours->parentButton->text, "&Colours");
    ASSERT_TRUE(colours->HasTearOffCaption());
    EXPECT_EQ(WindowHeight(*colours), plainHeight + 10);

    // Pressed and dragged within the caption, then released: the menu stays as it was.
    const RECT caption = colours->tearOffRect;
    MouseDown(CentreOnScreen(*colours, caption));
    EXPECT_TRUE(colours->tearOffPressed);
    EXPECT_EQ(GetCapture(), colours->m_hWnd);
    MoveMouse(CentreOnScreen(*colours, {caption.left, caption.top, caption.left + 4, caption.bottom}));
    MouseUp();
    EXPECT_FALSE(colours->tearOffPressed);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), colours);
    EXPECT_TRUE(colours->IsWindowVisible());
}

TEST_F(TearOffMenuTest, TheCaptionsTipIsAsWideAsTheLibrarysTips)
{
    uiGlobals.tooltipMaxWidth = 180;
    CVaroPopupMenu* colours = OpenSubMenu(0);
    uiGlobals.tooltipMaxWidth = -1;
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(colours->tearOffTip.m_hWnd, nullptr);
    EXPECT_EQ(colours->tearOffTip.SendMessage(TTM_GETMAXTIPWIDTH), 180);
}

TEST_F(TearOffMenuTest, AGripperAtTheTopLeavesTheCaptionFreeToPress)
{
    CVaroToolbarMenuButton colours(static_cast<UINT>(-1), nullptr, -1, "&Colours");
    colours.SetTearOffId(40005);
    const RECT work = CVaroPopupMenu::WorkAreaAt({100, 100});
    auto* popup = new CVaroPopupMenu;
    popup->parentButton = &colours;
    popup->EnableResize(0, 60);
    ASSERT_TRUE(popup->Create(frame, 100, work.bottom - 20, LongMenu(8)));
    Pump();
    ASSERT_TRUE(popup->gripperAtTop);
    ASSERT_TRUE(popup->HasTearOffCaption());
    RECT overlap;
    EXPECT_FALSE(IntersectRect(&overlap, &popup->tearOffRect, &popup->gripperRect));
    RECT items;
    popup->GetMenuBar()->GetWindowRect(&items);
    popup->ScreenToClient(&items);
    EXPECT_GE(items.top, popup->tearOffRect.bottom);
    TOOLINFOA tool = {TTTOOLINFOA_V2_SIZE, 0, popup->m_hWnd, 1};
    ASSERT_TRUE(popup->tearOffTip.SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_TRUE(EqualRect(&tool.rect, &popup->tearOffRect));

    MouseDown(CentreOnScreen(*popup, popup->tearOffRect));
    EXPECT_TRUE(popup->tearOffPressed);
    MouseUp();
    EXPECT_FALSE(popup->tearOffPressed);
    popup->DestroyWindow();
}

TEST_F(TearOffMenuTest, CaptionDraggedOffFloatsTheMenuAsAToolbarFoundAgainNextTime)
{
    CVaroPopupMenu* colours = OpenSubMenu(0);
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(colours->HasTearOffCaption());
    // The new bar follows the mouse, held at the middle of its top edge, until the button is released.
    const POINT drop = {420, 320};
    TearOffAndTrack(colours, {360, 300}, drop, {MouseInput(MOUSEEVENTF_LEFTUP)});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);

    CVaroToolBar* bar = frame->frameImpl.FindTearOffBar(40000);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFloating());
    char title[64] = {};
    bar->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Colours");
    ASSERT_EQ(bar->GetCount(), 3);
    EXPECT_EQ(bar->GetItemID(0), firstItem);
    EXPECT_EQ(bar->GetButton(0)->text, "Item 1");
    CVaroMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    RECT floating;
    miniFrame->GetWindowRect(&floating);
    EXPECT_EQ((floating.right - floating.left) / 2, drop.x - floating.left);
    EXPECT_EQ(floating.top, drop.y - 5);

    // Its buttons run the menu's commands.
    Click(ButtonCentre(*bar, 1));
    Pump(30);
    EXPECT_EQ(frame->commands, std::vector<UINT>{firstItem + 1});

    // Torn off again, the same toolbar moves to the new place.
    colours = OpenSubMenu(0);
    ASSERT_NE(colours, nullptr);
    MouseDown(CentreOnScreen(*colours, colours->tearOffRect));
    MoveMouse({300, 360});
    MouseUp();
    EXPECT_EQ(frame->frameImpl.FindTearOffBar(40000), bar);
    miniFrame->GetWindowRect(&floating);
    EXPECT_LE(std::abs(floating.left - 300), 40);
}

TEST_F(TearOffMenuTest, EscOrTheRightButtonWhileTheNewBarFollowsTheMouseRemovesItAndShowsTheMenuAgain)
{
    const std::vector<std::vector<INPUT>> cancels = {
        {KeyInput(VK_ESCAPE), KeyInput(VK_ESCAPE, KEYEVENTF_KEYUP)},
        {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)}};
    for (const std::vector<INPUT>& cancel : cancels) {
        SCOPED_TRACE(cancel.front().type == INPUT_KEYBOARD ? "Esc" : "right button");
        CVaroPopupMenu* colours = OpenSubMenu(0);
        ASSERT_NE(colours, nullptr);
        const HWND menuWindow = colours->m_hWnd;
        TearOffAndTrack(colours, {360, 300}, {380, 330}, cancel);
        // The left button, still down from the drag, comes up.
        SendMouse(MOUSEEVENTF_LEFTUP);
        Pump();
        EXPECT_EQ(frame->frameImpl.FindTearOffBar(40000), nullptr);
        std::vector<CVaroBaseControlBar*> floating;
        CVaroMiniFrameWnd::GetFloatingBars(floating);
        EXPECT_TRUE(floating.empty());
        ASSERT_TRUE(IsWindow(menuWindow));
        EXPECT_TRUE(IsWindowVisible(menuWindow));
        CloseMenus();
    }
}

TEST_F(TearOffMenuTest, APaletteTornOffFloatsInAsManyRowsAsItShowed)
{
    Click(ButtonCentre(frame->menuBar, 0));
    CVaroPopupMenu* tools = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(tools, nullptr);
    auto* colours = dynamic_cast<CVaroToolbarMenuButton*>(tools->GetMenuBar()->GetButton(0));
    ASSERT_NE(colours, nullptr);
    colours->palette = TRUE;
    colours->paletteRows = 2;
    PressKey(VK_HOME);
    PressKey(VK_RIGHT);
    CVaroPopupMenu* palette = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(palette, tools);
    std::unique_ptr<CVaroToolBar> bar(palette->CreateTearOffBar(frame, 40005, "Colours"));
    ASSERT_NE(bar, nullptr);
    // Three colours in two rows: two columns.
    EXPECT_EQ(bar->recentFloatingLength, bar->GetColumnWidth() * 2);
    bar->DestroyWindow();
}

TEST_F(TearOffMenuTest, MenuIdsComeFromTheRangeOnceAndReturnToIt)
{
    // The menu bar tagged the marked sub-menu once; doing it again takes no new id.
    tearOff.SetupTearOffMenus(toolsMenu);
    EXPECT_EQ(tearOff.GetFreeTearOffId(), 40001u);
    // Exported and imported again, a menu keeps its id in its text.
    std::string text = "&Colours";
    CVaroTearOffManager::SetTearOffId(37, text);
    EXPECT_EQ(text, std::string("\x01" "37" "\x01" "&Colours"));
    EXPECT_EQ(CVaroTearOffManager::ExtractTearOffId(text), 37u);
    EXPECT_EQ(text, "&Colours");
    std::string lone = "\x01";
    EXPECT_EQ(CVaroTearOffManager::ExtractTearOffId(lone), 0u);
    EXPECT_EQ(lone, "");

    CVaroTearOffManager small(1, 3);
    EXPECT_EQ(small.GetFreeTearOffId(), 1u);
    EXPECT_EQ(small.GetFreeTearOffId(), 2u);
    EXPECT_EQ(small.GetFreeTearOffId(), 3u);
    EXPECT_EQ(small.GetFreeTearOffId(), 0u);
    small.SetInUse(2, FALSE);
    small.SetInUse(2, FALSE);
    small.SetInUse(7, TRUE);
    EXPECT_EQ(small.GetFreeTearOffId(), 2u);
    small.Reset(nullptr);
    EXPECT_EQ(small.GetFreeTearOffId(), 1u);
}

TEST_F(TearOffMenuTest, MenuItemsHoldTheirIdsWhileTheyLive)
{
    CVaroTearOffManager ids(5, 6);
    SetTearOffManager(&ids);
    const HMENU colours = LongMenu(2);
    {
        CVaroToolbarMenuButton item(static_cast<UINT>(-1), colours, -1, "&Colours");
        item.SetTearOffId(5);
        CVaroToolbarMenuButton copy;
        copy.CopyFrom(item);
        item.SetTearOffId(6);
        // 5 is held by the copy, 6 by the item.
        EXPECT_EQ(ids.GetFreeTearOffId(), 0u);

        // The item's menu carries the id in its text and the tear-off mark;
        // built from that menu again, the item has its id back.
        CVaroToolbarMenuButton parent;
        std::unique_ptr<CVaroToolbarButton> sub = item.Clone();
        parent.subItems.push_back(std::move(sub));
        HMENU built = parent.BuildMenu();
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(GetMenuState(built, 0, MF_BYPOSITION) & MF_MENUBARBREAK);
        CVaroToolbarMenuButton rebuilt;
        rebuilt.CreateFromMenu(built);
        DestroyMenu(built);
        ASSERT_EQ(rebuilt.subItems.size(), 1u);
        auto* rebuiltItem = dynamic_cast<CVaroToolbarMenuButton*>(rebuilt.subItems[0].get());
        ASSERT_NE(rebuiltItem, nullptr);
        EXPECT_EQ(rebuiltItem->tearOffId, 6u);
        EXPECT_EQ(rebuiltItem->text, "&Colours");
    }
    // Gone, they give their ids back.
    EXPECT_EQ(ids.GetFreeTearOffId(), 5u);
    EXPECT_EQ(ids.GetFreeTearOffId(), 6u);
    SetTearOffManager(&tearOff);
    DestroyMenu(colours);
}

class PersonalisedMenuTest : public PopupMenuTest
{
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        CVaroToolBar::usageCount.Reset();
        CVaroToolBar::AddBasicCommand(ID_DEMO_NEW);
        CVaroToolBar::AddBasicCommand(ID_DEMO_EXIT);
    }
    void TearDown() override
    {
        PopupMenuTest::TearDown();
        CVaroToolBar::basicCommands.clear();
        CVaroMenuBar::showAllCommands = FALSE;
        CVaroMenuBar::showAllDelay = 5000;
    }
    std::vector<UINT> Ids(CVaroPopupMenuBar* bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            if (!bar->GetButton(i)->IsSeparator())
                ids.push_back(bar->GetItemID(i));
        return ids;
    }
    CVaroPopupMenu* OpenFile()
    {
        // Not taken as the second half of a double click on the item.
        Pump(GetDoubleClickTime());
        Click(ButtonCentre(frame->menuBar, 0));
        return CVaroPopupMenu::GetActivePopup();
    }
};

TEST_F(PersonalisedMenuTest, RarelyUsedCommandsHideButTheirMnemonicsStillRunThem)
{
    CVaroPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    CVaroPopupMenuBar* bar = file->GetMenuBar();
    EXPECT_FALSE(bar->allShown);
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{ID_DEMO_NEW, static_cast<UINT>(-1), ID_DEMO_EXIT, 0}));
    auto* showAll = dynamic_cast<CVaroShowAllButton*>(bar->GetButton(bar->GetCount() - 1));
    ASSERT_NE(showAll, nullptr);
    std::string keys;
    CVaroKeyHelper::FormatKeyName(keys, VK_CONTROL);
    CVaroKeyHelper::FormatKeyName(keys, VK_DOWN, TRUE);
    EXPECT_EQ(bar->GetButtonTooltip(bar->GetCount() - 1), "Expand (" + keys + ")");

    PressKey('S');
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_SAVE});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
}

TEST_F(PersonalisedMenuTest, CtrlDownOrTheShowAllRowExpandsTheMenu)
{
    CVaroPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    const int shortHeight = WindowHeight(*file);
    WithControl([&] { PressKey(VK_DOWN); });
    CVaroPopupMenuBar* bar = file->GetMenuBar();
    EXPECT_TRUE(bar->allShown);
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE, static_cast<UINT>(-1), ID_DEMO_EXIT}));
    EXPECT_GT(WindowHeight(*file), shortHeight);
    EXPECT_TRUE(file->IsWindowVisible());
    CloseMenus();

    // Until the menu bar is left, every menu shows all; after that the short form again.
    // Resting on the show-all row expands the menu after twice the menu show delay.
    CVaroMenuBar::showAllCommands = FALSE;
    file = OpenFile();
    ASSERT_NE(file, nullptr);
    bar = file->GetMenuBar();
    ASSERT_FALSE(bar->allShown);
    const POINT onShowAll = ButtonCentre(*bar, bar->GetCount() - 1);
    MoveMouse({onShowAll.x - 5, onShowAll.y});
    MoveMouse(onShowAll);
    Pump(CVaroPopupMenuBar::GetMenuShowDelay());
    EXPECT_FALSE(bar->allShown);
    Pump(CVaroPopupMenuBar::GetMenuShowDelay() + 300);
    EXPECT_TRUE(bar->allShown);
    CloseMenus();

    CVaroMenuBar::showAllCommands = FALSE;
    file = OpenFile();
    ASSERT_NE(file, nullptr);
    bar = file->GetMenuBar();
    ASSERT_FALSE(bar->allShown);
    Click(ButtonCentre(*bar, bar->GetCount() - 1));
    EXPECT_TRUE(bar->allShown);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), file);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(PersonalisedMenuTest, RestingOnTheOpenMenusItemOrDoubleClickingItExpandsTheMenu)
{
    // The delay leaves a loaded machine time to look before it ends.
    CVaroMenuBar::showAllDelay = 1000;
    CVaroPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    Pump(100);
    EXPECT_FALSE(file->GetMenuBar()->allShown);
    Pump(1200);
    EXPECT_TRUE(file->GetMenuBar()->allShown);
    CloseMenus();

    // The cursor gone from the item onto the menu: the menu stays short.
    // The rest is long enough for the move to arrive first on a loaded machine.
    CVaroMenuBar::showAllDelay = 1000;
    CVaroMenuBar::showAllCommands = FALSE;
    file = OpenFile();
    ASSERT_NE(file, nullptr);
    CVaroPopupMenuBar* bar = file->GetMenuBar();
    MoveMouse(ButtonCentre(*bar, 0));
    Pump(1500);
    EXPECT_FALSE(bar->allShown);
    CloseMenus();

    // A double click on the item opens its menu again with every command.
    CVaroMenuBar::showAllDelay = 5000;
    CVaroMenuBar::showAllCommands = FALSE;
    // The two clicks go in at once, as a quick hand gives them: a click
    // pumped on its own can outlast the double-click time on a loaded machine.
    MoveMouse(ButtonCentre(frame->menuBar, 0));
    for (int click = 0; click < 2; ++click) {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
    for (int waited = 0; waited < 2000 && !CVaroPopupMenu::GetActivePopup(); waited += 50)
        Pump(50);
    file = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->GetMenuBar()->allShown);
    EXPECT_EQ(Ids(file->GetMenuBar()),
              (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE, static_cast<UINT>(-1), ID_DEMO_EXIT}));
}

} // namespace
