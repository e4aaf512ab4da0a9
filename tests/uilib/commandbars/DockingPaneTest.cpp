// Docking panes in the demonstration frame, driven with the mouse: the
// caption and its buttons, closing, auto-hide with its strip and sliding,
// and panes tabbed together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "RectCompare.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideDockBar.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"
#include "theme/VisualManagerVS2005.h"

using namespace bars_testing;

namespace {

constexpr DWORD paneStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM | 0x8;

// Runs the message loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 3000)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (!condition()) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0)
            return false;
        Pump(10);
    }
    return true;
}

// A click where the last one was, late enough not to make a double click of them.
void SecondClick(POINT screen)
{
    Pump(GetDoubleClickTime() + 50);
    Click(screen);
}

// Ctrl as the thread's key state sees it (the test window need not have the keyboard).
void HoldCtrl(BOOL down)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

POINT RectCentre(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class DockingPaneTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        ASSERT_TRUE(frame->dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY));
    }

    void TearDown() override
    {
        SetDefaultVisualManager(nullptr);
        GetVisualManager();
        DemoFrameTest::TearDown();
    }

    // A pane as the program makes its panes, docked to the left edge.
    CVaroDockingControlBar& AddPane(const char* title, UINT id, DWORD controlBarStyle = 0xF, SIZE size = {200, 150})
    {
        panes.push_back(std::make_unique<CVaroDockingControlBar>());
        CVaroDockingControlBar& pane = *panes.back();
        EXPECT_TRUE(pane.CreateWithSize(title, frame, size, TRUE, id, paneStyle, VARO_CBRS_TABBED, controlBarStyle));
        pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
        EXPECT_TRUE(pane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT));
        Pump(20);
        return pane;
    }

    // A caption button's rectangle on the screen.
    static RECT ButtonOnScreen(CVaroDockingControlBar& pane, int hitCode)
    {
        RECT window;
        pane.GetWindowRect(&window);
        CVaroCaptionButton* button = pane.FindCaptionButton(hitCode);
        RECT rect = button ? button->GetRect() : RECT{};
        OffsetRect(&rect, window.left, window.top);
        return rect;
    }

    static RECT ScreenRect(CWnd& window)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    CVaroAutoHideDockBar* AutoHideDockBar(DWORD side)
    {
        return dynamic_cast<CVaroAutoHideDockBar*>(frame->dockManager.FindAutoHideDockBar(side));
    }

    std::vector<std::unique_ptr<CVaroDockingControlBar>> panes;
};

TEST_F(DockingPaneTest, CaptionButtonsFollowThePaneStyleAndTheLook)
{
    struct Case
    {
        const char* name;
        DWORD controlBarStyle;
        BOOL vs2005;
        // Hit codes of the shown buttons from the right edge inwards.
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"close and pin", 0xF, FALSE, {VARO_HTCLOSE, VARO_HTAUTOHIDE}},
        {"no close bit", 0x7, FALSE, {VARO_HTAUTOHIDE}},
        {"no auto-hide bit", 0xD, FALSE, {VARO_HTCLOSE}},
        {"window-position menu in the VS2005 look", 0xF, TRUE, {VARO_HTCLOSE, VARO_HTAUTOHIDE, VARO_HTMENU}},
    };
    UINT id = 0xE820;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetDefaultVisualManager(test.vs2005 ? RUNTIME_CLASS(CVaroVisualManagerVS2005) : nullptr);
        GetVisualManager();
        CVaroDockingControlBar& pane = AddPane("Levels", id++, test.controlBarStyle);
        pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);

        // The caption is the text height and its margins; the client area starts below it.
        const int captionHeight = uiGlobals.textHeight + 5 + GetVisualManager()->GetDockingBarCaptionExtraHeight();
        EXPECT_EQ(pane.GetCaptionHeight(), captionHeight);
        RECT window = ScreenRect(pane), client;
        pane.GetClientRect(&client);
        pane.ClientToScreen(&client);
        EXPECT_EQ(client.top, window.top + captionHeight);

        const SIZE size = CVaroCaptionButton::GetSize();
        int right = window.right - window.left - 2 - size.cx;
        std::vector<int> shown;
        for (const auto& button : pane.GetCaptionButtons())
            if (!button->hidden)
                shown.push_back(button->GetHitCode());
        EXPECT_EQ(shown, test.shown);
        for (int code : test.shown) {
            const RECT rect = pane.FindCaptionButton(code)->GetRect();
            EXPECT_EQ(rect.left, right) << code;
            EXPECT_EQ(rect.top, (captionHeight - size.cy) / 2) << code;
            right -= size.cx + 2;
        }
        pane.DestroyWindow();
    }
}

TEST_F(DockingPaneTest, CaptionStyleBitsGiveACaptionButStayOffTheWindow)
{
    CVaroDockingControlBar pane;
    ASSERT_TRUE(pane.CreateWithSize("Chain", frame, {120, 100}, FALSE, 0xE821, paneStyle | WS_CAPTION));
    EXPECT_EQ(pane.GetStyle() & WS_CAPTION, 0u);
    EXPECT_GT(pane.GetCaptionHeight(), 0);
    CVaroDockingControlBar plain;
    ASSERT_TRUE(plain.CreateWithSize("Plain", frame, {120, 100}, FALSE, 0xE822, paneStyle));
    EXPECT_EQ(plain.GetCaptionHeight(), 0);
}

TEST_F(DockingPaneTest, HitTestFindsButtonsCaptionAndClient)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const RECT window = ScreenRect(pane);
    RECT client;
    pane.GetClientRect(&client);
    pane.ClientToScreen(&client);
    const POINT captionPoint = {window.left + 10, window.top + 1 + pane.GetCaptionHeight() / 2};
    struct Case
    {
        POINT point;
        BOOL detectCaption;
        int hit;
    };
    const Case cases[] = {
        {RectCentre(ButtonOnScreen(pane, VARO_HTCLOSE)), FALSE, VARO_HTCLOSE},
        {RectCentre(ButtonOnScreen(pane, VARO_HTAUTOHIDE)), FALSE, VARO_HTAUTOHIDE},
        {captionPoint, TRUE, HTCAPTION},
        {captionPoint, FALSE, HTCLIENT},
        {RectCentre(client), TRUE, HTCLIENT},
        {{window.right + 5, window.top}, TRUE, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(pane.HitTest(test.point, test.detectCaption), test.hit) << test.point.x << "," << test.point.y;
}

TEST_F(DockingPaneTest, ClickingCloseHidesThePaneAndGivesItsPlaceToTheView)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const RECT paneRect = ScreenRect(pane);
    RECT view = frame->dockManager.GetDockSiteBounds();
    EXPECT_GE(view.left, paneRect.right - paneRect.left);

    // Pressed on the button and released elsewhere: only the button is repainted.
    const RECT close = ButtonOnScreen(pane, VARO_HTCLOSE);
    MouseDown(RectCentre(close));
    EXPECT_TRUE(pane.FindCaptionButton(VARO_HTCLOSE)->pushed);
    MoveMouse({paneRect.left + 20, paneRect.bottom - 20});
    MouseUp();
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_FALSE(pane.FindCaptionButton(VARO_HTCLOSE)->pushed);

    SecondClick(RectCentre(close));
    EXPECT_FALSE(pane.IsWindowVisible());
    view = frame->dockManager.GetDockSiteBounds();
    EXPECT_EQ(view.left, 0);
}

LRESULT CALLBACK RefuseClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VaroPressCloseButtonMessage())
        return 1;
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, "previous"));
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

TEST_F(DockingPaneTest, AFrameThatHandlesTheCloseButtonKeepsThePane)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    SetPropA(frame->m_hWnd, "previous",
             reinterpret_cast<HANDLE>(SetWindowLongPtrA(frame->m_hWnd, GWLP_WNDPROC,
                                                        reinterpret_cast<LONG_PTR>(RefuseClose))));
    Click(RectCentre(ButtonOnScreen(pane, VARO_HTCLOSE)));
    SetWindowLongPtrA(frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(frame->m_hWnd, "previous")));
    RemovePropA(frame->m_hWnd, "previous");
    EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(DockingPaneTest, CaptionTooltipsNameTheButtons)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    ASSERT_NE(pane.GetCaptionToolTip(), nullptr);
    auto tipText = [&](UINT tool, BOOL ctrl) {
        HoldCtrl(ctrl);
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = pane.GetCaptionToolTip()->m_hWnd;
        info.hdr.idFrom = tool;
        info.hdr.code = TTN_NEEDTEXTA;
        pane.SendMessage(WM_NOTIFY, tool, reinterpret_cast<LPARAM>(&info));
        HoldCtrl(FALSE);
        return std::string(info.lpszText ? info.lpszText : "");
    };
    EXPECT_EQ(tipText(1, FALSE), "Close");
    EXPECT_EQ(tipText(2, FALSE), "Auto Hide");
    EXPECT_EQ(tipText(2, TRUE), "Auto Hide All");
    EXPECT_EQ(tipText(3, FALSE), "Window Position");
    pane.canAutoHideAll = FALSE;
    EXPECT_EQ(tipText(2, TRUE), "Auto Hide");
}

TEST_F(DockingPaneTest, PinHidesThePaneOnAStripThatSlidesItOutAndBack)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const RECT docked = ScreenRect(pane);
    Click(RectCentre(ButtonOnScreen(pane, VARO_HTAUTOHIDE)));
    ASSERT_TRUE(pane.IsAutoHideMode());
    ASSERT_TRUE(PumpUntil([&] { return !pane.IsWindowVisible(); }));

    // The pane's button sits on a strip along the left edge; the view takes the pane's place.
    CVaroAutoHideToolBar* strip = pane.GetAutoHideToolBar();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetParentDockBar(), AutoHideDockBar(VARO_CBRS_ALIGN_LEFT));
    const RECT stripRect = ScreenRect(*strip);
    EXPECT_LT(frame->dockManager.GetDockSiteBounds().left, docked.right - docked.left);

    // Resting on the button slides the pane out over the view, at its full width.
    RECT button = pane.GetAutoHideButton()->GetRect();
    strip->ClientToScreen(&button);
    MoveMouse(RectCentre(button));
    MoveMouse({RectCentre(button).x, RectCentre(button).y + 1});
    EXPECT_TRUE(strip->IsHoverPending());
    ASSERT_TRUE(PumpUntil([&] { return pane.IsWindowVisible() && !pane.IsSliding(); }));
    const RECT out = ScreenRect(pane);
    EXPECT_EQ(out.left, stripRect.right);
    EXPECT_EQ(out.right - out.left, docked.right - docked.left);

    // Moving away lets it slide back after the check period.
    MoveMouse({out.right + 60, out.top + 60});
    frame->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !pane.IsWindowVisible(); }));

    // Out again, the pin puts it back in its place.
    MoveMouse(RectCentre(button));
    MoveMouse({RectCentre(button).x, RectCentre(button).y + 1});
    ASSERT_TRUE(PumpUntil([&] { return pane.IsWindowVisible() && !pane.IsSliding(); }));
    Click(RectCentre(ButtonOnScreen(pane, VARO_HTAUTOHIDE)));
    EXPECT_FALSE(pane.IsAutoHideMode());
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(pane.GetAutoHideToolBar(), nullptr);
    EXPECT_GE(frame->dockManager.GetDockSiteBounds().left, docked.right - docked.left);
    const RECT back = ScreenRect(pane);
    EXPECT_EQ(back.right - back.left, docked.right - docked.left);
}

TEST_F(DockingPaneTest, SlideStepsAreATwelfthOfThePaneOrAllOfItInARemoteSession)
{
    struct Case
    {
        int width;
        BOOL remote;
        int step;
    };
    const Case cases[] = {{300, FALSE, 25}, {100, FALSE, 8}, {11, FALSE, 1}, {300, TRUE, 300}};
    UINT id = 0xE820;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        CVaroDockingControlBar& pane = AddPane("Levels", id++, 0xF, {test.width, 150});
        pane.SetWindowPos(nullptr, 0, 0, test.width, 150, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_NE(pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
        EXPECT_FALSE(pane.IsWindowVisible());
        uiGlobals.isRemoteSession = test.remote;
        pane.Slide(TRUE, TRUE);
        uiGlobals.isRemoteSession = FALSE;
        EXPECT_EQ(pane.GetSlideStepSize(), test.step);
        ASSERT_TRUE(PumpUntil([&] { return !pane.IsSliding(); }));
        pane.DestroyWindow();
    }
}

TEST_F(DockingPaneTest, AutoHideButtonLengthCountsTextOnlyOnTheActiveStrip)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    CVaroAutoHideToolBar* strip = pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_TOP, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    CVaroAutoHideButton* button = pane.GetAutoHideButton();
    ASSERT_NE(button, nullptr);
    HDC dc = GetWindowDC(strip->m_hWnd);
    HGDIOBJ old = SelectObject(dc, uiGlobals.fontRegular.Get());
    SIZE extent = {};
    GetTextExtentPoint32A(dc, "Levels", 6, &extent);
    SelectObject(dc, old);
    ReleaseDC(strip->m_hWnd, dc);

    struct Case
    {
        BOOL active;
        HICON icon;
        int length;
    };
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    const int ix = uiGlobals.smallIconWidth;
    const Case cases[] = {
        {TRUE, nullptr, extent.cx + 28},
        {FALSE, nullptr, 26},
        // With an icon the text comes after the icon and the spacing.
        {TRUE, icon, 4 + extent.cx + 2 + ix + 10 + ix},
        {FALSE, icon, 4 + ix + 3},
    };
    for (const Case& test : cases) {
        pane.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(test.icon));
        strip->active = test.active;
        EXPECT_EQ(button->GetSize().cx, test.length) << test.active << " " << (test.icon != nullptr);
    }
}

TEST_F(DockingPaneTest, AutoHideButtonHasNoBorderOnTheFrameEdgeSide)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    ASSERT_NE(pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    CVaroAutoHideButton* button = pane.GetAutoHideButton();
    const SIZE size = button->GetSize();
    testing_support::DibSurface surface(size.cx, size.cy);
    surface.Fill(RGB(255, 0, 255));
    button->OnDraw(surface.Dc());
    const COLORREF border = uiGlobals.colorBarShadow;
    const int middle = size.cy / 2;
    EXPECT_NE(surface.Pixel(0, middle), border);
    EXPECT_EQ(surface.Pixel(size.cx - 1, middle), border);
    EXPECT_EQ(surface.Pixel(size.cx / 2, 0), border);
    EXPECT_EQ(surface.Pixel(size.cx / 2, size.cy - 1), border);
}

TEST_F(DockingPaneTest, HoverOverAPaneAlreadyOutStartsNoTimer)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    CVaroAutoHideToolBar* strip = pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    pane.Slide(TRUE, FALSE);
    pane.ShowWindow(SW_SHOWNOACTIVATE);
    RECT button = pane.GetAutoHideButton()->GetRect();
    strip->ClientToScreen(&button);
    MoveMouse(RectCentre(button));
    MoveMouse({RectCentre(button).x, RectCentre(button).y + 1});
    EXPECT_FALSE(strip->IsHoverPending());
}

TEST_F(DockingPaneTest, PanesTabbedTogetherSwitchByTheirTabs)
{
    CVaroDockingControlBar& levels = AddPane("Levels", 0xE820);
    CVaroDockingControlBar& labels = AddPane("Labels", 0xE821);
    CVaroDockingControlBar* tabbedPane = nullptr;
    ASSERT_EQ(labels.AttachToTabbedBar(&levels, 0, TRUE, &tabbedPane), &labels);
    auto* tabbed = dynamic_cast<CVaroTabbedControlBar*>(tabbedPane);
    ASSERT_NE(tabbed, nullptr);
    Pump(20);
    CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
    ASSERT_EQ(tabbed->GetTabCount(), 2);
    EXPECT_EQ(tabbed->GetTabbedBarIds(), (std::vector<UINT>{0xE820, 0xE821}));
    EXPECT_TRUE(levels.IsTabbed());
    EXPECT_EQ(levels.GetCaptionHeight(), 0);
    EXPECT_EQ(labels.GetParentTabbedBar(), tabbed);

    // A click on the first tab shows that pane and the caption follows it.
    RECT first;
    tabs->GetTabRect(0, first);
    tabs->ClientToScreen(&first);
    Click(RectCentre(first));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_TRUE(levels.IsWindowVisible());
    EXPECT_FALSE(labels.IsWindowVisible());
    char title[64] = {};
    tabbed->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Levels");

    // Close hides only the active tab while two are visible, then the whole pane.
    Click(RectCentre(ButtonOnScreen(*tabbed, VARO_HTCLOSE)));
    EXPECT_FALSE(tabs->IsTabVisible(0));
    EXPECT_TRUE(tabbed->IsWindowVisible());
    SecondClick(RectCentre(ButtonOnScreen(*tabbed, VARO_HTCLOSE)));
    EXPECT_FALSE(tabbed->IsWindowVisible());
}

TEST_F(DockingPaneTest, AttachingATabbedPaneMovesAllItsTabsAndRemovesIt)
{
    CVaroDockingControlBar& a = AddPane("A", 0xE820);
    CVaroDockingControlBar& b = AddPane("B", 0xE821);
    CVaroDockingControlBar& c = AddPane("C", 0xE822);
    CVaroDockingControlBar& d = AddPane("D", 0xE823);
    CVaroDockingControlBar *first = nullptr, *second = nullptr;
    b.AttachToTabbedBar(&a, 0, TRUE, &first);
    d.AttachToTabbedBar(&c, 0, TRUE, &second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* target = static_cast<CVaroBaseTabbedBar*>(first);
    target->GetTabWindow()->ShowTab(1, FALSE, TRUE, FALSE);
    static_cast<CVaroBaseTabbedBar*>(second)->GetTabWindow()->EnableTabDetach(1, FALSE);
    const HWND emptied = second->m_hWnd;

    // The merge succeeds, and the emptied pane goes once the caller is done with it.
    EXPECT_TRUE(target->AddTab(second));
    EXPECT_EQ(target->GetTabbedBarIds(), (std::vector<UINT>{0xE820, 0xE821, 0xE822, 0xE823}));
    EXPECT_FALSE(target->GetTabWindow()->IsTabVisible(1));
    EXPECT_FALSE(target->GetTabWindow()->IsTabDetachable(3));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(emptied); }));
}

TEST_F(DockingPaneTest, RemovingTheLastTabRemovesTheTabbedPane)
{
    CVaroDockingControlBar& a = AddPane("A", 0xE820);
    CVaroDockingControlBar& b = AddPane("B", 0xE821);
    CVaroDockingControlBar* tabbedPane = nullptr;
    b.AttachToTabbedBar(&a, 0, TRUE, &tabbedPane);
    auto* tabbed = static_cast<CVaroBaseTabbedBar*>(tabbedPane);
    const HWND window = tabbed->m_hWnd;
    EXPECT_TRUE(tabbed->RemoveControlBar(&a));
    EXPECT_FALSE(tabbed->RemoveControlBar(&a));
    EXPECT_FALSE(tabbed->RemoveControlBar(&b));
    EXPECT_FALSE(IsWindow(window));
    const auto& bars = frame->dockManager.GetBars();
    EXPECT_EQ(std::count(bars.begin(), bars.end(), tabbedPane), 0);
}

TEST_F(DockingPaneTest, FloatingTheOnlyTabIsRefused)
{
    CVaroDockingControlBar& a = AddPane("A", 0xE820);
    CVaroDockingControlBar& b = AddPane("B", 0xE821);
    CVaroDockingControlBar* tabbedPane = nullptr;
    b.AttachToTabbedBar(&a, 0, TRUE, &tabbedPane);
    auto* tabbed = static_cast<CVaroBaseTabbedBar*>(tabbedPane);
    tabbed->GetTabWindow()->RemoveTab(1, TRUE);
    EXPECT_FALSE(tabbed->FloatTab(&a, 0, 0));
    EXPECT_EQ(tabbed->GetTabCount(), 1);
}

TEST_F(DockingPaneTest, ATabbedPaneAutoHidesAsAGroupOfStripsAndComesBackTabbed)
{
    CVaroDockingControlBar& a = AddPane("A", 0xE820);
    CVaroDockingControlBar& b = AddPane("B", 0xE821);
    CVaroDockingControlBar& c = AddPane("C", 0xE822);
    CVaroDockingControlBar* tabbedPane = nullptr;
    b.AttachToTabbedBar(&a, 0, TRUE, &tabbedPane);
    c.AttachToTabbedBar(&a, 0, FALSE, nullptr);
    auto* tabbed = static_cast<CVaroBaseTabbedBar*>(tabbedPane);
    ASSERT_EQ(tabbed->GetTabCount(), 3);
    ASSERT_EQ(tabbed->GetTabWindow()->GetActiveTab(), 1);

    tabbed->SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    for (CVaroDockingControlBar* pane : {&a, &b, &c})
        ASSERT_TRUE(pane->IsAutoHideMode());
    CVaroAutoHideToolBar *first = a.GetAutoHideToolBar(), *middle = b.GetAutoHideToolBar(),
                         *last = c.GetAutoHideToolBar();
    EXPECT_TRUE(first->firstInGroup && !first->lastInGroup);
    EXPECT_TRUE(!middle->firstInGroup && !middle->lastInGroup);
    EXPECT_TRUE(!last->firstInGroup && last->lastInGroup);
    EXPECT_TRUE(middle->IsActive());
    EXPECT_FALSE(first->IsActive());
    // Only the active strip shows its text: the others' buttons are shorter.
    EXPECT_LT(a.GetAutoHideButton()->GetSize().cy, b.GetAutoHideButton()->GetSize().cy);

    // Restoring one pane of the group restores it all as one tabbed pane.
    a.SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_LEFT);
    Pump(20);
    for (CVaroDockingControlBar* pane : {&a, &b, &c})
        EXPECT_FALSE(pane->IsAutoHideMode());
    ASSERT_NE(b.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(b.GetParentTabbedBar(), a.GetParentTabbedBar());
    EXPECT_EQ(c.GetParentTabbedBar(), a.GetParentTabbedBar());
}

TEST_F(DockingPaneTest, DestroyingAnAutoHiddenPaneTakesItsStripAway)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    CVaroAutoHideToolBar* strip = pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    const HWND stripWindow = strip->m_hWnd;
    pane.DestroyWindow();
    EXPECT_FALSE(IsWindow(stripWindow));
    // A hover over where the strip was finds nothing to slide.
    Pump(20);
}

} // namespace

namespace {

TEST_F(DockingPaneTest, AFloatingPaneLeavesTheCaptionToItsFrameAndDocksBack)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const RECT docked = ScreenRect(pane);
    ASSERT_TRUE(pane.FloatBar({300, 200, 500, 400}, 0, TRUE));
    ASSERT_NE(pane.GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_EQ(pane.GetCaptionHeight(), 0);
    pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    for (const auto& button : pane.GetCaptionButtons())
        EXPECT_TRUE(button->hidden) << button->GetHitCode();
    EXPECT_EQ(pane.GetDefaultSlider(), nullptr);

    ASSERT_TRUE(pane.DockToRecentPosition());
    Pump(20);
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    EXPECT_NE(pane.GetDefaultSlider(), nullptr);
    EXPECT_EQ(pane.GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    const RECT back = ScreenRect(pane);
    EXPECT_EQ(back.right - back.left, docked.right - docked.left);
}

TEST_F(DockingPaneTest, TheDemoPanesAreTabbedAndAutoHideAndFloatTogether)
{
    ASSERT_TRUE(frame->AddPanes());
    CVaroBaseTabbedBar* tabbed = frame->levelsPane.GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    EXPECT_EQ(frame->labelsPane.GetParentTabbedBar(), tabbed);

    const RECT docked = ScreenRect(*tabbed);
    // The pin of the tabbed pane hides both tabs on one group of strips.
    Click(RectCentre(ButtonOnScreen(*tabbed, VARO_HTAUTOHIDE)));
    ASSERT_TRUE(frame->levelsPane.IsAutoHideMode());
    ASSERT_TRUE(frame->labelsPane.IsAutoHideMode());
    EXPECT_TRUE(frame->labelsPane.GetAutoHideToolBar()->IsActive());
    ASSERT_TRUE(PumpUntil([&] { return !frame->labelsPane.IsWindowVisible(); }));

    // Back from the strips as one tabbed pane of the size it had, which then floats and docks again.
    frame->labelsPane.SetAutoHideMode(FALSE, VARO_CBRS_ALIGN_LEFT);
    Pump(20);
    tabbed = frame->levelsPane.GetParentTabbedBar();
    ASSERT_NE(tabbed, nullptr);
    ASSERT_EQ(frame->labelsPane.GetParentTabbedBar(), tabbed);
    const RECT back = ScreenRect(*tabbed);
    EXPECT_EQ(back.right - back.left, docked.right - docked.left);
    ASSERT_TRUE(tabbed->FloatBar({300, 200, 500, 400}, 0, TRUE));
    EXPECT_NE(tabbed->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(tabbed->GetTabCount(), 2);
    ASSERT_TRUE(tabbed->DockToRecentPosition());
    EXPECT_EQ(tabbed->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(frame->levelsPane.GetParentTabbedBar(), tabbed);
}

} // namespace

namespace {

TEST_F(DockingPaneTest, DraggingTheCaptionPastTheDragDistanceFloatsThePane)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const RECT window = ScreenRect(pane);
    const POINT caption = {window.left + 10, window.top + 1 + pane.GetCaptionHeight() / 2};
    MouseDown(caption);
    EXPECT_TRUE(pane.IsCaptionDragging());
    MoveMouse({caption.x + GetSystemMetrics(SM_CXDRAG), caption.y + GetSystemMetrics(SM_CYDRAG)});
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    for (int step = 1; step <= 4; ++step)
        MoveMouse({caption.x + 10 * step, caption.y + 8 * step});
    MouseUp();
    EXPECT_FALSE(pane.IsCaptionDragging());
    EXPECT_NE(pane.GetParentMiniFrame(), nullptr);
}

TEST_F(DockingPaneTest, DoubleClickOnTheCaptionFloatsThePaneButNotOnAButton)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    const POINT pin = RectCentre(ButtonOnScreen(pane, VARO_HTAUTOHIDE));
    const RECT window = ScreenRect(pane);
    POINT onPin = pin;
    pane.ScreenToClient(&onPin);
    pane.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(onPin.x, onPin.y));
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    POINT onCaption = {window.left + 10, window.top + 4};
    pane.ScreenToClient(&onCaption);
    pane.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(onCaption.x, onCaption.y));
    EXPECT_NE(pane.GetParentMiniFrame(), nullptr);
}

// Floated for the first time by a double click on its caption, a pane floats
// where it was made: its creation rectangle, taken from the frame's client
// area to the screen.
TEST_F(DockingPaneTest, APaneFloatsFirstAtTheRectangleItWasMadeWith)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820, 0xF, {240, 160});
    RECT made = {0, 0, 240, 160};
    MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&made), 2);
    const RECT window = ScreenRect(pane);
    testing_support::DoubleClick({window.left + 10, window.top + 4});
    CVaroMiniFrameWnd* floating = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (floating = pane.GetParentMiniFrame()) != nullptr; }));
    const RECT placed = ScreenRect(*floating);
    EXPECT_EQ(placed, made);
}

TEST_F(DockingPaneTest, CtrlWithThePinHidesTheWholeGroup)
{
    CVaroDockingControlBar& levels = AddPane("Levels", 0xE820);
    CVaroDockingControlBar& labels = AddPane("Labels", 0xE821);
    ASSERT_TRUE(labels.DockNextTo(&levels, VARO_CBRS_ALIGN_BOTTOM));
    Pump(20);
    ASSERT_EQ(labels.GetDefaultSlider(), levels.GetDefaultSlider());
    HoldCtrl(TRUE);
    Click(RectCentre(ButtonOnScreen(levels, VARO_HTAUTOHIDE)));
    HoldCtrl(FALSE);
    EXPECT_TRUE(levels.IsAutoHideMode());
    EXPECT_TRUE(labels.IsAutoHideMode());
    EXPECT_FALSE(levels.IsWindowVisible());
    EXPECT_FALSE(labels.IsWindowVisible());

    // Ctrl with the pin of one of them brings every pane of that side back.
    levels.GetAutoHideButton()->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return levels.IsWindowVisible() && !levels.IsSliding(); }));
    HoldCtrl(TRUE);
    SecondClick(RectCentre(ButtonOnScreen(levels, VARO_HTAUTOHIDE)));
    HoldCtrl(FALSE);
    EXPECT_FALSE(levels.IsAutoHideMode());
    EXPECT_FALSE(labels.IsAutoHideMode());
    EXPECT_TRUE(labels.IsWindowVisible());
}

TEST_F(DockingPaneTest, APaneWithTheFocusInsideStaysOut)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    CVaroAutoHideToolBar* strip = pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    pane.GetAutoHideButton()->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return !pane.IsSliding(); }));
    pane.SetFocus();
    MoveMouse({ScreenRect(pane).right + 80, ScreenRect(pane).top + 80});
    // Two check periods go by with the pane still out.
    Pump(2 * CVaroDockingControlBar::autoHideCheckPeriod);
    EXPECT_TRUE(pane.IsWindowVisible());
    frame->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return !pane.IsWindowVisible(); }));
}

TEST_F(DockingPaneTest, ArchiveRecordKeepsTheRecentPlacesAndRefusesAShortRecord)
{
    CVaroDockingControlBar& saved = AddPane("Levels", 0xE820);
    saved.recentDockInfo.recentFloatingRect = {100, 120, 400, 380};
    saved.recentFloating = TRUE;
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        saved.Serialize(archive);
        archive.Close();
    }
    // The base record, two rectangles and the floating flag.
    EXPECT_EQ(file.GetLength(), 8u + 16u + 16u + 4u);
    const RECT docked = saved.GetRectInParent();

    file.SeekToBegin();
    CVaroDockingControlBar loaded;
    {
        CArchive archive(&file, CArchive::load);
        loaded.Serialize(archive);
    }
    EXPECT_TRUE(EqualRect(&loaded.recentDockInfo.recentFloatingRect, &saved.recentDockInfo.recentFloatingRect));
    EXPECT_TRUE(EqualRect(&loaded.recentDockInfo.recentDockedRect, &docked));
    EXPECT_TRUE(loaded.recentFloating);

    file.SetLength(8 + 16 + 8);
    file.SeekToBegin();
    CVaroDockingControlBar truncated;
    CArchive archive(&file, CArchive::load);
    EXPECT_THROW(truncated.Serialize(archive), CArchiveException*);
}

} // namespace

namespace {

TEST_F(DockingPaneTest, EscDuringAnOutlineCaptionDragLeavesThePaneDocked)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    ASSERT_TRUE(pane.DragsOutline());
    const RECT window = ScreenRect(pane);
    const POINT caption = {window.left + 10, window.top + 1 + pane.GetCaptionHeight() / 2};
    MouseDown(caption);
    ASSERT_TRUE(pane.IsCaptionDragging());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(pane.IsCaptionDragging());
    MoveMouse({caption.x + 40, caption.y + 30});
    MouseUp();
    EXPECT_EQ(pane.GetParentMiniFrame(), nullptr);
    EXPECT_NE(pane.GetDefaultSlider(), nullptr);
}

TEST_F(DockingPaneTest, AHiddenPaneComesBackToItsGroup)
{
    CVaroDockingControlBar& levels = AddPane("Levels", 0xE820);
    CVaroDockingControlBar& labels = AddPane("Labels", 0xE821);
    ASSERT_TRUE(labels.DockNextTo(&levels, VARO_CBRS_ALIGN_BOTTOM));
    Pump(20);
    const RECT shared = ScreenRect(levels);
    labels.ShowBar(FALSE, FALSE, FALSE);
    Pump(20);
    // The other pane takes the whole group.
    EXPECT_GT(ScreenRect(levels).bottom, shared.bottom);
    labels.ShowBar(TRUE, FALSE, FALSE);
    Pump(20);
    EXPECT_EQ(labels.GetDefaultSlider(), levels.GetDefaultSlider());
    EXPECT_TRUE(labels.IsWindowVisible());
    // Below its neighbour again, the two sharing the group's height.
    EXPECT_GE(ScreenRect(labels).top, ScreenRect(levels).bottom);
    EXPECT_LT(ScreenRect(levels).bottom, ScreenRect(labels).bottom);
}

} // namespace

namespace {

TEST_F(DockingPaneTest, AChangeOfLookRestylesEveryTabbedPane)
{
    CVaroDockingControlBar& a = AddPane("A", 0xE820);
    CVaroDockingControlBar& b = AddPane("B", 0xE821);
    CVaroDockingControlBar& c = AddPane("C", 0xE822);
    CVaroDockingControlBar& d = AddPane("D", 0xE823);
    CVaroDockingControlBar *first = nullptr, *second = nullptr;
    b.AttachToTabbedBar(&a, 0, TRUE, &first);
    d.AttachToTabbedBar(&c, 0, TRUE, &second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* tabs = static_cast<CVaroBaseTabbedBar*>(first)->GetTabWindow();
    tabs->EnableAutoColor(TRUE);

    const DWORD oldStyle = dockingTabStyle;
    dockingTabStyle = CVaroTabWnd::STYLE_3D_VS2005;
    SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManagerVS2005));
    for (CVaroDockingControlBar* tabbed : {first, second}) {
        auto* restyled = static_cast<CVaroBaseTabbedBar*>(tabbed)->GetTabWindow();
        EXPECT_EQ(restyled->styleValue, CVaroTabWnd::STYLE_3D_VS2005);
        EXPECT_EQ(restyled->GetTabBorderSize(), GetVisualManager()->GetDockingTabsBordersSize());
    }
    EXPECT_FALSE(tabs->IsAutoColor());
    dockingTabStyle = oldStyle;
}

} // namespace

namespace {

TEST_F(DockingPaneTest, ResizingTheFrameSlidesAnOutPaneBackToItsStrip)
{
    CVaroDockingControlBar& pane = AddPane("Levels", 0xE820);
    ASSERT_NE(pane.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    pane.GetAutoHideButton()->ShowAttachedWindow(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return pane.IsWindowVisible() && !pane.IsSliding(); }));
    const RECT frameRect = ScreenRect(*frame);
    frame->SetWindowPos(nullptr, 0, 0, frameRect.right - frameRect.left - 40, frameRect.bottom - frameRect.top - 30,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(20);
    EXPECT_FALSE(pane.IsWindowVisible());
    EXPECT_TRUE(pane.IsAutoHideMode());
}

} // namespace

namespace {

TEST_F(DockingPaneTest, ADropDecidesNothingOverItselfOrWithCtrlAndTabsOnACaption)
{
    CVaroDockingControlBar& levels = AddPane("Levels", 0xE820);
    CVaroDockingControlBar& labels = AddPane("Labels", 0xE821);
    auto captionOf = [&](CVaroDockingControlBar& pane) {
        const RECT window = ScreenRect(pane);
        return POINT{window.left + 10, window.top + 1 + pane.GetCaptionHeight() / 2};
    };
    struct Case
    {
        const char* name;
        CVaroDockingControlBar* over;
        BOOL ctrl;
        BOOL decided;
    };
    const Case cases[] = {
        {"over itself", &labels, FALSE, FALSE},
        {"with Ctrl held", &levels, TRUE, FALSE},
        {"on the other's caption", &levels, FALSE, TRUE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MoveMouse(captionOf(*test.over));
        HoldCtrl(test.ctrl);
        BOOL decided = !test.decided;
        CVaroBaseControlBar* answer = labels.GetDockTargetAtCursor(decided);
        HoldCtrl(FALSE);
        EXPECT_EQ(decided, test.decided);
        EXPECT_EQ(answer != nullptr, test.decided);
    }
    EXPECT_EQ(labels.GetParentTabbedBar(), levels.GetParentTabbedBar());
    EXPECT_NE(labels.GetParentTabbedBar(), nullptr);
}

} // namespace

namespace {

TEST_F(DockingPaneTest, TopStripsStartPastTheLeftStripsAtTheCorner)
{
    CVaroDockingControlBar& levels = AddPane("Levels", 0xE820);
    CVaroDockingControlBar& labels = AddPane("Labels", 0xE821);
    ASSERT_NE(levels.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    CVaroAutoHideToolBar* top = labels.SetAutoHideMode(TRUE, VARO_CBRS_ALIGN_TOP, nullptr, FALSE);
    ASSERT_NE(top, nullptr);
    frame->RecalcLayout();
    Pump(20);
    CVaroAutoHideDockBar* left = AutoHideDockBar(VARO_CBRS_ALIGN_LEFT);
    CVaroAutoHideDockBar* topBar = AutoHideDockBar(VARO_CBRS_ALIGN_TOP);
    const RECT leftRect = ScreenRect(*left);
    EXPECT_EQ(topBar->GetFirstOffset(), leftRect.right - leftRect.left);
    EXPECT_EQ(top->GetRectInParent().left, topBar->GetFirstOffset() + uiGlobals.autoHideBarMargin);
}

} // namespace
