// The library's frames of a server object in-place active in a container:
// the container's frame wrapped once in a library container frame that docks
// the server's bars and gives the window back unharmed, and the in-place
// frame the library's top-level frame only while it is active.
#include <gtest/gtest.h>

#include "WindowInput.h"
#include "classlib/ole/OleCntrFrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "frames/FrameWnd.h"
#include "frames/OleCntrFrameWnd.h"
#include "frames/OleIPFrameWnd.h"

namespace {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::Pump;

// A container's frame window: not one of the class library's.
class ContainerWindow
{
public:
    ContainerWindow()
        : window(CreateWindowExA(0, "STATIC", "Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE | SS_NOTIFY, 40, 40, 500,
                                 380, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr))
    {
    }
    ~ContainerWindow() { DestroyWindow(window); }
    const HWND window;
};

POINT CentreOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

template <class Frame>
class OleFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new Frame; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "Server", WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(600, 80, 840, 300)));
    }
    void TearDown() override
    {
        if (frame && IsWindow(frameWindow))
            frame->DestroyWindow();
        CVaroFrameImpl::topLevelFrame = nullptr;
        Pump(20);
    }
    void Click(HWND window)
    {
        MouseDown(CentreOf(window));
        MouseUp();
        Pump();
    }

    Frame* frame = nullptr;
    HWND frameWindow = nullptr;
};

using FrameTypes = ::testing::Types<CVaroOleIPFrameWnd, CVaroOleDocIPFrameWnd>;
TYPED_TEST_SUITE(OleFrameTest, FrameTypes);

TYPED_TEST(OleFrameTest, TheContainersFrameIsWrappedOnceAndGivenBackUnharmed)
{
    ContainerWindow container;
    this->frameWindow = this->frame->m_hWnd;
    ASSERT_TRUE(this->frame->BeginInPlace(container.window, nullptr));
    auto* wrapper = dynamic_cast<CVaroOleCntrFrameWnd*>(this->frame->m_pMainFrame);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, container.window);
    EXPECT_EQ(CWnd::FromHandlePermanent(container.window), wrapper);
    EXPECT_EQ(wrapper->m_pInPlaceFrame, this->frame);

    // A second request finds the library's wrapper already there.
    EXPECT_TRUE(this->frame->OnCreateControlBars(wrapper, nullptr));
    EXPECT_EQ(this->frame->m_pMainFrame, wrapper);

    // The server's toolbar docks in the container's frame.
    CVaroToolBar bar;
    ASSERT_TRUE(wrapper->dockManager.EnableDocking(VARO_CBRS_ALIGN_ANY));
    ASSERT_TRUE(bar.Create(wrapper, 0x50402808, 0xE800));
    const UINT ids[] = {100, 101};
    bar.SetButtons(ids, 2);
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_TRUE(wrapper->DockControlBar(&bar, VARO_DOCKBAR_TOP));
    EXPECT_NE(dynamic_cast<CVaroDockBar*>(CWnd::FromHandlePermanent(GetParent(bar.m_hWnd))), nullptr);
    EXPECT_EQ(GetAncestor(bar.m_hWnd, GA_ROOT), container.window);

    this->frame->DestroyWindow();
    Pump();
    EXPECT_TRUE(IsWindow(container.window));
    EXPECT_EQ(CWnd::FromHandlePermanent(container.window), nullptr);
    char text[32] = {};
    GetWindowTextA(container.window, text, sizeof text);
    EXPECT_STREQ(text, "Container");
}

TYPED_TEST(OleFrameTest, ABarAddedIsFoundShownHiddenAndForgottenOnceRemoved)
{
    auto* frame = this->frame;
    this->frameWindow = frame->m_hWnd;
    CVaroToolBar bar;
    constexpr UINT barId = 0xE840;
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_BOTTOM | VARO_CBRS_HIDE_INPLACE, barId));
    const UINT ids[] = {100, 101};
    bar.SetButtons(ids, 2);
    const auto roomLeft = [&] { return frame->GetDockManager()->GetDockSiteBounds().bottom; };
    frame->RecalcLayout();
    const int fullRoom = roomLeft();

    EXPECT_EQ(frame->GetControlBar(barId), nullptr);
    ASSERT_TRUE(frame->AddControlBar(&bar));
    EXPECT_FALSE(frame->AddControlBar(&bar)) << "a bar is listed once";
    frame->RecalcLayout();
    Pump();
    EXPECT_EQ(frame->GetControlBar(barId), &bar);
    EXPECT_EQ(frame->ControlBarFromPoint(CentreOf(bar.m_hWnd), 0, TRUE), &bar);
    const int withBar = roomLeft();
    EXPECT_LT(withBar, fullRoom);

    frame->ShowControlBar(&bar, FALSE, FALSE, FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(roomLeft(), fullRoom) << "laid out at once";
    EXPECT_EQ(frame->ControlBarFromPoint(CentreOf(bar.m_hWnd), 0, TRUE), nullptr);
    frame->ShowControlBar(&bar, TRUE, FALSE, FALSE);
    EXPECT_EQ(roomLeft(), withBar);

    // Hidden in place twice, it still comes back.
    frame->ShowControlBars(FALSE);
    frame->ShowControlBars(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(roomLeft(), fullRoom);
    frame->ShowControlBars(TRUE);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(roomLeft(), withBar);

    frame->RemoveControlBarFromDockManager(&bar, FALSE);
    EXPECT_EQ(frame->GetControlBar(barId), nullptr);
    EXPECT_TRUE(IsWindow(bar.m_hWnd)) << "removed without being destroyed";
    frame->RecalcLayout();
    EXPECT_EQ(roomLeft(), fullRoom);
}

TYPED_TEST(OleFrameTest, ABarDocksAtTheSideAskedAndThePointsNearItAreKnown)
{
    auto* frame = this->frame;
    this->frameWindow = frame->m_hWnd;
    ASSERT_TRUE(frame->EnableDocking(VARO_CBRS_ALIGN_ANY));
    CVaroToolBar bar;
    ASSERT_TRUE(bar.Create(frame, 0x50402808, 0xE800));
    const UINT ids[] = {100, 101};
    bar.SetButtons(ids, 2);
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_TRUE(frame->DockControlBar(&bar, VARO_DOCKBAR_TOP));
    frame->RecalcLayout();
    Pump();
    EXPECT_EQ(frame->GetControlBar(0xE800), &bar);

    RECT client = {};
    frame->GetClientRect(&client);
    RECT barRect = {};
    bar.GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    EXPECT_EQ(barRect.top, client.top);
    EXPECT_EQ(frame->GetDockManager()->GetDockSiteBounds().top, barRect.bottom);

    DWORD side = 0;
    BOOL outer = FALSE;
    POINT nearTop = {(client.left + client.right) / 2, barRect.bottom + 2};
    frame->ClientToScreen(&nearTop);
    EXPECT_TRUE(frame->IsPointNearDockBar(nearTop, side, outer));
    EXPECT_EQ(side, static_cast<DWORD>(VARO_CBRS_ALIGN_TOP));
    POINT middle = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    frame->ClientToScreen(&middle);
    EXPECT_FALSE(frame->IsPointNearDockBar(middle, side, outer));
}

TYPED_TEST(OleFrameTest, ActivationMakesItTheTopLevelFrameUntilItIsDeactivated)
{
    auto* other = new CVaroFrameWnd; // the application's own frame, deletes itself
    ASSERT_TRUE(other->Create(nullptr, "Application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 500, 400)));
    CVaroFrameImpl::topLevelFrame = other;
    this->frameWindow = this->frame->m_hWnd;

    this->Click(this->frame->m_hWnd);
    EXPECT_EQ(GetActiveWindow(), this->frame->m_hWnd);
    EXPECT_EQ(CVaroFrameImpl::topLevelFrame, this->frame);
    this->Click(other->m_hWnd);
    EXPECT_EQ(CVaroFrameImpl::topLevelFrame, other);

    // Destroyed while active, it gives the place back as well.
    this->Click(this->frame->m_hWnd);
    ASSERT_EQ(CVaroFrameImpl::topLevelFrame, this->frame);
    this->frame->DestroyWindow();
    Pump();
    EXPECT_EQ(CVaroFrameImpl::topLevelFrame, other);
    other->DestroyWindow();
}

// An in-place frame that counts how often it is asked to lay itself out.
class CountingInPlaceFrame : public CVaroOleIPFrameWnd
{
public:
    void RecalcLayout(BOOL notify = TRUE) override
    {
        ++layouts;
        CVaroOleIPFrameWnd::RecalcLayout(notify);
    }
    int layouts = 0;
};

TEST(OleContainerFrameTest, TheInPlaceFrameFollowsEveryChangeOfTheContainersFrame)
{
    ContainerWindow container;
    auto* frame = new CountingInPlaceFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Server", WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(600, 80, 840, 300)));
    ASSERT_TRUE(frame->BeginInPlace(container.window, nullptr));
    auto* wrapper = dynamic_cast<CVaroOleCntrFrameWnd*>(frame->m_pMainFrame);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_TRUE(wrapper->EnableDocking(VARO_CBRS_ALIGN_ANY));
    CVaroToolBar bar;
    ASSERT_TRUE(bar.Create(wrapper, 0x50402808 | VARO_CBRS_HIDE_INPLACE, 0xE800));
    const UINT ids[] = {100, 101};
    bar.SetButtons(ids, 2);
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);

    const auto asksLayout = [&](auto&& change) {
        const int before = frame->layouts;
        change();
        return frame->layouts > before;
    };
    EXPECT_TRUE(asksLayout([&] { wrapper->DockControlBar(&bar, VARO_DOCKBAR_TOP); }));
    EXPECT_EQ(wrapper->GetControlBar(0xE800), &bar);
    EXPECT_TRUE(asksLayout([&] { wrapper->ShowControlBars(FALSE); }));
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_TRUE(asksLayout([&] { wrapper->ShowControlBars(TRUE); }));
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(asksLayout([&] { wrapper->RecalcLayout(); }));

    // Dragging an edge without moving it changes nothing; moving it does.
    RECT rect = {};
    GetWindowRect(container.window, &rect);
    EXPECT_FALSE(asksLayout([&] { SendMessageA(container.window, WM_SIZING, WMSZ_RIGHT, (LPARAM)&rect); }));
    rect.right += 30;
    EXPECT_TRUE(asksLayout([&] { SendMessageA(container.window, WM_SIZING, WMSZ_RIGHT, (LPARAM)&rect); }));
    EXPECT_TRUE(asksLayout([&] { SetWindowPos(container.window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER); }));

    EXPECT_TRUE(asksLayout([&] { wrapper->RemoveControlBarFromDockManager(&bar, FALSE); }));
    frame->DestroyWindow();
    Pump();
}

} // namespace
