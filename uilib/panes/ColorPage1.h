#pragma once
// The Standard page of the colour dialog: a hexagon of colours and a row of
// greys. A click on either makes its colour the dialog's new colour; a
// double-click also ends the dialog with OK.
#include <windows.h>

#include "classlib/dialogs/PropertyPage.h"
#include "panes/ColorPickerCtrl.h"

class CVaroColorDialog;

class CColorPage1 : public CPropertyPage
{
    DECLARE_DYNAMIC(CColorPage1)
public:
    CColorPage1();

    CVaroColorDialog* dialog = nullptr;
    CVaroColorPickerCtrl hexagon;
    CVaroColorPickerCtrl greys;

protected:
    BOOL OnInitDialog() override;
    void OnHexagonClicked();
    void OnGreysClicked();
    void OnDoubleClicked();

    DECLARE_MESSAGE_MAP()
};
