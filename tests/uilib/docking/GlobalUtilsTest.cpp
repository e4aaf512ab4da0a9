// The docking helpers: the side of a pane a point is near (its caption and
// tab strip counting as its edges), keeping a rectangle on the monitor the
// user drags it to, moving windows to a new parent, turning rectangles and
// the icon a caption shows for a window.
#include <gtest/gtest.h>

#include <memory>

#include "BarsTestSupport.h"
#include "DockingTestSupport.h"
#include "docking/GlobalUtils.h"
#include "docking/Slider.h"

using namespace docking_testing;

namespace {

class GlobalUtilsTest : public LayoutTest
{
};

// A pane 200 x 150 at (100, 100) of the screen with a caption 20 high and a
// tab strip 24 high along its bottom.
class CaptionedPane : public CVaroDockingControlBar
{
public:
    int GetCaptionHeight() const override { return 20; }
    void GetTabAreas(RECT& top, RECT& bottom) const override
    {
        SetRectEmpty(&top);
        RECT window;
        GetWindowRect(&window);
        bottom = {window.left, window.bottom - 24, window.right, window.bottom};
    }
};

TEST_F(GlobalUtilsTest, APanesCaptionAndBottomTabsWidenItsInnerTopAndBottomBands)
{
    // The frame's client area starts at its top-left corner (40, 40).
    CaptionedPane pane;
    ASSERT_TRUE(pane.CVaroControlBar::Create(nullptr, WS_CHILD | WS_VISIBLE, {60, 60, 260, 210}, frame, 7,
                                             VARO_CBRS_CAN_FLOAT));
    ASSERT_EQ(WindowRect(pane), (RECT{100, 100, 300, 250}));
    struct Case
    {
        POINT point;
        BOOL outer;
        BOOL found;
        DWORD side;
    };
    const int s = 15;
    const Case cases[] = {
        // Inside the caption, beyond the sensitivity from the top edge: the top.
        {{200, 100 + 20 + s - 1}, FALSE, TRUE, VARO_CBRS_ALIGN_TOP},
        {{200, 100 + 20 + s + 1}, FALSE, FALSE, 0},
        // Over the bottom tab strip: the bottom.
        {{200, 250 - 24 - s}, FALSE, TRUE, VARO_CBRS_ALIGN_BOTTOM},
        {{200, 250 - 24 - s - 2}, FALSE, FALSE, 0},
        // The outer bands do not reach into the pane.
        {{200, 100 + 5}, TRUE, FALSE, 0},
        {{200, 100 - 10}, TRUE, TRUE, VARO_CBRS_ALIGN_TOP},
        {{200, 100 - 20}, TRUE, FALSE, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.point.x << "," << test.point.y << " outer " << test.outer);
        DWORD side = 0;
        EXPECT_EQ(CVaroGlobalUtils::FindDockSide(test.point, pane, s, test.outer, VARO_CBRS_ALIGN_ANY, side),
                  test.found);
        if (test.found) {
            EXPECT_EQ(side, test.side);
        }
    }
    pane.DestroyWindow();
}

TEST(GlobalUtils, WhileAFrameMovesTheRectangleStaysOnTheMonitorUnderTheCursor)
{
    // Two monitors side by side: 0..640 and 640..1280.
    const auto saved = CVaroGlobalUtils::workAreaAt;
    CVaroGlobalUtils::workAreaAt = [](POINT point) -> RECT {
        return point.x < 640 ? RECT{0, 0, 640, 480} : RECT{640, 0, 1280, 480};
    };
    const POINT savedCursor = CVaroGlobalUtils::CursorPos();
    SetCursorPos(900, 200);
    // Wholly off the bottom of the left monitor: brought back to the monitor
    // nearest its corner, or to the one under the cursor while it moves.
    const RECT offScreen = {100, 600, 300, 700};
    RECT nearest = offScreen;
    CVaroGlobalUtils::AdjustRectToWorkArea(nearest);
    CVaroGlobalUtils::useCursorMonitor = TRUE;
    RECT underCursor = {1300, 100, 1400, 200};
    CVaroGlobalUtils::AdjustRectToWorkArea(underCursor);
    CVaroGlobalUtils::useCursorMonitor = FALSE;
    CVaroGlobalUtils::workAreaAt = saved;
    SetCursorPos(savedCursor.x, savedCursor.y);
    EXPECT_EQ(nearest, (RECT{100, 480, 300, 580}));
    EXPECT_EQ(underCursor, (RECT{1280, 100, 1380, 200}));
}

// A frame read back from a saved layout keeps its place as long as its
// caption can be taken there: across two monitors or beyond an edge.
TEST(GlobalUtils, ARectangleKeptForItsCaptionKeepsACaptionStripOnTheWorkArea)
{
    // Two monitors side by side: 0..1280 and 1280..2560.
    const auto saved = CVaroGlobalUtils::workAreaAt;
    CVaroGlobalUtils::workAreaAt = [](POINT point) -> RECT {
        return point.x < 1280 ? RECT{0, 0, 1280, 800} : RECT{1280, 0, 2560, 800};
    };
    const int caption = 20;
    const struct
    {
        RECT rect;
        RECT kept;
    } cases[] = {
        {{1200, 100, 1400, 300}, {1200, 100, 1400, 300}},
        {{1180, 700, 1380, 1000}, {1180, 700, 1380, 1000}},
        {{0, 0, 200, 200}, {0, 0, 200, 200}},
        // The caption below the bottom edge, above the top edge, left of
        // every monitor, on a monitor that is gone.
        {{100, 790, 300, 990}, {100, 780, 300, 980}},
        {{100, -50, 300, 150}, {100, 0, 300, 200}},
        {{-300, 100, -100, 300}, {-180, 100, 20, 300}},
        {{3000, 100, 3200, 300}, {2540, 100, 2740, 300}},
    };
    for (const auto& test : cases) {
        RECT rect = test.rect;
        CVaroGlobalUtils::KeepCaptionOnWorkArea(rect, caption);
        EXPECT_EQ(rect, test.kept) << test.rect.left << "," << test.rect.top;
    }
    CVaroGlobalUtils::workAreaAt = saved;
}

TEST(GlobalUtils, RotatingARectangleTurnsItsEdges)
{
    const RECT start = {1, 2, 3, 4};
    const struct
    {
        int angle;
        RECT turned;
    } cases[] = {{90, {4, 1, 2, 3}}, {180, {1, 4, 3, 2}}, {270, {2, 3, 4, 1}}, {-90, {2, 3, 4, 1}}, {45, start}};
    for (const auto& test : cases) {
        RECT rect = start;
        CVaroGlobalUtils::RotateRect(rect, test.angle);
        EXPECT_EQ(rect, test.turned) << test.angle;
    }
}

TEST_F(GlobalUtilsTest, ReparentedWindowsWaitOutOfViewWhileSlidersOnlyChangeParent)
{
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, {300, 40, 600, 300}, frame, 10));
    CVaroDockingControlBar* shown = MakePane(11, {10, 10, 110, 90});
    CVaroDockingControlBar* hidden = MakePane(12, {10, 100, 110, 190});
    hidden->ShowWindow(SW_HIDE);
    auto* slider = static_cast<CVaroSlider*>(RUNTIME_CLASS(CVaroSlider)->CreateObject());
    slider->Init(TRUE, frame);
    ASSERT_TRUE(slider->CreateEx(0, WS_VISIBLE | VARO_SLIDER_VERTICAL, {120, 10, 124, 190}, frame,
                                 static_cast<UINT>(-1)));

    CVaroGlobalUtils::ReparentWindows({shown, hidden, slider}, &holder, TRUE);

    EXPECT_EQ(::GetParent(shown->m_hWnd), holder.m_hWnd);
    EXPECT_EQ(RectInParent(*shown), (RECT{-100, -80, 0, 0}));
    EXPECT_TRUE(shown->IsWindowVisible());
    // Only the visible windows were asked to move.
    EXPECT_EQ(::GetParent(hidden->m_hWnd), frame->m_hWnd);
    EXPECT_EQ(::GetParent(slider->m_hWnd), holder.m_hWnd);
    EXPECT_EQ(RectInParent(*slider), (RECT{120, 10, 124, 190}));
    slider->DestroyWindow();
    shown->SetParent(frame);
    holder.DestroyWindow();
}

TEST(GlobalUtils, AWindowsCaptionIconFallsBackFromItsSmallIconToItsBigOneAndItsClasss)
{
    const HICON classIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32516)); // IDI_INFORMATION
    const HICON smallIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32515)); // IDI_WARNING
    const HICON bigIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32513));   // IDI_ERROR
    WNDCLASSEXA type = {sizeof type};
    type.lpfnWndProc = DefWindowProcA;
    type.hInstance = GetModuleHandleA(nullptr);
    type.hIcon = bigIcon;
    type.hIconSm = classIcon;
    type.lpszClassName = "GlobalUtilsIconTest";
    RegisterClassExA(&type);
    const HWND window = CreateWindowA("GlobalUtilsIconTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      type.hInstance, nullptr);
    ASSERT_TRUE(window);

    EXPECT_EQ(CVaroGlobalUtils::GetWndIcon(window), classIcon);
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    const HICON shrunk = CVaroGlobalUtils::GetWndIcon(window);
    ICONINFO info = {};
    ASSERT_TRUE(shrunk && GetIconInfo(shrunk, &info));
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 16);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    // The same big icon gives the same small copy.
    EXPECT_EQ(CVaroGlobalUtils::GetWndIcon(window), shrunk);
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    EXPECT_EQ(CVaroGlobalUtils::GetWndIcon(window), smallIcon);
    EXPECT_EQ(CVaroGlobalUtils::GetWndIcon(nullptr), nullptr);
    DestroyWindow(window);
    UnregisterClassA("GlobalUtilsIconTest", type.hInstance);
}

} // namespace
