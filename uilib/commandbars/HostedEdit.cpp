#include "commandbars/HostedEdit.h"

#include <algorithm>

#include "classlib/gdi/Menu.h"
#include "commandbars/ContextMenuManager.h"

BEGIN_MESSAGE_MAP(CVaroHostedEdit, CVaroEdit)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

std::string CVaroHostedEdit::WindowText() const
{
    return WindowTextOf(m_hWnd);
}

BOOL CVaroHostedEdit::MoveFocusOut(WPARAM key)
{
    if (key == VK_TAB) {
        CWnd* parent = GetParent();
        if (!parent)
            return FALSE;
        if (HWND next = ::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, GetKeyState(VK_SHIFT) < 0))
            ::SetFocus(next);
        return TRUE;
    }
    if (key == VK_ESCAPE) {
        HWND frame = GetAncestor(m_hWnd, GA_ROOT);
        if (!frame)
            return FALSE;
        ::SetFocus(frame);
        return TRUE;
    }
    return FALSE;
}

void CVaroHostedEdit::OnMouseMove(UINT flags, CPoint point)
{
    CVaroEdit::OnMouseMove(flags, point);
    hostOwner.SetHighlighted(TRUE);
    if (!tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        tracking = TrackMouseEvent(&track);
    }
}

void CVaroHostedEdit::OnMouseLeave()
{
    tracking = FALSE;
    if (::GetFocus() != m_hWnd)
        hostOwner.SetHighlighted(FALSE);
}

void CVaroHostedEdit::OnContextMenu(CWnd*, CPoint point)
{
    CWnd* parent = GetParent();
    CMenu menu;
    const UINT menuId = hostOwner.GetContextMenuId();
    HMENU popup = menuId && parent && menu.LoadMenu(menuId) ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        Default();
        return;
    }
    if (CVaroContextMenuManager* manager = GetContextMenuManager())
        manager->ShowMenu(popup, point.x, point.y, parent, FALSE, TRUE);
    else
        TrackPopupMenu(popup, TPM_CENTERALIGN, point.x, point.y, 0, parent->GetSafeHwnd(), nullptr);
}
