// What a popup menu shows on the screen while it opens and while what lies
// beneath it changes, in left-to-right and mirrored windows, where sub-menus
// of a connecting look open, and what closing a menu with an open sub-menu
// leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "docking/DockSite.h"
#include "theme/DrawManager.h"
#include "theme/VisualManager.h"
#include "theme/VisualManagerXP.h"

using namespace bars_testing;
using testing_support::DibSurface;

namespace {

// The screen's pixels in a rectangle.
class ScreenImage
{
public:
    explicit ScreenImage(RECT area)
        : origin{area.left, area.top}, surface(area.right - area.left, area.bottom - area.top)
    {
        HDC screen = GetDC(nullptr);
        BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    }
    // The pixel at a screen point.
    COLORREF At(int x, int y) const { return surface.Pixel(x - origin.x, y - origin.y); }

private:
    POINT origin;
    DibSurface surface;
};

// The screen points of a rectangle whose pixels differ from what the
// function expects there; empty when all match.
template <typename Expected>
std::string Mismatches(const ScreenImage& shown, RECT area, Expected expected)
{
    int count = 0;
    std::string first;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shown.At(x, y) != expected(x, y) && count++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count ? std::to_string(count) + " pixels differ, " + first : "";
}

// A window of vertical stripes of many colours, so that a copy of it shown
// mirrored or shifted cannot pass for it; their blue part can change.
class Backdrop
{
public:
    static constexpr RECT area = {100, 100, 700, 600};

    explicit Backdrop(BOOL mirrored)
    {
        static const ATOM windowClass = [] {
            WNDCLASSA info = {};
            info.lpfnWndProc = Paint;
            info.hInstance = GetModuleHandleA(nullptr);
            info.lpszClassName = "PopupMenuBackdrop";
            info.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            return RegisterClassA(&info);
        }();
        blue = 0;
        window = CreateWindowExA(WS_EX_TOPMOST | (mirrored ? WS_EX_LAYOUTRTL : 0), MAKEINTATOM(windowClass), "",
                                 WS_POPUP | WS_VISIBLE, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, nullptr, nullptr, nullptr, nullptr);
        Pump(100);
    }
    ~Backdrop() { DestroyWindow(window); }
    CWnd* Owner() const { return CWnd::FromHandle(window); }
    // From now on the stripes are painted with this blue.
    static inline int blue = 0;

    HWND window = nullptr;

private:
    static LRESULT CALLBACK Paint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ERASEBKGND) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window, &client);
            for (int x = 0; x < client.right; x += 3) {
                BrushHandle stripe(CreateSolidBrush(RGB(x * 37 % 256, x * 11 % 256, blue)));
                const RECT band = {x, 0, x + 3, client.bottom};
                FillRect(dc, &band, stripe);
            }
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

HMENU ThreeItems()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 6001, "&Normalize...");
    AppendMenuA(menu, MF_STRING, 6002, "&Reverse");
    AppendMenuA(menu, MF_STRING, 6003, "&Silence\tCtrl+L");
    return menu;
}

RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

class PopupMenuWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedAnimation = CVaroPopupMenu::animationType;
        // Nothing hot under the cursor.
        MoveMouse({1200, 1000});
    }
    void TearDown() override
    {
        if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
            popup->DestroyWindow();
        CVaroPopupMenu::animationType = savedAnimation;
        Pump(20);
    }
    // A popup of the backdrop whose corner (its right corner when mirrored)
    // lies at the point; its animation stays at its first step.
    CVaroPopupMenu* OpenFrozen(Backdrop& backdrop, POINT at)
    {
        auto* popup = new CVaroPopupMenu;
        if (!popup->Create(backdrop.Owner(), at.x, at.y, ThreeItems()))
            return nullptr;
        KillTimer(popup->m_hWnd, 1);
        Pump();
        return popup;
    }
    // Runs the animation's remaining steps at once.
    void FinishAnimation(CVaroPopupMenu* popup)
    {
        for (int step = 0; step < 100 && !popup->animationDone; ++step)
            popup->SendMessage(WM_TIMER, 1);
        Pump();
    }
    static POINT CornerFor(BOOL mirrored) { return {mirrored ? 500 : 300, 200}; }

    int savedAnimation = CVaroPopupMenu::NoAnimation;
};

TEST_F(PopupMenuWindowTest, AnOpeningMenuShowsItsFinalLookInTheRevealedCornerAndWhatLiesBehindElsewhere)
{
    struct Case {
        const char* name;
        BOOL mirrored;
        int kind;
        BOOL fromLeft;
        BOOL revealedAtScreenLeft;
    };
    const Case cases[] = {
        {"unfold", FALSE, CVaroPopupMenu::Unfold, TRUE, TRUE},
        {"unfold, mirrored", TRUE, CVaroPopupMenu::Unfold, TRUE, FALSE},
        {"unfold from the right", FALSE, CVaroPopupMenu::Unfold, FALSE, FALSE},
        {"unfold from the right, mirrored", TRUE, CVaroPopupMenu::Unfold, FALSE, TRUE},
        {"slide, mirrored", TRUE, CVaroPopupMenu::Slide, TRUE, FALSE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Backdrop backdrop(test.mirrored);
        const ScreenImage behind(Backdrop::area);
        CVaroPopupMenu::animationType = test.kind;
        auto* popup = new CVaroPopupMenu;
        popup->animateFromLeft = test.fromLeft;
        const POINT corner = CornerFor(test.mirrored);
        ASSERT_TRUE(popup->Create(backdrop.Owner(), corner.x, corner.y, ThreeItems()));
        KillTimer(popup->m_hWnd, 1);
        popup->animateFromLeft = test.fromLeft;
        popup->Invalidate();
        Pump();
        ASSERT_FALSE(popup->animationDone);
        const RECT window = WindowRect(popup->m_hWnd);
        const int width = popup->animationSize.cx, height = popup->animationSize.cy;
        ASSERT_LT(height, window.bottom - window.top);
        const ScreenImage opening(window);
        FinishAnimation(popup);
        const ScreenImage opened(window);

        const RECT revealed = test.revealedAtScreenLeft
                                  ? RECT{window.left, window.top, window.left + width, window.top + height}
                                  : RECT{window.right - width, window.top, window.right, window.top + height};
        EXPECT_EQ(Mismatches(opening, revealed, [&](int x, int y) { return opened.At(x, y); }), "");
        const RECT below = {window.left, revealed.bottom, window.right, window.bottom};
        EXPECT_EQ(Mismatches(opening, below, [&](int x, int y) { return behind.At(x, y); }), "");
        const RECT beside = test.revealedAtScreenLeft ? RECT{revealed.right, window.top, window.right, revealed.bottom}
                                                      : RECT{window.left, window.top, revealed.left, revealed.bottom};
        EXPECT_EQ(Mismatches(opening, beside, [&](int x, int y) { return behind.At(x, y); }), "");
        popup->DestroyWindow();
        Pump();
    }
}

TEST_F(PopupMenuWindowTest, AFadingMenuBlendsItsFinalLookOverWhatLiesBehind)
{
    for (BOOL mirrored : {FALSE, TRUE}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "left to right");
        Backdrop backdrop(mirrored);
        const ScreenImage behind(Backdrop::area);
        CVaroPopupMenu::animationType = CVaroPopupMenu::Fade;
        CVaroPopupMenu* popup = OpenFrozen(backdrop, CornerFor(mirrored));
        ASSERT_NE(popup, nullptr);
        popup->fadePercent = 40;
        popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        const RECT window = WindowRect(popup->m_hWnd);
        const ScreenImage fading(window);
        FinishAnimation(popup);
        const ScreenImage opened(window);
        EXPECT_EQ(Mismatches(fading, window,
                             [&](int x, int y) {
                                 return CVaroDrawManager::BlendColors(opened.At(x, y), behind.At(x, y), 40);
                             }),
                  "");
        popup->DestroyWindow();
        Pump();
    }
}

TEST_F(PopupMenuWindowTest, UpdatedShadowStripsShadeWhatLiesBeneathThemNow)
{
    struct Case {
        const char* name;
        BOOL mirrored;
        BOOL rightStrip;
    };
    const Case cases[] = {
        {"right strip", FALSE, TRUE},
        {"bottom strip", FALSE, FALSE},
        {"right strip, mirrored", TRUE, TRUE},
        {"bottom strip, mirrored", TRUE, FALSE},
    };
    CVaroPopupMenu::animationType = CVaroPopupMenu::NoAnimation;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Backdrop backdrop(test.mirrored);
        CVaroPopupMenu* popup = OpenFrozen(backdrop, CornerFor(test.mirrored));
        ASSERT_NE(popup, nullptr);
        const int depth = popup->shadowDepth;
        ASSERT_GT(depth, 1);
        const RECT window = WindowRect(popup->m_hWnd);
        const RECT right = {window.right - depth, window.top, window.right, window.bottom};
        const RECT bottom = {window.left, window.bottom - depth, window.right - depth, window.bottom};
        const RECT strip = test.rightStrip ? right : bottom, other = test.rightStrip ? bottom : right;
        const ScreenImage before(window);

        // The backdrop turns blue beneath the popup; only the strip asked for follows.
        Backdrop::blue = 255;
        popup->UpdateShadow(&strip);
        Pump();
        const ScreenImage updated(window);
        EXPECT_EQ(Mismatches(updated, other, [&](int x, int y) { return before.At(x, y); }), "");

        // As a popup opened over the blue backdrop shows it.
        popup->DestroyWindow();
        RedrawWindow(backdrop.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        popup = OpenFrozen(backdrop, CornerFor(test.mirrored));
        ASSERT_NE(popup, nullptr);
        const RECT again = WindowRect(popup->m_hWnd);
        ASSERT_TRUE(EqualRect(&window, &again));
        const ScreenImage fresh(window);
        EXPECT_EQ(Mismatches(updated, strip, [&](int x, int y) { return fresh.At(x, y); }), "");
        EXPECT_NE(Mismatches(before, strip, [&](int x, int y) { return fresh.At(x, y); }), "");
        popup->DestroyWindow();
        Pump();
    }
}

// The item's rectangle on the screen, left never beyond right.
RECT ItemOnScreen(CVaroToolBar& bar, int index)
{
    RECT item;
    bar.GetItemRect(index, item);
    bar.ClientToScreen(&item);
    if (item.left > item.right)
        std::swap(item.left, item.right);
    return item;
}

TEST_F(PopupMenuWindowTest, AConnectingLookOpensTheSubMenusOfAQuickMenuBesideTheirItem)
{
    enum Where { BesideItem, AtParentsEdge, AtParentsOtherSide, UpToItemBottom };
    const RECT work = CVaroPopupMenu::WorkAreaAt({0, 0});
    struct Case {
        const char* name;
        BOOL connectingLook;
        BOOL quickParent;
        BOOL extraArrow;
        BOOL mirrored;
        POINT parentAt;
        Where where;
    };
    const Case cases[] = {
        {"connected", TRUE, TRUE, TRUE, FALSE, {300, 150}, BesideItem},
        {"connected, mirrored", TRUE, TRUE, TRUE, TRUE, {700, 150}, BesideItem},
        {"no room at the right", TRUE, TRUE, TRUE, FALSE, {work.right - 150, 150}, AtParentsOtherSide},
        {"no room below", TRUE, TRUE, TRUE, FALSE, {300, work.bottom - 200}, UpToItemBottom},
        {"parent not quick", TRUE, FALSE, TRUE, FALSE, {300, 150}, AtParentsEdge},
        {"parent not quick, mirrored", TRUE, FALSE, TRUE, TRUE, {700, 150}, AtParentsEdge},
        {"item without the extra arrow", TRUE, TRUE, FALSE, FALSE, {300, 150}, AtParentsEdge},
        {"look that does not connect", FALSE, TRUE, TRUE, FALSE, {300, 150}, AtParentsEdge},
    };
    CVaroPopupMenu::animationType = CVaroPopupMenu::NoAnimation;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetDefaultVisualManager(test.connectingLook ? RUNTIME_CLASS(CVaroVisualManagerXP) : nullptr);
        ASSERT_EQ(GetVisualManager()->IsMenuConnectedToParentButton(), test.connectingLook);
        Backdrop backdrop(test.mirrored);
        HMENU buttons = CreatePopupMenu();
        for (int i = 0; i < 30; ++i)
            AppendMenuA(buttons, MF_STRING, 7000 + i, ("A rather long command name " + std::to_string(i)).c_str());
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(buttons), "&Add or Remove Buttons");
        AppendMenuA(menu, MF_STRING, 7100, "&Customize...");
        auto* parent = new CVaroPopupMenu;
        if (test.quickParent)
            parent->SuspendRecentlyUsedMenus();
        ASSERT_TRUE(parent->Create(backdrop.Owner(), test.parentAt.x, test.parentAt.y, menu));
        Pump();
        CVaroPopupMenuBar* rows = parent->GetMenuBar();
        auto* item = dynamic_cast<CVaroToolbarMenuButton*>(rows->GetButton(0));
        ASSERT_NE(item, nullptr);
        item->extraArrow = test.extraArrow;
        ASSERT_TRUE(item->OpenPopupMenu(rows));
        Pump();
        CVaroPopupMenu* sub = item->popupMenu;
        ASSERT_NE(sub, nullptr);

        const RECT itemRect = ItemOnScreen(*rows, 0), parentWindow = WindowRect(parent->m_hWnd);
        const RECT window = WindowRect(sub->m_hWnd);
        const SIZE size = sub->finalSize;
        // The popup's edge that faces its parent.
        const int nearEdge = test.mirrored ? window.left + size.cx : window.left;
        const int offset = GetVisualManager()->GetSubMenuOffset();
        switch (test.where) {
        case BesideItem:
            EXPECT_EQ(nearEdge, test.mirrored ? itemRect.left : itemRect.right);
            EXPECT_EQ(window.top, itemRect.top);
            EXPECT_EQ(sub->dropDirection, test.mirrored ? 4 : 3);
            break;
        case AtParentsEdge:
            EXPECT_EQ(nearEdge, test.mirrored ? parentWindow.left - offset : parentWindow.right + offset);
            EXPECT_EQ(window.top, itemRect.top - 2);
            break;
        case AtParentsOtherSide:
            EXPECT_EQ(window.left, parentWindow.left - size.cx);
            EXPECT_EQ(window.top, itemRect.top);
            EXPECT_EQ(sub->dropDirection, 4);
            break;
        case UpToItemBottom:
            EXPECT_EQ(window.left, itemRect.right);
            EXPECT_EQ(window.top, itemRect.bottom - size.cy - 1);
            break;
        }
        parent->DestroyWindow();
        Pump();
    }
    SetDefaultVisualManager(nullptr);
}

// A frame of the library that paints the logo band of its menus in one colour.
class LogoFrame : public CWnd, public CVaroDockSite
{
public:
    static constexpr COLORREF logoColour = RGB(20, 160, 60);
    CVaroDockManager* GetDockManager() override { return nullptr; }
    void OnDrawMenuLogo(HDC dc, CVaroPopupMenu*, const RECT& band) override
    {
        BrushHandle brush(CreateSolidBrush(logoColour));
        FillRect(dc, &band, brush);
    }
};

TEST_F(PopupMenuWindowTest, ALogoBandOnItsSideWidensTheMenuAndTheFramePaintsIt)
{
    struct Case {
        const char* name;
        int location;
        BOOL mirrored;
    };
    const Case cases[] = {
        {"left", CVaroPopupMenu::LogoLeft, FALSE},
        {"right", CVaroPopupMenu::LogoRight, FALSE},
        {"top", CVaroPopupMenu::LogoTop, FALSE},
        {"bottom", CVaroPopupMenu::LogoBottom, FALSE},
        {"left, mirrored", CVaroPopupMenu::LogoLeft, TRUE},
    };
    constexpr int logo = 20;
    CVaroPopupMenu::animationType = CVaroPopupMenu::NoAnimation;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LogoFrame frame;
        ASSERT_TRUE(frame.CreateEx(WS_EX_TOPMOST | (test.mirrored ? WS_EX_LAYOUTRTL : 0), "STATIC", "",
                                   WS_POPUP | WS_VISIBLE, 100, 100, 600, 500, nullptr, nullptr));
        const POINT corner = CornerFor(test.mirrored);
        auto open = [&](int size) {
            auto* popup = new CVaroPopupMenu;
            popup->logoSize = size;
            popup->logoLocation = test.location;
            return popup->Create(&frame, corner.x, corner.y, ThreeItems()) ? popup : nullptr;
        };
        CVaroPopupMenu* plain = open(0);
        ASSERT_NE(plain, nullptr);
        const SIZE plainSize = plain->finalSize;
        plain->DestroyWindow();
        CVaroPopupMenu* popup = open(logo);
        ASSERT_NE(popup, nullptr);
        Pump();

        const BOOL across = test.location == CVaroPopupMenu::LogoLeft || test.location == CVaroPopupMenu::LogoRight;
        EXPECT_EQ(popup->finalSize.cx, plainSize.cx + (across ? logo : 0));
        EXPECT_EQ(popup->finalSize.cy, plainSize.cy + (across ? 0 : logo));
        // On the screen: the menu less its shadow, the band along the side
        // (a mirrored menu's left at the right), the items beside the band.
        const RECT window = WindowRect(popup->m_hWnd);
        const RECT menu = {window.left, window.top, window.left + popup->finalSize.cx,
                           window.top + popup->finalSize.cy};
        const int width = logo + popup->GetBorderSize();
        int side = test.location;
        if (test.mirrored && across)
            side = side == CVaroPopupMenu::LogoLeft ? CVaroPopupMenu::LogoRight : CVaroPopupMenu::LogoLeft;
        RECT band = menu;
        switch (side) {
        case CVaroPopupMenu::LogoLeft: band.right = menu.left + width; break;
        case CVaroPopupMenu::LogoRight: band.left = menu.right - width; break;
        case CVaroPopupMenu::LogoTop: band.bottom = menu.top + width; break;
        default: band.top = menu.bottom - width; break;
        }
        const RECT items = WindowRect(popup->GetMenuBar()->m_hWnd);
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &items, &band));
        const ScreenImage shown(window);
        const RECT inner = {band.left + 1, band.top + 1, band.right - 1, band.bottom - 1};
        EXPECT_EQ(Mismatches(shown, inner, [](int, int) { return LogoFrame::logoColour; }), "");
        EXPECT_EQ(popup->HitTest({(band.left + band.right) / 2, (band.top + band.bottom) / 2}),
                  CVaroPopupMenu::HitLogo);
        popup->DestroyWindow();
        frame.DestroyWindow();
        Pump();
    }
}


// The library's popup menus that have a window on this thread.
int OpenPopupWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (dynamic_cast<CVaroPopupMenu*>(CWnd::FromHandlePermanent(window)))
                ++*reinterpret_cast<int*>(found);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class MenuBarPopupTest : public DemoFrameTest
{
protected:
    CVaroToolbarMenuButton* FileItem() { return dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(0)); }
    // File, and Recent Files opened from it with the keys.
    CVaroPopupMenu* OpenRecentFiles()
    {
        Click(ButtonCentre(frame->menuBar, 0));
        if (!CVaroPopupMenu::GetActivePopup())
            return nullptr;
        for (WORD key : {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
            PressKey(key);
        return CVaroPopupMenu::GetActivePopup();
    }
};

TEST_F(MenuBarPopupTest, AMenuDestroyedWithItsSubMenuOpenTakesTheSubMenuAlongAndLeavesTheMenuBarReady)
{
    CVaroPopupMenu* recent = OpenRecentFiles();
    ASSERT_NE(recent, nullptr);
    CVaroPopupMenu* file = FileItem()->popupMenu;
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(recent->GetParentPopupMenu(), file);
    const HWND recentWindow = recent->m_hWnd;
    ASSERT_EQ(OpenPopupWindows(), 2);

    file->DestroyWindow();
    Pump();
    EXPECT_FALSE(IsWindow(recentWindow));
    EXPECT_EQ(OpenPopupWindows(), 0);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(FileItem()->popupMenu, nullptr);
    int index = -1;
    EXPECT_EQ(frame->menuBar.GetDroppedDownMenuButton(index), nullptr);

    // The menu opens and runs its commands as before.
    recent = OpenRecentFiles();
    ASSERT_NE(recent, nullptr);
    PressKey(VK_RETURN);
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_RECENT_FIRST});
    EXPECT_EQ(OpenPopupWindows(), 0);
}

TEST_F(MenuBarPopupTest, AMenuAskedForAboveTheWorkAreaOpensBelowItsItemOrAtTheTopWhenThatLeavesNoRoom)
{
    const RECT work = CVaroPopupMenu::WorkAreaAt({0, 0});
    struct Case {
        const char* name;
        int items;
        BOOL belowItem;
    };
    const Case cases[] = {{"short menu", 3, TRUE}, {"menu taller than the room below", 70, FALSE}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HMENU menu = CreatePopupMenu();
        for (int i = 0; i < test.items; ++i)
            AppendMenuA(menu, MF_STRING, 7000 + i, ("Command " + std::to_string(i)).c_str());
        // As the item of a floating menu bar opening upwards asks for it.
        CVaroToolbarMenuButton* item = FileItem();
        const RECT itemRect = ItemOnScreen(frame->menuBar, 0);
        auto* popup = new CVaroPopupMenu;
        popup->parentButton = item;
        item->popupMenu = popup;
        ASSERT_TRUE(popup->Create(&frame->menuBar, itemRect.left, work.top - 1000, menu));
        Pump();
        const RECT window = WindowRect(popup->m_hWnd);
        if (test.belowItem) {
            EXPECT_EQ(window.top, itemRect.bottom);
            EXPECT_EQ(popup->dropDirection, 1);
            EXPECT_FALSE(popup->scrollable);
        } else {
            EXPECT_EQ(window.top, work.top);
            EXPECT_EQ(popup->finalSize.cy, work.bottom - work.top);
            EXPECT_EQ(popup->dropDirection, 0);
            EXPECT_TRUE(popup->scrollable);
        }
        popup->DestroyWindow();
        Pump();
    }
}

TEST_F(MenuBarPopupTest, TheItemBeneathTheShadowIsPaintedBeforeTheMenuShows)
{
    // Low enough on the screen for a menu to open above the menu bar.
    frame->SetWindowPos(nullptr, 40, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CVaroToolbarMenuButton* item = FileItem();
    const RECT itemRect = ItemOnScreen(frame->menuBar, 0);
    RECT inBar;
    frame->menuBar.GetItemRect(0, inBar);
    auto open = [&](POINT at) {
        auto* popup = new CVaroPopupMenu;
        popup->parentButton = item;
        item->popupMenu = popup;
        return popup->Create(&frame->menuBar, at.x, at.y, ThreeItems()) ? popup : nullptr;
    };
    CVaroPopupMenu* probe = open({itemRect.left, itemRect.bottom});
    ASSERT_NE(probe, nullptr);
    const int height = probe->finalSize.cy;
    probe->DestroyWindow();
    Pump();

    struct Case {
        const char* name;
        int dx;
        BOOL paintedAtOnce;
    };
    const Case cases[] = {{"shadow on the item", 0, TRUE}, {"shadow elsewhere", 300, FALSE}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        frame->menuBar.InvalidateRect(&inBar, FALSE);
        // The menu's bottom edge on the item's top: its bottom shadow falls on the item.
        CVaroPopupMenu* popup = open({itemRect.left + test.dx, itemRect.top - height});
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(WindowRect(popup->m_hWnd).top, itemRect.top - height);
        RECT update;
        EXPECT_EQ(!GetUpdateRect(frame->menuBar.m_hWnd, &update, FALSE), test.paintedAtOnce);
        popup->DestroyWindow();
        Pump();
    }
}

class ClosingCustomizedMenuTest : public CustomizeModeTest
{
};

TEST_F(ClosingCustomizedMenuTest, EditsInASubMenuStillOpenReachTheMenuBarWhenItsParentIsDestroyed)
{
    auto* fileItem = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(0));
    ASSERT_NE(fileItem, nullptr);
    ASSERT_TRUE(fileItem->OpenPopupMenu(&frame->menuBar));
    Pump();
    CVaroPopupMenu* file = fileItem->popupMenu;
    ASSERT_NE(file, nullptr);
    CVaroPopupMenuBar* rows = file->GetMenuBar();
    auto* recentItem = dynamic_cast<CVaroToolbarMenuButton*>(rows->GetButton(rows->CommandToIndex(static_cast<UINT>(-1))));
    ASSERT_NE(recentItem, nullptr);
    ASSERT_TRUE(recentItem->OpenPopupMenu(rows));
    Pump();
    ASSERT_NE(recentItem->popupMenu, nullptr);
    // As a drop off every bar takes it.
    ASSERT_TRUE(recentItem->popupMenu->GetMenuBar()->RemoveButton(0));

    file->DestroyWindow();
    Pump();
    EXPECT_EQ(OpenPopupWindows(), 0);
    const auto recent = std::find_if(fileItem->subItems.begin(), fileItem->subItems.end(),
                                     [](const auto& sub) { return sub->id == static_cast<UINT>(-1); });
    ASSERT_NE(recent, fileItem->subItems.end());
    auto* recentMenu = dynamic_cast<CVaroToolbarMenuButton*>(recent->get());
    ASSERT_NE(recentMenu, nullptr);
    ASSERT_EQ(recentMenu->subItems.size(), 1u);
    EXPECT_EQ(recentMenu->subItems[0]->id, static_cast<UINT>(ID_DEMO_RECENT_SECOND));
}

} // namespace
