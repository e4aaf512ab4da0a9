#include "UndoButton.h"

#include "UndoMenu.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CUndoButton, CVaroToolbarMenuButton)

CUndoButton::CUndoButton() : m_stepNames(10) {}

CUndoButton::CUndoButton(UINT nId, const char* pszText)
    : CVaroToolbarMenuButton(nId, nullptr, GetCommandManager()->LookupImage(nId, FALSE), pszText), m_stepNames(10)
{
}

// On a toolbar the button always shows its drop-down arrow.
void CUndoButton::OnParentChanged(CWnd* pParent)
{
    CVaroToolbarMenuButton::OnParentChanged(pParent);
    if (!inMenu)
        dropDown = TRUE;
}

CVaroPopupMenu* CUndoButton::CreatePopupMenuObject()
{
    if (CVaroToolBar::IsCustomizeMode())
        return nullptr;
    return new CUndoMenu;
}
