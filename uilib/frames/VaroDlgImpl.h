#pragma once
// The companion of the library's dialogs (and property pages) that makes a
// popup menu opened from inside the dialog behave as it does in a frame:
// clicks outside the menu close it, keys go to the menu, and the dialog's
// own controls do not react while the menu is open. One menu is open at a
// time, on the user-interface thread.
#include <windows.h>

class CVaroPopupMenu;
class CWnd;

class CVaroDlgImpl
{
public:
    explicit CVaroDlgImpl(CWnd& dialog) : dialog(dialog) {}
    virtual ~CVaroDlgImpl();
    CVaroDlgImpl(const CVaroDlgImpl&) = delete;
    CVaroDlgImpl& operator=(const CVaroDlgImpl&) = delete;

    // A menu registers itself when it opens from the dialog, and passes null
    // when it closes while it is still the registered menu. The menu
    // becomes the library's active popup menu.
    void SetActiveMenu(CVaroPopupMenu* menu);

    // TRUE when the message was used for the open menu.
    BOOL PreTranslateMessage(MSG* msg);
    // An accelerator pressed while a menu is open only closes the menu;
    // TRUE when the command must not run.
    BOOL OnCommand(WPARAM wParam);
    // The caption stays drawn active while one of the library's floating
    // windows of the dialog is active.
    void OnActivate(BOOL activating, CWnd* other);
    // The flag WM_NCACTIVATE is to be drawn with; answers whether the dialog
    // is enabled.
    BOOL OnNcActivate(BOOL& active);
    void OnDestroy();
    BOOL ProcessMouseClick(POINT screen);
    BOOL ProcessMouseMove(POINT screen);

private:
    static bool IsMenuOpen();
    static void CloseMenu(CVaroPopupMenu* menu);
    // Closes the menu unless it is running a command.
    static void CloseMenuUnlessInCommand(CVaroPopupMenu* menu);
    void FocusDialog();
    static LRESULT CALLBACK DialogMenuMouseHook(int code, WPARAM wParam, LPARAM lParam);

    CWnd& dialog;

    static inline CVaroDlgImpl* activeImpl = nullptr;
    static inline HHOOK mouseHook = nullptr;
};
