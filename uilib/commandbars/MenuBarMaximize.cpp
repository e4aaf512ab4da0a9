// The menu bar while an MDI child is maximised: the child's system-menu icon
// at the start of the bar, its minimise, restore and close buttons at the far
// end, and their system commands sent to the child.
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "commandbars/HelpComboBoxButton.h"
#include "commandbars/MenuBar.h"
#include "commandbars/ToolbarMenuButtonsButton.h"
#include "commandbars/ToolbarSystemMenuButton.h"

namespace {

HICON ChildIcon(HWND child)
{
    if (auto icon = reinterpret_cast<HICON>(::SendMessageA(child, WM_GETICON, ICON_SMALL, 0)))
        return icon;
    return reinterpret_cast<HICON>(GetClassLongPtrA(child, GCLP_HICON));
}

// A child shows its system menu, or hosts an object active in place, whose
// frame takes over the menu.
BOOL HasSystemMenu(CWnd* child)
{
    if (::GetWindowLongA(child->m_hWnd, GWL_STYLE) & WS_SYSMENU)
        return TRUE;
    const auto* frame = dynamic_cast<CFrameWnd*>(child);
    return frame && frame->m_pNotifyHook;
}

} // namespace

CMDIChildWnd* CVaroMenuBar::ActiveMDIChild() const
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(ownerFrame);
    return frame && frame->m_hWnd ? frame->MDIGetActive() : nullptr;
}

CVaroToolbarSystemMenuButton* CVaroMenuBar::GetSystemMenuButton() const
{
    return maximizeMode ? dynamic_cast<CVaroToolbarSystemMenuButton*>(GetButton(0)) : nullptr;
}

void CVaroMenuBar::SetMaximizeMode(BOOL on, CWnd* child, BOOL recalculate)
{
    const HWND childWindow = on && child ? child->m_hWnd : nullptr;
    if (on == maximizeMode && childWindow == maximizedChild)
        return;
    if (maximizeMode)
        RemoveChildButtons();
    maximizeMode = FALSE;
    maximizedChild = nullptr;
    if (childWindow) {
        HMENU menu = ::GetSystemMenu(childWindow, FALSE);
        if (menu && IsMenu(menu) && HasSystemMenu(child)) {
            systemMenu = menu;
            childIcon = ChildIcon(childWindow);
            InsertChildButtons(childWindow);
            maximizeMode = TRUE;
            maximizedChild = childWindow;
        }
    }
    if (recalculate && m_hWnd) {
        AdjustLayout();
        if (auto* frame = dynamic_cast<CFrameWnd*>(ownerFrame); frame && frame->m_hWnd)
            frame->RecalcLayout();
        Invalidate();
    }
}

void CVaroMenuBar::RestoreMaximizeMode(BOOL recalculate)
{
    if (maximizeMode)
        return;
    if (CMDIChildWnd* child = ActiveMDIChild(); child && systemMenu) {
        InsertChildButtons(child->m_hWnd);
        maximizedChild = child->m_hWnd;
    }
    maximizeMode = TRUE;
    mdiButtonCount = savedMdiButtonCount;
    if (recalculate && m_hWnd) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(ownerFrame); frame && frame->m_hWnd)
            frame->RecalcLayout();
        Invalidate();
    }
}

void CVaroMenuBar::InsertChildButtons(HWND child)
{
    auto systemButton = std::make_unique<CVaroToolbarSystemMenuButton>(systemMenu, childIcon);
    // The commands of the child's system menu go to the child.
    systemButton->messageWindow = CWnd::FromHandle(child);
    std::unique_ptr<CVaroToolbarButton> inserted = std::move(systemButton);
    InsertButton(inserted, 0);
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    mdiButtonCount = 0;
    for (UINT command : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_CLOSE)}) {
        if ((command == SC_MINIMIZE && !(style & WS_MINIMIZEBOX)) || (command == SC_RESTORE && !(style & WS_MAXIMIZEBOX)))
            continue;
        std::unique_ptr<CVaroToolbarButton> button = std::make_unique<CVaroToolbarMenuButtonsButton>(command);
        if (command == SC_CLOSE) {
            const UINT state = GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND);
            if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)))
                button->style |= VARO_TBBS_DISABLED;
        }
        if (InsertButton(button) >= 0)
            ++mdiButtonCount;
    }
}

void CVaroMenuBar::RemoveChildButtons()
{
    if (dynamic_cast<CVaroToolbarSystemMenuButton*>(GetButton(0)))
        RemoveButton(0);
    const int end = GetCount() - (GetChevron() ? 1 : 0);
    for (int index = end - 1; index >= 0 && index >= end - mdiButtonCount; --index)
        if (dynamic_cast<CVaroToolbarMenuButtonsButton*>(GetButton(index)))
            RemoveButton(index);
    savedMdiButtonCount = mdiButtonCount;
    mdiButtonCount = 0;
}

void CVaroMenuBar::AdjustLocations()
{
    // The help combo box comes last among the items: wherever the toolbar
    // puts it, it moves to the far end below.
    CHelpComboBoxButton* combo = GetHelpComboBox();
    CVaroToolBar::AdjustLocations();
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    DeflateForBorders(client, horizontal);
    const int end = GetCount() - (GetChevron() ? 1 : 0);
    int edge = horizontal ? client.right : client.bottom;
    if (maximizeMode) {
        const SIZE size = systemButtonSize;
        for (int index = end - 1; index >= end - mdiButtonCount && index >= 0; --index) {
            RECT place = horizontal ? RECT{edge - size.cx, client.bottom - size.cy, edge, client.bottom}
                                    : RECT{client.right - size.cx, edge - size.cy, client.right, edge};
            edge = (horizontal ? place.left : place.top) - 1;
            MoveButton(*GetButton(index), place);
        }
    }
    if (!combo)
        return;
    // Its own top and bottom are those the toolbar gave it among the items.
    RECT place = {};
    if (horizontal)
        place = {edge - helpComboWidth, combo->rect.top, edge, combo->rect.bottom};
    MoveButton(*combo, place);
}

void CVaroMenuBar::MoveButton(CVaroToolbarButton& button, const RECT& place)
{
    if (EqualRect(&place, &button.rect))
        return;
    button.rect = place;
    button.OnMove();
}

BOOL CVaroMenuBar::ActivateMenuItem(CVaroToolbarButton* item)
{
    auto* childButton = dynamic_cast<CVaroToolbarMenuButtonsButton*>(item);
    if (!childButton)
        return CVaroToolBar::ActivateMenuItem(item);
    if (CMDIChildWnd* child = ActiveMDIChild())
        child->SendMessage(WM_SYSCOMMAND, childButton->systemCommand);
    else
        MessageBeep(static_cast<UINT>(-1));
    return TRUE;
}
