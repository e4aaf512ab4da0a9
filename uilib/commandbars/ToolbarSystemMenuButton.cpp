#include "commandbars/ToolbarSystemMenuButton.h"

#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "frames/FrameImpl.h"

IMPLEMENT_DYNCREATE(CVaroToolbarSystemMenuButton, CVaroToolbarMenuButton)

CVaroToolbarSystemMenuButton::CVaroToolbarSystemMenuButton(HMENU menu, HICON childIcon)
    : CVaroToolbarMenuButton(0, menu, -1)
{
    icon = childIcon;
    systemMenu = menu;
}

void CVaroToolbarSystemMenuButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarMenuButton::CopyFrom(other);
    if (const auto* button = dynamic_cast<const CVaroToolbarSystemMenuButton*>(&other)) {
        icon = button->icon;
        systemMenu = button->systemMenu;
    }
}

HMENU CVaroToolbarSystemMenuButton::BuildMenu() const
{
    HMENU menu = CVaroToolbarMenuButton::BuildMenu();
    if (!menu || !systemMenu || !IsMenu(systemMenu))
        return menu;
    const int count = GetMenuItemCount(systemMenu);
    for (int position = 0; position < count; ++position) {
        const UINT command = GetMenuItemID(systemMenu, position);
        const UINT state = GetMenuState(systemMenu, position, MF_BYPOSITION);
        if (command == 0 || command == static_cast<UINT>(-1) || state == static_cast<UINT>(-1))
            continue;
        CheckMenuItem(menu, command, MF_BYCOMMAND | (state & MF_CHECKED ? MF_CHECKED : MF_UNCHECKED));
        if (state & (MF_DISABLED | MF_GRAYED))
            EnableMenuItem(menu, command, MF_BYCOMMAND | (state & (MF_DISABLED | MF_GRAYED)));
    }
    return menu;
}

SIZE CVaroToolbarSystemMenuButton::CalculateSize(HDC, SIZE defaultSize, BOOL)
{
    return {GetSystemMetrics(SM_CXMENUSIZE), defaultSize.cy};
}

void CVaroToolbarSystemMenuButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (!icon)
        return;
    const int width = GetSystemMetrics(SM_CXMENUSIZE), height = GetSystemMetrics(SM_CYMENUSIZE);
    DrawIconEx(dc, area.left, (area.top + area.bottom - height) / 2, icon, width, height, 0, nullptr, DI_NORMAL);
}

void CVaroToolbarSystemMenuButton::OnDblClick(CWnd* parent)
{
    if (CVaroToolBar::IsCustomizeMode())
        return;
    OnCancelMode();
    auto* frame = dynamic_cast<CMDIFrameWnd*>(VaroGetParentFrame(parent));
    CWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (!child)
        return;
    HMENU childMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    const UINT closeState = childMenu ? GetMenuState(childMenu, SC_CLOSE, MF_BYCOMMAND) : 0;
    if (closeState != static_cast<UINT>(-1) && (closeState & (MF_GRAYED | MF_DISABLED)))
        return;
    child->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CVaroToolbarSystemMenuButton::OnCancelMode()
{
    if (popupMenu && popupMenu->m_hWnd && !popupMenu->IsInCommand()) {
        popupMenu->UpdateParentMenu();
        popupMenu->closeParent = FALSE;
        popupMenu->SendMessage(WM_CLOSE);
    }
    popupMenu = nullptr;
    holdHighlight = FALSE;
}
