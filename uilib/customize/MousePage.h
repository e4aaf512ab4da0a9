#pragma once
// The Mouse page of the customisation sheet: the command a double click
// runs in each kind of view the mouse manager knows. The user picks a view,
// then no command or one from the full command list; each choice goes to
// the mouse manager at once, which keeps it. The sheet shows the page only
// when the mouse manager exists.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "classlib/controls/ListBox.h"
#include "classlib/controls/ListCtrl.h"
#include "classlib/dialogs/PropertyPage.h"
#include "classlib/gdi/ImageList.h"

class CVaroMousePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVaroMousePage)
public:
    CVaroMousePage();

    // The view whose double click the page shows, -1 for none.
    int GetCurrentView() const { return currentView; }
    CListCtrl& GetViewList() { return viewList; }
    CListBox& GetCommandList() { return commandList; }

protected:
    BOOL OnInitDialog() override;
    void OnViewChanged(NMHDR* header, LRESULT* result);
    void OnNoDoubleClick();
    void OnUseDoubleClick();
    void OnCommandChosen();

    DECLARE_MESSAGE_MAP()

private:
    // The view list sorted byte by byte, with the icons the manager names.
    void FillViews();
    // Shows the current view's command: the radios, the list's selection and the description.
    void ShowViewCommand();
    void EnableCommands(BOOL enable);
    std::string Description(UINT command) const;

    int currentView = -1;
    CImageList images;
    CListCtrl viewList;
    CListBox commandList;
};
