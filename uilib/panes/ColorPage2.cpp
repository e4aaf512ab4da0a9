#include "panes/ColorPage2.h"

#include <commctrl.h>

#include "panes/ColorDialog.h"
#include "panes/ColorDialogResource.h"
#include "theme/DrawManager.h"

IMPLEMENT_DYNAMIC(CColorPage2, CPropertyPage)

BEGIN_MESSAGE_MAP(CColorPage2, CPropertyPage)
    ON_BN_CLICKED(IDC_VARO_COLOR_FIELD, OnFieldClicked)
    ON_BN_CLICKED(IDC_VARO_COLOR_LUMINANCE, OnLuminanceClicked)
    ON_BN_DOUBLECLICKED(IDC_VARO_COLOR_FIELD, OnFieldDoubleClicked)
    ON_EN_CHANGE(IDC_VARO_COLOR_RED, OnRgbEdited)
    ON_EN_CHANGE(IDC_VARO_COLOR_GREEN, OnRgbEdited)
    ON_EN_CHANGE(IDC_VARO_COLOR_BLUE, OnRgbEdited)
    ON_EN_CHANGE(IDC_VARO_COLOR_LUM, OnHlsEdited)
    ON_EN_CHANGE(IDC_VARO_COLOR_SAT, OnHlsEdited)
    ON_EN_CHANGE(IDC_VARO_COLOR_HUE, OnHlsEdited)
END_MESSAGE_MAP()

namespace {

constexpr int rgbIds[3] = {IDC_VARO_COLOR_RED, IDC_VARO_COLOR_GREEN, IDC_VARO_COLOR_BLUE};
constexpr int hlsIds[3] = {IDC_VARO_COLOR_HUE, IDC_VARO_COLOR_LUM, IDC_VARO_COLOR_SAT};
constexpr int spinIds[6] = {IDC_VARO_COLOR_RED_SPIN, IDC_VARO_COLOR_GREEN_SPIN, IDC_VARO_COLOR_BLUE_SPIN,
                            IDC_VARO_COLOR_LUM_SPIN, IDC_VARO_COLOR_SAT_SPIN, IDC_VARO_COLOR_HUE_SPIN};

} // namespace

CColorPage2::CColorPage2() : CPropertyPage(IDD_VARO_COLOR_PAGE_CUSTOM)
{
    luminance.SetType(CVaroColorPickerCtrl::LuminanceBar);
    field.SetType(CVaroColorPickerCtrl::HueSaturationField);
}

BOOL CColorPage2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    field.SubclassDlgItem(IDC_VARO_COLOR_FIELD, this);
    luminance.SubclassDlgItem(IDC_VARO_COLOR_LUMINANCE, this);
    CPalette* palette = dialog ? dialog->GetPalette() : nullptr;
    field.SetPalette(palette);
    luminance.SetPalette(palette);
    double h = 0, l = 0, s = 0;
    field.GetHLS(&h, &l, &s);
    luminance.SetHLS(h, l, s, TRUE);
    luminance.SetLuminanceBarWidth(14);
    for (int id : spinIds)
        SendDlgItemMessage(id, UDM_SETRANGE32, 0, 255);
    initialised = TRUE;
    ShowValues();
    return TRUE;
}

void CColorPage2::ShowValues()
{
    if (!m_hWnd)
        return;
    updating = TRUE;
    const int values[6] = {red, green, blue, hue, lightness, saturation};
    const int ids[6] = {rgbIds[0], rgbIds[1], rgbIds[2], hlsIds[0], hlsIds[1], hlsIds[2]};
    for (int i = 0; i < 6; ++i)
        SetDlgItemInt(ids[i], values[i], FALSE);
    updating = FALSE;
}

void CColorPage2::TakeFieldColour()
{
    double h = 0, l = 0, s = 0;
    field.GetHLS(&h, &l, &s);
    hue = CVaroColorPickerCtrl::UnitToByte(h);
    lightness = CVaroColorPickerCtrl::UnitToByte(l);
    saturation = CVaroColorPickerCtrl::UnitToByte(s);
    const COLORREF colour = CVaroDrawManager::HlsToRgbUnit(h, l, s);
    red = GetRValue(colour);
    green = GetGValue(colour);
    blue = GetBValue(colour);
    dialog->ShowNewColor(colour);
    dialog->SetStandardPageRGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
    ShowValues();
}

void CColorPage2::OnFieldClicked()
{
    double h = 0, l = 0, s = 0;
    field.GetHLS(&h, &l, &s);
    luminance.SetHLS(h, -1, s, TRUE);
    TakeFieldColour();
}

void CColorPage2::OnLuminanceClicked()
{
    double l = 0;
    luminance.GetHLS(nullptr, &l, nullptr);
    field.SetHLS(-1, l, -1, FALSE);
    TakeFieldColour();
}

void CColorPage2::OnFieldDoubleClicked()
{
    dialog->EndDialog(IDOK);
}

BOOL CColorPage2::ReadThree(const int (&ids)[3], UINT (&values)[3]) const
{
    for (int i = 0; i < 3; ++i) {
        if (GetDlgItem(ids[i])->GetWindowTextLength() == 0)
            return FALSE;
        BOOL converted = FALSE;
        values[i] = GetDlgItemInt(ids[i], &converted, FALSE);
        if (!converted)
            return FALSE;
    }
    return TRUE;
}

void CColorPage2::OnRgbEdited()
{
    UINT values[3] = {};
    if (!Editable() || !ReadThree(rgbIds, values))
        return;
    for (UINT& value : values)
        value = value > 255 ? 255 : value;
    red = static_cast<int>(values[0]);
    green = static_cast<int>(values[1]);
    blue = static_cast<int>(values[2]);
    const COLORREF colour = RGB(red, green, blue);
    dialog->ShowNewColor(colour);
    dialog->SetStandardPageRGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
    double h = 0, l = 0, s = 0;
    CVaroDrawManager::RgbToHls(colour, h, s, l);
    hue = CVaroColorPickerCtrl::UnitToByte(h);
    lightness = CVaroColorPickerCtrl::UnitToByte(l);
    saturation = CVaroColorPickerCtrl::UnitToByte(s);
    ShowValues();
    field.SetHLS(h, l, s, TRUE);
    luminance.SetHLS(h, l, s, TRUE);
}

void CColorPage2::OnHlsEdited()
{
    UINT values[3] = {};
    if (!Editable() || !ReadThree(hlsIds, values))
        return;
    for (UINT& value : values)
        value = value > 254 ? 255 : value;
    hue = static_cast<int>(values[0]);
    lightness = static_cast<int>(values[1]);
    saturation = static_cast<int>(values[2]);
    const double h = CVaroColorPickerCtrl::ByteToUnit(hue);
    const double l = CVaroColorPickerCtrl::ByteToUnit(lightness);
    const double s = CVaroColorPickerCtrl::ByteToUnit(saturation);
    const COLORREF colour = CVaroDrawManager::HlsToRgbUnit(h, l, s);
    red = GetRValue(colour);
    green = GetGValue(colour);
    blue = GetBValue(colour);
    ShowValues();
    dialog->ShowNewColor(colour);
    dialog->SetStandardPageRGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
    field.SetHLS(h, l, s, TRUE);
    luminance.SetHLS(h, l, s, TRUE);
}
