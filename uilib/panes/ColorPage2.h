#pragma once
// The Custom page of the colour dialog: a hue/saturation field, a
// luminance bar and the six values red, green, blue, hue, saturation and
// lightness (each 0..255) in edit fields with spin buttons. Each way of
// changing the colour updates the others, the dialog's new colour and the
// Standard page.
#include <windows.h>

#include "classlib/dialogs/PropertyPage.h"
#include "panes/ColorPickerCtrl.h"

class CVaroColorDialog;

class CColorPage2 : public CPropertyPage
{
    DECLARE_DYNAMIC(CColorPage2)
public:
    CColorPage2();

    // Writes the six values into the edit fields (when the page has a window)
    // without reacting to its own change notifications.
    void ShowValues();

    CVaroColorDialog* dialog = nullptr;
    CVaroColorPickerCtrl luminance;
    CVaroColorPickerCtrl field;
    int red = 0, green = 0, blue = 0;
    int lightness = 0, saturation = 0, hue = 0;
    BOOL updating = FALSE;
    BOOL initialised = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnFieldClicked();
    void OnLuminanceClicked();
    void OnFieldDoubleClicked();
    void OnRgbEdited();
    void OnHlsEdited();

    DECLARE_MESSAGE_MAP()

private:
    // The values from the field's hue, lightness and saturation.
    void TakeFieldColour();
    BOOL Editable() const { return initialised && !updating; }
    // All three fields hold a number: TRUE with the values.
    BOOL ReadThree(const int (&ids)[3], UINT (&values)[3]) const;
};
