// The dialog bar and the docking wrapper: a pane made from a dialog
// template whose background presses stay with the dialog, and a pane that
// keeps another window filling it and saves its name beside its state.
#include <gtest/gtest.h>

#include <memory>

#include "BarsTestSupport.h"
#include "DockingTestResource.h"
#include "DockingTestSupport.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "docking/DialogBar.h"
#include "docking/DockingCBWrapper.h"
#include "frames/FrameImpl.h"
#include "classlib/core/RegistryKey.h"
#include "theme/GlobalData.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

class DialogBarTest : public LayoutTest
{
protected:
    void TearDown() override
    {
        LayoutTest::TearDown();
        bar.reset();
    }
    std::unique_ptr<CVaroDialogBar> bar = std::make_unique<CVaroDialogBar>();
};

TEST_F(DialogBarTest, ItIsMadeFromItsTemplateAndPressesOnTheDialogStayWithIt)
{
    ASSERT_TRUE(bar->Create("Output level", frame, TRUE, IDD_TEST_DIALOG_BAR, WS_CHILD | WS_VISIBLE, 0xE810));
    EXPECT_EQ(bar->GetDlgCtrlID(), 0xE810);
    EXPECT_NE(bar->GetDlgItem(IDC_TEST_RESET), nullptr);
    EXPECT_EQ(::GetParent(bar->m_hWnd), frame->m_hWnd);
    EXPECT_EQ(bar->GetOwner(), frame);
    // The pane remembers the dialog's own size.
    const RECT window = WindowRect(*bar);
    EXPECT_EQ(Width(bar->rememberedRect), Width(window));
    EXPECT_GT(Width(window), 100);

    // The background is the button face.
    RECT client;
    bar->GetClientRect(&client);
    testing_support::DibSurface surface(Width(client), Height(client));
    surface.Fill(RGB(1, 2, 3));
    bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0);
    EXPECT_EQ(surface.Pixel(2, Height(client) - 2), GetSysColor(COLOR_BTNFACE));

    // A press on the dialog's background neither captures the mouse nor moves the pane.
    bar->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(20);
    const RECT before = WindowRect(*bar);
    POINT background = {client.right - 4, client.bottom - 2};
    bar->ClientToScreen(&background);
    MouseDown(background);
    MoveMouse({background.x + 40, background.y + 30});
    EXPECT_NE(::GetCapture(), bar->m_hWnd);
    MouseUp();
    EXPECT_EQ(WindowRect(*bar), before);
}

// Repainted without an erase (a layout that redraws the frame so, a window
// over it gone), the dialog's background is drawn again, not left as it was.
TEST_F(DialogBarTest, ARepaintWithoutEraseDrawsTheBackgroundAgain)
{
    ASSERT_TRUE(bar->Create("Output level", frame, TRUE, IDD_TEST_DIALOG_BAR, WS_CHILD | WS_VISIBLE, 0xE810));
    bar->UpdateWindow();
    RECT client;
    bar->GetClientRect(&client);
    const POINT background = {2, client.bottom - 2};
    HDC dc = ::GetDC(bar->m_hWnd);
    const RECT stale = {0, client.bottom - 6, 6, client.bottom};
    const HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(dc, &stale, red);
    ::DeleteObject(red);
    ASSERT_EQ(::GetPixel(dc, background.x, background.y), RGB(255, 0, 0));
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    EXPECT_EQ(::GetPixel(dc, background.x, background.y), GetSysColor(COLOR_BTNFACE));
    ::ReleaseDC(bar->m_hWnd, dc);
}

// A pane's own class that paints its own background, as an application's
// pane does.
class TintedDialogBar : public CVaroDialogBar
{
public:
    static constexpr COLORREF tint = RGB(40, 85, 130);
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        RECT client;
        GetClientRect(&client);
        ::SetBkColor(pDC->GetSafeHdc(), tint);
        ::ExtTextOutA(pDC->GetSafeHdc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TintedDialogBar, CVaroDialogBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The derived class's handler wins over the library's, for an erase and for
// a repaint without one alike.
TEST_F(DialogBarTest, ADerivedPanesOwnBackgroundIsShown)
{
    auto tinted = std::make_unique<TintedDialogBar>();
    ASSERT_TRUE(tinted->Create("Tinted", frame, TRUE, IDD_TEST_DIALOG_BAR, WS_CHILD | WS_VISIBLE, 0xE812));
    RECT client;
    tinted->GetClientRect(&client);
    const POINT background = {2, client.bottom - 2};
    tinted->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = ::GetDC(tinted->m_hWnd);
    EXPECT_EQ(::GetPixel(dc, background.x, background.y), TintedDialogBar::tint) << "after an erase";
    const RECT stale = {0, client.bottom - 6, 6, client.bottom};
    ::FillRect(dc, &stale, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    tinted->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    EXPECT_EQ(::GetPixel(dc, background.x, background.y), TintedDialogBar::tint) << "after a repaint alone";
    ::ReleaseDC(tinted->m_hWnd, dc);
    tinted->DestroyWindow();
}

TEST_F(DialogBarTest, ItsCommandsGoToTheInPlaceFrameWhileOneIsActive)
{
    auto* inPlace = new CVaroFrameWnd;
    ASSERT_TRUE(inPlace->Create(nullptr, "In place", WS_POPUP, {0, 0, 200, 100}, nullptr, nullptr));
    CVaroFrameImpl::topLevelFrame = inPlace;
    const BOOL created = bar->Create("Output level", frame, TRUE, IDD_TEST_DIALOG_BAR, WS_CHILD | WS_VISIBLE, 0xE810);
    CVaroFrameImpl::topLevelFrame = nullptr;
    ASSERT_TRUE(created);
    EXPECT_EQ(bar->GetOwner(), inPlace);
    EXPECT_EQ(::GetParent(bar->m_hWnd), frame->m_hWnd);
    bar->DestroyWindow();
    inPlace->DestroyWindow();
}

TEST_F(DialogBarTest, ABarThatMayNotResizeKeepsItsMinimumAcrossItsSide)
{
    ASSERT_TRUE(bar->Create("Level", frame, FALSE, MAKEINTRESOURCEA(IDD_TEST_DIALOG_BAR), WS_CHILD | WS_VISIBLE,
                            0xE811, VARO_CBRS_TABBED, VARO_CBRS_CAN_FLOAT));
    bar->minSize = {80, 50};
    bar->SetAlignment(VARO_CBRS_ALIGN_TOP);
    bar->SetWindowPos(nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Height(WindowRect(*bar)), 50);
    bar->SetAlignment(VARO_CBRS_ALIGN_LEFT);
    bar->SetWindowPos(nullptr, 0, 0, 30, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Width(WindowRect(*bar)), 80);
}

class DockingWrapperTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Wrapper");
        LayoutTest::SetUp();
        ASSERT_TRUE(wrapper->Create("Markers", frame, wrapper->defaultRect, TRUE, 0xE820, WS_CHILD | WS_VISIBLE));
    }
    void TearDown() override
    {
        LayoutTest::TearDown();
        wrapper.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Wrapper");
    }
    std::unique_ptr<CVaroDockingCBWrapper> wrapper = std::make_unique<CVaroDockingCBWrapper>();
};

TEST_F(DockingWrapperTest, TheWrappedWindowFillsThePaneAndAPlainWindowDocksEverywhere)
{
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "STATIC", "list", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, frame, 1));
    EXPECT_TRUE(wrapper->SetWrappedWnd(&plain));
    EXPECT_EQ(wrapper->GetWrappedWnd(), &plain);
    EXPECT_EQ(::GetParent(plain.m_hWnd), wrapper->m_hWnd);
    EXPECT_EQ(wrapper->GetEnabledAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_ANY));

    wrapper->SetWindowPos(nullptr, 0, 0, 220, 170, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    wrapper->GetClientRect(&client);
    EXPECT_EQ(RectInParent(plain), client);
    plain.DestroyWindow();

    // A wrapped pane passes its sides, visibility and loaded state on.
    CVaroDockingControlBar* pane = MakePane(0xE821, {0, 0, 50, 50});
    pane->EnableDocking(VARO_CBRS_ALIGN_LEFT);
    pane->recordedVisible = TRUE;
    pane->SetStateLoaded(TRUE);
    pane->recentDockInfo.recentDockedRect = {1, 2, 30, 40};
    wrapper->SetWrappedWnd(pane);
    EXPECT_EQ(wrapper->GetEnabledAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    EXPECT_TRUE(wrapper->GetRecordedVisibleState());
    EXPECT_TRUE(wrapper->WasStateLoaded());
    EXPECT_EQ(wrapper->recentDockInfo.recentDockedRect, (RECT{1, 2, 30, 40}));
}

TEST_F(DockingWrapperTest, ItsNameIsSavedUnderItsControlIdAndAnEmptyNameKeepsTheText)
{
    const char* profile = "SOFTWARE\\Tarnwick Tests\\Wrapper\\";
    ASSERT_TRUE(wrapper->SaveState(profile, -1, static_cast<UINT>(-1)));
    char name[64] = {};
    DWORD size = sizeof name;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Wrapper\\VaroDockingCBWrapper-59424",
                           "BarName", RRF_RT_REG_SZ, nullptr, name, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "Markers");

    wrapper->SetWindowText("Renamed");
    ASSERT_TRUE(wrapper->LoadState(profile, -1, static_cast<UINT>(-1)));
    char text[64] = {};
    ::GetWindowTextA(wrapper->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Markers");

    RegistryKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Wrapper\\VaroDockingCBWrapper-59424",
                         KEY_WRITE),
              ERROR_SUCCESS);
    RegSetValueExA(key.Get(), "BarName", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    wrapper->SetWindowText("Kept");
    wrapper->LoadState(profile, -1, static_cast<UINT>(-1));
    ::GetWindowTextA(wrapper->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Kept");

    // Without a saved key nothing is read.
    EXPECT_FALSE(wrapper->LoadState(profile, 7, static_cast<UINT>(-1)));
}

} // namespace
