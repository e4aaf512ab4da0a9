// The library's dialog: its own background with labels and check boxes
// drawn over it, its caption kept active beside floating windows, and a
// popup menu opened from inside it that takes the keys and closes on clicks
// elsewhere, driven by real keyboard and mouse input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VaroDialogTestResource.h"
#include "WindowInput.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "frames/VaroDialog.h"

namespace {

using testing_support::DibSurface;
using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::PressChord;
using testing_support::Pump;

constexpr POINT dialogCorner = {100, 100};
constexpr POINT menuCorner = {520, 120};
constexpr UINT firstItem = 3101;

class TestDialog : public CVaroDialog
{
public:
    TestDialog() : CVaroDialog(IDD_VARO_TEST, nullptr) {}

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (code == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        if (code == CN_COMMAND && !handlerInfo) {
            commands.push_back(id);
            return TRUE;
        }
        return CVaroDialog::OnCmdMsg(id, code, extra, handlerInfo);
    }

    std::vector<UINT> commands;
};

RECT ScreenRect(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(HWND window)
{
    const RECT rect = ScreenRect(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class VaroDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(IDD_VARO_TEST, nullptr));
        dialog.SetWindowPos(&CWnd::wndTopMost, dialogCorner.x, dialogCorner.y, 0, 0, SWP_NOSIZE);
        dialog.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dialog.m_hWnd);
        Pump(30);
    }
    void TearDown() override
    {
        MouseUp();
        if (CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup(); menu && menu->m_hWnd)
            menu->DestroyWindow();
        dialog.DestroyWindow();
        Pump(20);
    }

    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }

    // A popup menu of three items (or the count given) opened from the
    // dialog, its commands sent to the dialog.
    CVaroPopupMenu* OpenMenu(UINT count = 3)
    {
        HMENU items = ::CreatePopupMenu();
        for (UINT item = 0; item < count; ++item)
            ::AppendMenuA(items, MF_STRING, firstItem + item, ("Item " + std::to_string(item + 1)).c_str());
        auto* menu = new CVaroPopupMenu;
        EXPECT_TRUE(menu->Create(&dialog, menuCorner.x, menuCorner.y, items, FALSE, TRUE));
        Pump(30);
        return menu;
    }
    bool MenuOpen() const
    {
        const CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
        return menu && ::IsWindow(menu->m_hWnd);
    }

    // The dialog and its controls as they are on the screen.
    void Draw(DibSurface& surface)
    {
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump(30);
        POINT origin = {0, 0};
        dialog.ClientToScreen(&origin);
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), screen, origin.x, origin.y, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    }
    // A point of the control's client area, in dialog client coordinates,
    // right of any text it draws and inside any border.
    POINT InsideControl(int id) const
    {
        RECT rect = ScreenRect(Item(id));
        ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return {rect.right - 5, (rect.top + rect.bottom) / 2};
    }

    TestDialog dialog;
};

TEST_F(VaroDialogTest, ItsOwnBackgroundShowsThroughLabelsAndCheckBoxesButNotEdits)
{
    const COLORREF blue = RGB(52, 110, 167);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    RECT client;
    dialog.GetClientRect(&client);
    DibSurface surface(client.right, client.bottom);
    const POINT empty = {client.right - 4, 4};
    const POINT label = InsideControl(IDC_VARO_LABEL);
    const POINT check = InsideControl(IDC_VARO_CHECK);
    const POINT edit = InsideControl(IDC_VARO_EDIT);

    Draw(surface);
    EXPECT_EQ(surface.Pixel(empty.x, empty.y), face);
    EXPECT_EQ(surface.Pixel(label.x, label.y), face);

    dialog.SetBackgroundColor(blue);
    Draw(surface);
    EXPECT_EQ(surface.Pixel(empty.x, empty.y), blue);
    EXPECT_EQ(surface.Pixel(label.x, label.y), blue);
    EXPECT_EQ(surface.Pixel(check.x, check.y), blue);
    EXPECT_EQ(surface.Pixel(edit.x, edit.y), ::GetSysColor(COLOR_WINDOW));

    dialog.SetBackgroundColor(static_cast<COLORREF>(-1));
    Draw(surface);
    EXPECT_EQ(surface.Pixel(empty.x, empty.y), face);
    EXPECT_EQ(surface.Pixel(label.x, label.y), face);
}

TEST_F(VaroDialogTest, OnlyStaticTextsAndButtonsAreMadeTransparent)
{
    DibSurface surface(4, 4);
    const auto answer = [&](int id) {
        return reinterpret_cast<HBRUSH>(
            dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.Dc()),
                               reinterpret_cast<LPARAM>(Item(id))));
    };
    const HBRUSH nullBrush = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    EXPECT_NE(answer(IDC_VARO_LABEL), nullBrush) << "no own background: the default answer";
    dialog.SetBackgroundColor(RGB(255, 255, 255), FALSE);
    EXPECT_EQ(answer(IDC_VARO_LABEL), nullBrush);
    EXPECT_EQ(::GetBkMode(surface.Dc()), TRANSPARENT);
    EXPECT_EQ(answer(IDC_VARO_CHECK), nullBrush);
    // An edit (read-only ones ask as statics do) keeps its own background.
    EXPECT_NE(answer(IDC_VARO_EDIT), nullBrush);
}

TEST_F(VaroDialogTest, KeysGoToTheOpenMenuNotToTheFocusedControl)
{
    ::SetFocus(Item(IDC_VARO_EDIT));
    CVaroPopupMenu* menu = OpenMenu();
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), menu);

    PressChord({'X'});
    PressChord({VK_DOWN});
    PressChord({VK_DOWN});
    Pump();
    EXPECT_EQ(::GetWindowTextLengthA(Item(IDC_VARO_EDIT)), 0) << "the edit saw no key";
    PressChord({VK_RETURN});
    Pump(60);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(dialog.commands, std::vector<UINT>({firstItem + 1}));

    // With the menu gone the keys reach the control again.
    PressChord({'X'});
    Pump();
    EXPECT_EQ(::GetWindowTextLengthA(Item(IDC_VARO_EDIT)), 1);
}

TEST_F(VaroDialogTest, AltClosesTheOpenMenu)
{
    OpenMenu();
    ASSERT_TRUE(MenuOpen());
    PressChord({VK_MENU});
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(VaroDialogTest, AnAcceleratorWhileTheMenuIsOpenOnlyClosesIt)
{
    OpenMenu();
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VARO_PRESS, 1), 0);
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(dialog.commands.empty());

    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VARO_PRESS, 1), 0);
    EXPECT_EQ(dialog.commands, std::vector<UINT>({IDC_VARO_PRESS}));
}

TEST_F(VaroDialogTest, AClickOnADialogButtonClosesTheMenuAndPressesTheButton)
{
    OpenMenu();
    MouseDown(Centre(Item(IDC_VARO_PRESS)));
    MouseUp();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(dialog.commands, std::vector<UINT>({IDC_VARO_PRESS}));
}

TEST_F(VaroDialogTest, AClickOnTheMenusShadowClosesItAndFocusesTheDialog)
{
    ::SetFocus(Item(IDC_VARO_EDIT));
    CVaroPopupMenu* menu = OpenMenu();
    const RECT rect = ScreenRect(menu->m_hWnd);
    const POINT shadow = {rect.right - 2, (rect.top + rect.bottom) / 2};
    ASSERT_EQ(menu->HitTest(shadow), CVaroPopupMenu::HitRightShadow);
    MouseDown(shadow);
    MouseUp();
    EXPECT_FALSE(MenuOpen());
    // The dialog hands its focus on to one of its controls.
    EXPECT_TRUE(::IsChild(dialog.m_hWnd, ::GetFocus()));
    EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(VaroDialogTest, AClickOnTheToolbarButtonThatOpenedTheMenuOnlyClosesIt)
{
    CVaroToolBar bar;
    ASSERT_TRUE(bar.Create(&dialog, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 0xE810));
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuA(items, MF_STRING, firstItem, "Item");
    std::unique_ptr<CVaroToolbarButton> owned = std::make_unique<CVaroToolbarMenuButton>(0, items, -1, "Menu");
    auto* button = static_cast<CVaroToolbarMenuButton*>(owned.get());
    ASSERT_EQ(bar.InsertButton(owned), 0);
    const SIZE size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
    bar.AdjustLayout();
    Pump(30);
    RECT rect;
    bar.GetItemRect(0, rect);
    POINT onButton = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    bar.ClientToScreen(&onButton);

    MouseDown(onButton);
    MouseUp();
    Pump(100);
    ASSERT_TRUE(MenuOpen());
    ASSERT_EQ(CVaroPopupMenu::GetActivePopup(), button->popupMenu);
    MouseDown(onButton);
    MouseUp();
    Pump(100);
    EXPECT_FALSE(MenuOpen()) << "the click closed the menu and did not open it again";
    EXPECT_EQ(button->popupMenu, nullptr);
    bar.DestroyWindow();
    ::DestroyMenu(items);
}

TEST_F(VaroDialogTest, AClickInAnotherWindowOfTheProgramClosesTheMenu)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOPMOST, "Button", "Other", WS_POPUP | WS_VISIBLE | WS_BORDER,
                               {100, 400, 300, 500}, nullptr, 0));
    OpenMenu();
    MouseDown({200, 450});
    MouseUp();
    Pump();
    EXPECT_FALSE(MenuOpen());
    other.DestroyWindow();
}

TEST_F(VaroDialogTest, AClickOnTheMenusItemsLeavesItToTheMenu)
{
    CVaroPopupMenu* menu = OpenMenu();
    const RECT rect = ScreenRect(menu->m_hWnd);
    const POINT onItems = {rect.left + 8, rect.top + 8};
    EXPECT_EQ(menu->HitTest(onItems), CVaroPopupMenu::HitItems);
    MSG click = {menu->m_hWnd, WM_NCLBUTTONDOWN, HTCLIENT, MAKELPARAM(onItems.x, onItems.y)};
    EXPECT_FALSE(dialog.PreTranslateMessage(&click));
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(menu->HitTest({rect.left - 5, rect.top}), CVaroPopupMenu::HitOutside);
}

TEST_F(VaroDialogTest, TheWheelOverTheDialogScrollsAMenuTooLongForTheScreen)
{
    CVaroPopupMenu* menu = OpenMenu(200);
    ASSERT_TRUE(menu->scrollable);
    ASSERT_EQ(menu->GetMenuBar()->firstVisibleRow, 0);
    testing_support::MoveMouse(Centre(Item(IDC_VARO_LABEL)));
    testing_support::TurnWheel(-1);
    EXPECT_GT(menu->GetMenuBar()->firstVisibleRow, 0);
    EXPECT_TRUE(MenuOpen());
}

TEST_F(VaroDialogTest, ControlsSeeNoMouseMovesWhileTheMenuIsOpen)
{
    MSG move = {Item(IDC_VARO_EDIT), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3)};
    EXPECT_FALSE(dialog.PreTranslateMessage(&move));
    OpenMenu();
    EXPECT_TRUE(dialog.PreTranslateMessage(&move));
}

// A floating window of the library answers the floating-status message.
LRESULT CALLBACK FloatingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FLOATSTATUS && (wParam & FS_SYNCACTIVE))
        return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(VaroDialogTest, TheCaptionStaysActiveWhileAFloatingWindowTakesTheActivation)
{
    WNDCLASSA floatingClass = {};
    floatingClass.lpfnWndProc = FloatingWindowProc;
    floatingClass.hInstance = GetModuleHandleA(nullptr);
    floatingClass.lpszClassName = "TarnwickTestFloating";
    RegisterClassA(&floatingClass);
    HWND floating = CreateWindowA("TarnwickTestFloating", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND plain = CreateWindowA("Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    struct Case
    {
        const char* what;
        WPARAM state;
        HWND other;
        bool staysActive;
    };
    const Case cases[] = {
        {"activated", WA_ACTIVE, plain, true},
        {"deactivated for a floating window", WA_INACTIVE, floating, true},
        {"deactivated for another window", WA_INACTIVE, plain, false},
        {"deactivated for no window", WA_INACTIVE, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.SendMessage(WM_ACTIVATE, c.state, reinterpret_cast<LPARAM>(c.other));
        EXPECT_EQ((dialog.m_nFlags & WF_STAYACTIVE) != 0, c.staysActive);
    }
    DestroyWindow(floating);
    DestroyWindow(plain);
}

} // namespace
