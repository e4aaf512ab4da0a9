#include "UndoButton.h"

#include "commandbars/CommandManager.h"

IMPLEMENT_DYNCREATE(CUndoButton, CVaroToolbarMenuButton)

CUndoButton::CUndoButton(UINT nId, const char* pszText)
    : CVaroToolbarMenuButton(nId, nullptr, GetCommandManager()->LookupImage(nId, FALSE), pszText)
{
}

// On a toolbar the button always shows its drop-down arrow.
void CUndoButton::OnParentChanged(CWnd* pParent)
{
    CVaroToolbarMenuButton::OnParentChanged(pParent);
    if (!inMenu)
        dropDown = TRUE;
}
