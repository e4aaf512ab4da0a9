#include "BarsTestSupport.h"

#include <vector>

#include <commctrl.h>
#include <ole2.h>

#include "commandbars/PopupMenu.h"

namespace bars_testing {





void Click(POINT screen)
{
    MouseDown(screen);
    MouseUp();
}


POINT ButtonCentre(CVaroToolBar& bar, int index)
{
    RECT rect;
    bar.GetItemRect(index, rect);
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    bar.ClientToScreen(&centre);
    return centre;
}

std::string VisibleTooltipText(CVaroToolBar& bar)
{
    struct Search
    {
        HWND owner;
        std::string text;
    } search = {GetAncestor(bar.m_hWnd, GA_ROOTOWNER), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            auto* found = reinterpret_cast<Search*>(param);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && GetWindow(window, GW_OWNER) == found->owner &&
                IsWindowVisible(window)) {
                char text[256] = {};
                GetWindowTextA(window, text, sizeof text);
                found->text = text;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

POINT GripperPoint(CVaroToolBar& bar)
{
    RECT window;
    bar.GetWindowRect(&window);
    return {window.left + 4, (window.top + window.bottom) / 2};
}

void DemoFrameTest::SetUp()
{
    frame = new CBarsDemoFrame;
    // A frame without caption: hiding a captioned window waits for a window
    // manager that the test display does not run.
    ASSERT_TRUE(frame->CreateDemo({40, 40, 680, 440}, WS_POPUP | WS_CLIPCHILDREN));
    // Above the windows of other programs on the display, so that the mouse reaches it.
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MoveMouse({5, 5});
    Pump(100);
}

void DemoFrameTest::CloseMenus()
{
    while (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup()) {
        popup->DestroyWindow();
        Pump(20);
    }
}

void DemoFrameTest::PressKey(WORD key)
{
    HWND focus = GetFocus();
    if (!focus || (focus != frame->m_hWnd && !IsChild(frame->m_hWnd, focus)))
        focus = frame->m_hWnd;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageA(focus, WM_KEYUP, key, scan | 1 | 0xC0000000);
    Pump();
}

void DemoFrameTest::TearDown()
{
    CloseMenus();
    MouseUp();
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
    Pump(20);
    // Menus of one test must not meet the snapshots of another's.
    GetMenuHash().CloseAll();
    RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Tarnwick Tests\\Bars");
}

void CustomizeModeTest::SetUp()
{
    // The bars register their drop targets when they are made.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    DemoFrameTest::SetUp();
    sheet = CreateWindowExA(0, "STATIC", "Customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(CVaroToolBar::SetCustomizeMode(sheet));
    Pump();
}

void CustomizeModeTest::TearDown()
{
    CVaroToolBar::SetCustomizeMode(nullptr);
    DestroyWindow(sheet);
    DemoFrameTest::TearDown();
    OleUninitialize();
}

void PaintBar(CVaroBaseControlBar& bar, std::unique_ptr<testing_support::DibSurface>& surface)
{
    RECT client;
    bar.GetClientRect(&client);
    surface = std::make_unique<testing_support::DibSurface>(client.right, client.bottom);
    bar.DoPaint(surface->Dc());
}

} // namespace bars_testing
