#include "frames/CaptionMenuButton.h"

#include "classlib/windows/Wnd.h"
#include "commandbars/ContextMenuManager.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroCaptionMenuButton, CVaroCaptionButton)

void CVaroCaptionMenuButton::OnDraw(HDC dc, BOOL active, BOOL horizontal, BOOL maximized, BOOL disabled)
{
    if (hidden)
        return;
    GetVisualManager()->OnDrawCaptionButton(dc, this, active, horizontal, maximized, disabled, -1);
}

void CVaroCaptionMenuButton::RedrawIn(CWnd* owner)
{
    const RECT button = GetRect();
    owner->InvalidateRect(&button);
    owner->SendMessage(WM_NCPAINT);
}

void CVaroCaptionMenuButton::ShowMenu(HMENU menu, CWnd* owner)
{
    if (!owner || !owner->m_hWnd)
        return;
    RECT window;
    owner->GetWindowRect(&window);
    const SIZE size = GetSize();
    menuShown = pushed = TRUE;
    RedrawIn(owner);
    const int x = window.left + rect.left + size.cx;
    const int y = window.top + rect.top + size.cy;
    CVaroContextMenuManager* menus = GetContextMenuManager();
    if (useSystemMenu || !menus)
        chosenCommand = static_cast<UINT>(
            ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner->m_hWnd, nullptr));
    else
        chosenCommand = menus->TrackMenu(menu, x, y, owner, TRUE);
    menuShown = pushed = FALSE;
    RedrawIn(owner);
}
