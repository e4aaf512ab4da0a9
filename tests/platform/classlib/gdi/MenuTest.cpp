// Menus: building, reading back, temporary sub-menus, ownership and tracking.
#include <gtest/gtest.h>

#include "classlib/gdi/HandleMap.h"
#include "classlib/gdi/Menu.h"
#include "classlib/windows/Wnd.h"

namespace {

TEST(CMenu, BuildsAndReadsBackItems)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 100, "&Open");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING | MF_CHECKED, 101, "&Loop");
    popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 99, "&New");
    HMENU popupHandle = popup.Detach(); // the bar owns it from here
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popupHandle), "&File");

    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_hMenu, popupHandle);
    EXPECT_EQ(file->GetMenuItemCount(), 4);
    EXPECT_EQ(file->GetMenuItemID(0), 99u);
    EXPECT_EQ(file->GetMenuItemID(2), 0u); // separator
    CString text;
    EXPECT_EQ(file->GetMenuString(101, text, MF_BYCOMMAND), 5);
    EXPECT_STREQ(text, "&Loop");
    EXPECT_EQ(file->GetMenuString(555, text, MF_BYCOMMAND), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(file->GetMenuState(101, MF_BYCOMMAND) & MF_CHECKED);
    file->EnableMenuItem(100, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_TRUE(file->GetMenuState(100, MF_BYCOMMAND) & MF_GRAYED);

    // The temporary wrapper goes at idle time; the sub-menu stays in the bar.
    AfxDeleteTempGdiMaps();
    EXPECT_TRUE(IsMenu(popupHandle));
    EXPECT_EQ(CMenu::FromHandlePermanent(bar.m_hMenu), &bar);
}

TEST(CMenu, DestroysWhatItOwns)
{
    HMENU handle;
    {
        CMenu menu;
        menu.CreatePopupMenu();
        handle = menu.m_hMenu;
    }
    EXPECT_FALSE(IsMenu(handle));
    EXPECT_FALSE(CMenu().LoadMenu(4321)); // no such resource
}

TEST(CMenu, TrackPopupMenuReturnsTheChosenCommand)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    SetForegroundWindow(owner);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 200, "First");
    menu.AppendMenu(MF_STRING, 201, "Second");

    // The menu's own loop reads these keys: down to the second item, then Enter.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        PostMessageA(owner, WM_KEYDOWN, key, 0);
        PostMessageA(owner, WM_KEYUP, key, 0xC0000000);
    }
    UINT chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, CWnd::FromHandle(owner));
    EXPECT_EQ(chosen, 201u);
    DestroyWindow(owner);
}

} // namespace
