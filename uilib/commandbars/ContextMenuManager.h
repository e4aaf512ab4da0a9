#pragma once
// The optional context-menu manager: named context menus, and popup menus
// shown with the library's own popup menu windows. Without one, controls use
// the platform's TrackPopupMenu.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CWnd;

class CVaroContextMenuManager
{
public:
    // The one manager of the program; it registers itself.
    CVaroContextMenuManager();
    virtual ~CVaroContextMenuManager();
    CVaroContextMenuManager(const CVaroContextMenuManager&) = delete;
    CVaroContextMenuManager& operator=(const CVaroContextMenuManager&) = delete;

    // The first sub-menu of the menu resource under the name; the manager keeps it.
    BOOL AddMenu(const std::string& name, UINT resourceId);
    // A menu the caller keeps, under the name.
    BOOL AddMenu(const std::string& name, HMENU menu);
    // The menu of the name, null when unknown; the resource id it came from (0: added by handle).
    HMENU GetMenuByName(const std::string& name, UINT* resourceId = nullptr) const;
    void GetMenuNames(std::vector<std::string>& names) const;

    // A library popup menu at the screen point; its commands go to the owner.
    // The popup copies the items: the menu stays the caller's.
    virtual BOOL ShowMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessageWindow = FALSE,
                          BOOL rightAlign = FALSE);
    virtual BOOL ShowMenuFromResource(UINT resourceId, int x, int y, CWnd* owner, BOOL ownMessageWindow = FALSE,
                                      BOOL rightAlign = FALSE);
    // A library popup menu shown until it closes; the command chosen in it, 0
    // when none, as TrackPopupMenu answers with TPM_RETURNCMD.
    virtual UINT TrackMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign = FALSE);
    virtual BOOL LoadState(const char* = nullptr) { return TRUE; }
    virtual BOOL SaveState(const char* = nullptr) { return TRUE; }

    // The command chosen in the popup being tracked (written by the popup's menu bar).
    UINT trackedCommand = 0;
    // Raised by a caller that tracks a menu for an open popup menu.
    BOOL trackingForPopup = FALSE;

private:
    std::map<std::string, HMENU> menusByName;
    std::map<UINT, HMENU> menusById;
    // The menu resources loaded here, destroyed with the manager.
    std::vector<HMENU> loadedMenus;
};

// The context-menu manager, null until the program creates one.
CVaroContextMenuManager* GetContextMenuManager();
