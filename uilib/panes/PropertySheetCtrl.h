#pragma once
// A property sheet that lives as a child window inside a dialog: the tab
// control fills the sheet and the pages fill the tab control, again after
// every resize and tab change. It deletes itself when its window goes.
#include <windows.h>

#include "classlib/dialogs/PropertySheet.h"

class CPropertySheetCtrl : public CPropertySheet
{
    DECLARE_DYNAMIC(CPropertySheetCtrl)
public:
    CPropertySheetCtrl() : CPropertySheet("") {}

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Places the tab control and every page that has a window.
    void LayoutPages();

    // Translates keys for the pages when set; nothing sets it in this library.
    HACCEL accelerators = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
