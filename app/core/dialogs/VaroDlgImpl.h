// The companion of a themed dialog that cooperates with a popup menu opened
// from inside it: clicks outside the menu close it, keys go to the menu, and
// the dialog's controls do not react while the menu is open. One menu is
// open at a time on the user-interface thread.
#pragma once

#include <windows.h>

class CDialogPopupMenu;
class CWnd;

class CVaroDlgImpl
{
public:
    explicit CVaroDlgImpl(CWnd& dialog) : m_dialog(dialog) {}
    virtual ~CVaroDlgImpl();
    CVaroDlgImpl(const CVaroDlgImpl&) = delete;
    CVaroDlgImpl& operator=(const CVaroDlgImpl&) = delete;

    // The menu registers itself when it opens from this dialog, and passes
    // null when it closes while it is still the registered menu.
    void SetActiveMenu(CDialogPopupMenu* pMenu);
    static CDialogPopupMenu* GetActiveMenu() { return s_pActiveMenu; }

    BOOL PreTranslateMessage(MSG* pMsg);
    BOOL OnCommand(WPARAM wParam);
    void OnDestroy();
    BOOL ProcessMouseClick(POINT ptScreen);
    BOOL ProcessMouseMove(POINT ptScreen);

private:
    static bool IsMenuOpen();
    static void CloseMenu();
    static LRESULT CALLBACK MouseHook(int nCode, WPARAM wParam, LPARAM lParam);

    CWnd& m_dialog;

    static CDialogPopupMenu* s_pActiveMenu;
    static CVaroDlgImpl* s_pActiveImpl;
    static HHOOK s_hMouseHook;
};
