#pragma once
// A page of the library's property sheet: it tells the sheet when it
// becomes active, moves its controls below the sheet's header band and has
// the sheet paint that band, and routes keys, commands and activation
// through the library's dialog helper.
#include <windows.h>
#include <commctrl.h>

#include "classlib/dialogs/PropertyPage.h"
#include "frames/VaroDlgImpl.h"

class CVaroPopupMenu;
class CVaroPropertySheet;
class CVaroPropSheetCategory;

class CVaroPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroPropertyPage)
public:
    CVaroPropertyPage();
    CVaroPropertyPage(UINT templateId, UINT captionId = 0);

    void SetActiveMenu(CVaroPopupMenu* menu) { dialogHelper.SetActiveMenu(menu); }
    // The library sheet the page belongs to, or null.
    CVaroPropertySheet* GetVaroSheet() const;

    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CVaroPropSheetCategory* category = nullptr;
    int icon = -1;
    int selectedIcon = -1;
    HTREEITEM treeItem = nullptr;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnNcActivate(BOOL active);

    CVaroDlgImpl dialogHelper{*this};

    DECLARE_MESSAGE_MAP()
};
