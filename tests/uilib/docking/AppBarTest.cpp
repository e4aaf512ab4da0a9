// The desktop application bar against a shell that records its requests:
// its registry values, the edges it may take, the shell refusing a second
// auto-hide bar on one edge, dragging it with the mouse and sliding away.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "docking/AppBarWnd.h"
#include "theme/GlobalData.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

constexpr const char* appBarProfile = "SOFTWARE\\Tarnwick Tests\\AppBars\\";

// The shell's application bar bookkeeping: registered windows and the
// auto-hide bar of each edge; positions are granted as asked.
class FakeShell : public CVaroAppBarShell
{
public:
    UINT_PTR Send(DWORD message, APPBARDATA& data) override
    {
        requests.push_back(message);
        HWND& edgeBar = autoHideBars[data.uEdge & 3];
        switch (message) {
        case ABM_NEW: return registered.insert(data.hWnd).second;
        case ABM_REMOVE: return registered.erase(data.hWnd);
        case ABM_GETAUTOHIDEBAR: return reinterpret_cast<UINT_PTR>(edgeBar);
        case ABM_SETAUTOHIDEBAR:
            if (data.lParam) {
                if (edgeBar && edgeBar != data.hWnd)
                    return FALSE;
                edgeBar = data.hWnd;
                return TRUE;
            }
            if (edgeBar != data.hWnd)
                return FALSE;
            edgeBar = nullptr;
            return TRUE;
        default: return TRUE;
        }
    }

    std::set<HWND> registered;
    HWND autoHideBars[4] = {};
    std::vector<DWORD> requests;
};

// Holds or releases Ctrl in the thread's keyboard state, as the bar reads it.
void HoldControl(BOOL down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

class AppBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\AppBars");
        CVaroAppBarWnd::shell = &shell;
        screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    void TearDown() override
    {
        MouseUp();
        bars.clear();
        Pump(20);
        CVaroAppBarWnd::shell = nullptr;
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\AppBars");
    }

    CVaroAppBarWnd* MakeBar(const RECT& rect = {300, 300, 500, 420})
    {
        auto bar = std::make_unique<CVaroAppBarWnd>();
        const std::string className = uiGlobals.RegisterWindowClass("VaroAppBar");
        if (!bar->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className.c_str(), "Side", WS_POPUP | WS_VISIBLE, rect,
                           nullptr, 0))
            return nullptr;
        bar->floatRect = rect;
        bars.push_back(std::move(bar));
        Pump(20);
        return bars.back().get();
    }

    FakeShell shell;
    RECT screen = {};
    std::vector<std::unique_ptr<CVaroAppBarWnd>> bars;
};

TEST_F(AppBarTest, ItsStateGoesToTheRegistryAndComesBack)
{
    CVaroAppBarWnd* bar = MakeBar();
    bar->alwaysOnTop = TRUE;
    bar->dockedSizes[0] = 90;
    bar->dockedSizes[1] = 70;
    bar->dockedSizes[2] = 100;
    bar->dockedSizes[3] = 50;
    ASSERT_TRUE(bar->SetSide(ABE_RIGHT));
    bar->autoHideSetting = TRUE;
    bar->floatRect = {100, 110, 400, 300};
    ASSERT_TRUE(bar->SaveState(appBarProfile, 3));

    const char* key = "SOFTWARE\\Tarnwick Tests\\AppBars\\VaroAppBar-3";
    const auto dword = [key](const char* name) {
        DWORD value = 0xDEAD, size = sizeof value;
        RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
        return value;
    };
    EXPECT_EQ(dword("IsAutoHide"), 1u);
    EXPECT_EQ(dword("IsAlwaysOnTop"), 1u);
    EXPECT_EQ(dword("Side"), 2u);
    EXPECT_EQ(dword("DimsDock0"), 90u);
    EXPECT_EQ(dword("DimsDock1"), 70u);
    EXPECT_EQ(dword("DimsDock2"), 100u);
    EXPECT_EQ(dword("DimsDock3"), 50u);
    RECT saved = {};
    DWORD size = sizeof saved;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key, "RectFloat", RRF_RT_REG_BINARY, nullptr, &saved, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(saved, (RECT{100, 110, 400, 300}));

    // A bar without a window takes the values and places nothing.
    CVaroAppBarWnd restored;
    ASSERT_TRUE(restored.LoadState(appBarProfile, 3));
    EXPECT_TRUE(restored.autoHideSetting);
    EXPECT_TRUE(restored.alwaysOnTop);
    EXPECT_EQ(restored.GetSide(), ABE_RIGHT);
    EXPECT_EQ(restored.dockedSizes[2], 100);
    EXPECT_EQ(restored.floatRect, (RECT{100, 110, 400, 300}));
    EXPECT_FALSE(restored.IsRegistered());
    EXPECT_FALSE(restored.LoadState(appBarProfile, 4));
}

TEST_F(AppBarTest, ItDocksOnlyToTheEdgesItIsAllowed)
{
    CVaroAppBarWnd* bar = MakeBar();
    bar->options &= ~VARO_APPBAR_LEFT_RIGHT;
    EXPECT_FALSE(bar->SetSide(ABE_LEFT));
    EXPECT_FALSE(bar->IsRegistered());
    EXPECT_TRUE(shell.requests.empty());

    ASSERT_TRUE(bar->SetSide(ABE_TOP));
    EXPECT_TRUE(bar->IsRegistered());
    EXPECT_TRUE(shell.registered.count(bar->m_hWnd));
    const RECT strip = {0, 0, screen.right, 60};
    EXPECT_EQ(WindowRect(*bar), strip);
    EXPECT_EQ(bar->GetDockedRect(), strip);
}

TEST_F(AppBarTest, TheShellRefusesASecondAutoHideBarOnOneEdge)
{
    CVaroAppBarWnd* first = MakeBar();
    CVaroAppBarWnd* second = MakeBar({300, 500, 500, 600});
    ASSERT_TRUE(first->SetSide(ABE_TOP));
    EXPECT_TRUE(first->SetAutoHide(TRUE));
    EXPECT_TRUE(first->IsAutoHideActive());
    EXPECT_EQ(shell.autoHideBars[ABE_TOP], first->m_hWnd);

    ASSERT_TRUE(second->SetSide(ABE_TOP));
    EXPECT_FALSE(second->SetAutoHide(TRUE));
    EXPECT_FALSE(second->IsAutoHideActive());
    EXPECT_EQ(WindowRect(*second), (RECT{0, 0, screen.right, 60}));
}

TEST_F(AppBarTest, ASlideEndsOnItsTargetWithinItsTime)
{
    CVaroAppBarWnd* bar = MakeBar();
    ASSERT_TRUE(bar->SetSide(ABE_BOTTOM));
    const RECT shown = bar->GetDockedRect();
    ASSERT_TRUE(bar->SetAutoHide(TRUE));
    // Switched on, the bar stays in view until the cursor leaves it.
    EXPECT_EQ(WindowRect(*bar), shown);
    MoveMouse({screen.right / 2, screen.bottom / 2});
    // With the cursor away the check timer slides it out to a 2-pixel strip.
    DWORD start = GetTickCount();
    bar->SendMessage(WM_TIMER, 1, 0);
    EXPECT_LE(GetTickCount() - start, 200u + 50u);
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_EQ(WindowRect(*bar), (RECT{shown.left, shown.bottom - 2, shown.right, shown.bottom}));
    // The mouse over the strip slides it back to its whole rectangle.
    start = GetTickCount();
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_LE(GetTickCount() - start, 200u + 50u);
    EXPECT_EQ(WindowRect(*bar), shown);
    EXPECT_FALSE(bar->IsHidden());
}

TEST_F(AppBarTest, DraggedToAnEdgeItDocksUnlessControlIsHeldAndInTheMiddleItFloats)
{
    CVaroAppBarWnd* bar = MakeBar();
    const POINT grip = {400, 400};
    const POINT nearTop = {screen.right / 2, 3};

    HoldControl(TRUE);
    MouseDown(grip);
    MoveMouse(nearTop);
    MouseUp();
    HoldControl(FALSE);
    EXPECT_FALSE(bar->IsRegistered());
    EXPECT_EQ(bar->GetSide(), varoAppBarFloating);

    RECT window = WindowRect(*bar);
    MouseDown({(window.left + window.right) / 2, (window.top + window.bottom) / 2});
    MoveMouse(nearTop);
    MouseUp();
    EXPECT_TRUE(bar->IsRegistered());
    EXPECT_EQ(bar->GetSide(), ABE_TOP);
    EXPECT_EQ(WindowRect(*bar), (RECT{0, 0, screen.right, 60}));

    // Away from the last press, so that this one is no double click.
    MouseDown({screen.right / 3, 30});
    MoveMouse({screen.right / 2, screen.bottom / 2});
    MouseUp();
    EXPECT_FALSE(bar->IsRegistered());
    EXPECT_FALSE(shell.registered.count(bar->m_hWnd));
    EXPECT_EQ(bar->GetSide(), varoAppBarFloating);
    window = WindowRect(*bar);
    EXPECT_TRUE(PtInRect(&window, POINT{screen.right / 2, screen.bottom / 2}));
}

} // namespace
