#pragma once
// The Menu page of the customisation window: which frame menu the menu bar
// shows while the user customises (the menu of a document type, or the
// default menu), keeping each menu's edited items in the menu hash. The bar
// is given back the menu it showed when the page closes.
//
// Only what the menu bar relies on exists so far: the page's choice of a
// menu and its part in opening and closing; the dialog's controls come with
// the customisation window's pages.
#include <windows.h>

#include <vector>

class CDocTemplate;
class CFrameWnd;
class CMultiDocTemplate;
class CVaroMenuBar;

class CVaroMenuPage
{
public:
    CVaroMenuPage(CFrameWnd* frame, BOOL menusAsCategories);
    ~CVaroMenuPage();
    CVaroMenuPage(const CVaroMenuPage&) = delete;
    CVaroMenuPage& operator=(const CVaroMenuPage&) = delete;

    // Opening the page: the menu bar (the given one, else the program's
    // first) learns of the page and its menu is listed as chosen. FALSE
    // without a menu bar.
    BOOL OnInitDialog(CVaroMenuBar* bar = nullptr);
    // Chooses the menu of the document type (null: the default menu) and
    // shows it on the bar; unless kept, the menu shown until now is
    // forgotten without saving its items. FALSE when the type is not listed.
    BOOL SelectMenu(CDocTemplate* documentType, BOOL keepShown);
    // Closing the page: the shown menu's items are kept and the bar shows
    // again the menu it showed when the page opened.
    void OnDestroy();

    CVaroMenuBar* GetMenuBar() const { return menuBar; }
    HMENU GetShownMenu() const { return shownMenu; }
    // The chosen entry: a document type, or null for the default menu.
    CMultiDocTemplate* GetChosenType() const { return chosen; }

private:
    // The chosen entry's menu goes onto the bar.
    void OnFrameMenuChosen();
    // The bar's items are kept in the menu hash under the menu.
    void KeepShownMenu(HMENU menu);

    CFrameWnd* frame;
    BOOL menusAsCategories;
    CVaroMenuBar* menuBar = nullptr;
    HMENU initialMenu = nullptr;
    HMENU shownMenu = nullptr;
    // The document types with menus of their own, then null for the default menu.
    std::vector<CMultiDocTemplate*> entries;
    CMultiDocTemplate* chosen = nullptr;
};
