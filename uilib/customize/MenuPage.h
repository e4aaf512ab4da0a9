#pragma once
// The Menu page of the customisation sheet: which frame menu the menu bar
// shows while the user customises (the menu of a document type, or the
// default menu), resetting that menu to its resource, a named context menu
// opened as a captioned popup for editing, and the menu animation and
// shadows. Menus are edited on the live bar or popup by dragging; the page
// keeps the edited items of each frame menu and context menu in the menu
// hash (Reset goes back to the menu as loaded), and gives the bar back the
// menu it showed when the page closes. The animation and shadow choices take effect
// when the page closes.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/dialogs/PropertyPage.h"
#include "commandbars/PopupMenu.h"

class CDocTemplate;
class CFrameWnd;
class CMultiDocTemplate;
class CVaroMenuBar;

class CVaroMenuPage : public CPropertyPage, public CVaroPopupOwnerElement
{
    DECLARE_DYNCREATE(CVaroMenuPage)
public:
    explicit CVaroMenuPage(CFrameWnd* frame = nullptr, BOOL menusAsCategories = FALSE);
    ~CVaroMenuPage() override;

    // The page takes the menu bar (the given one, else the program's first):
    // the bar learns of the page, its menu's items are kept and the entries
    // are listed. FALSE without a menu bar. The page's window does this when
    // it opens.
    BOOL AttachMenuBar(CVaroMenuBar* bar = nullptr);
    // The shown menu's items are kept and the bar shows again the menu it
    // showed when the page took it. The page's window does this when it closes.
    void DetachMenuBar();
    // Chooses the menu of the document type (null: the default menu) and
    // shows it on the bar; unless kept, the menu shown until now is
    // forgotten without saving its items. FALSE when the type is not listed.
    BOOL SelectMenu(CDocTemplate* documentType, BOOL keepShown);
    // Asks, then puts the chosen menu back as its resource has it.
    void ResetFrameMenu();
    // The context popup of this page closes: its buttons are kept and the
    // page chooses no context menu again.
    void CloseContextMenu(CVaroPopupMenu* popup);
    void OnOwnedPopupClosed(CVaroPopupMenu* popup) override { CloseContextMenu(popup); }
    // The context menu open for editing, or null.
    CVaroPopupMenu* GetContextPopup() const { return contextPopup; }

    CVaroMenuBar* GetMenuBar() const { return menuBar; }
    HMENU GetShownMenu() const { return shownMenu; }
    // The chosen entry: a document type, or null for the default menu.
    CMultiDocTemplate* GetChosenType() const { return chosen; }
    const std::string& GetDescription() const { return description; }
    // The combo's entry of the menu animation kind, and back ("[Default]" is the system's setting).
    static int AnimationEntry(int animation);
    static int AnimationOfEntry(int entry);

protected:
    BOOL OnInitDialog() override;
    void OnFrameMenuChosen();
    void OnContextMenuChosen();
    // Asks, then puts the open context menu back as the manager has it.
    void ResetContextMenu();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The context menu of the name opens as this page's captioned popup.
    BOOL OpenContextMenu(const std::string& name);
    // The popup's place is remembered and its buttons kept in the menu hash.
    static void SaveContextPopup(CVaroPopupMenu& popup);
    void CloseOpenContextPopup();
    std::string ChosenContextName() const;
    // The chosen entry's menu goes onto the bar.
    void ShowChosenMenu();
    // The bar's items are kept in the menu hash under the menu.
    void KeepShownMenu(HMENU menu);
    // A fresh copy of the chosen entry's menu from its resource, or null.
    HMENU ReloadChosenMenu(HMENU& oldMenu);
    void ShowControl(int id, BOOL show) const;
    void FillControls();

    CFrameWnd* frame;
    BOOL menusAsCategories;
    CVaroMenuBar* menuBar = nullptr;
    HMENU initialMenu = nullptr;
    HMENU shownMenu = nullptr;
    // The document types with menus of their own, then null for the default menu.
    std::vector<CMultiDocTemplate*> entries;
    CMultiDocTemplate* chosen = nullptr;
    BOOL defaultMenuChosen = FALSE;
    std::string description;
    HICON icon = nullptr;
    CVaroPopupMenu* contextPopup = nullptr;
    UINT contextMenuId = 0;
    // Where the last context popup of any menu page stood.
    static inline POINT contextPopupPlace = {-1, -1};
};
