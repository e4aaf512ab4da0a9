#pragma once
// Asks the command targets about the state of one user-interface item (a
// menu item, a bar button, a status pane) and applies their answer to it.
// Bars with items of their own derive from it.
#include "classlib/windows/CmdTarget.h"

class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes CN_UPDATE_COMMAND_UI through the target; with no handler the
    // item is disabled when bDisableIfNoHndler is set (and the command is
    // not a dynamic one). Returns TRUE when a handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // A menu item: the menu and, for a popup item, the popup under it.
    HMENU m_hMenu = nullptr;
    HMENU m_hSubMenu = nullptr;
    HMENU m_hParentMenu = nullptr;
    // A window-based item (a bar or a control).
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
};
