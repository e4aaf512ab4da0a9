#pragma once
// The Options page of the customisation sheet: the library-wide toolbar and
// menu settings (tooltips, shortcut keys in them, large icons, the Look 2000
// style, personalised menus). Each box sets its setting the moment it is
// clicked; the toolbars save them with their parameters.
#include <windows.h>

#include "classlib/dialogs/PropertyPage.h"

class CVaroOptionsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroOptionsPage)
public:
    explicit CVaroOptionsPage(BOOL hasMenuBar = FALSE);

    BOOL showTooltips;
    BOOL showShortcutKeys;
    BOOL recentlyUsedMenus;
    BOOL showAllMenusAfterDelay;
    BOOL largeIcons;
    BOOL look2000;

protected:
    BOOL OnInitDialog() override;
    void OnTooltips();
    void OnShortcutKeys();
    void OnLargeIcons();
    void OnLook2000();
    void OnRecentlyUsedMenus();
    void OnFullMenusAfterDelay();
    void OnResetUsage();

    DECLARE_MESSAGE_MAP()

private:
    BOOL Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Enable(int id, BOOL enable) const;
    void Remove(int id) const;

    BOOL hasMenuBar;
};
