#include "panes/ColorPage1.h"

#include "panes/ColorDialog.h"
#include "panes/ColorDialogResource.h"

IMPLEMENT_DYNAMIC(CColorPage1, CPropertyPage)

BEGIN_MESSAGE_MAP(CColorPage1, CPropertyPage)
    ON_BN_CLICKED(IDC_VARO_COLOR_HEXAGON, OnHexagonClicked)
    ON_BN_CLICKED(IDC_VARO_COLOR_GREYS, OnGreysClicked)
    ON_BN_DOUBLECLICKED(IDC_VARO_COLOR_HEXAGON, OnDoubleClicked)
    ON_BN_DOUBLECLICKED(IDC_VARO_COLOR_GREYS, OnDoubleClicked)
END_MESSAGE_MAP()

CColorPage1::CColorPage1() : CPropertyPage(IDD_VARO_COLOR_PAGE_STANDARD)
{
    hexagon.SetType(CVaroColorPickerCtrl::ColourHexagon);
    greys.SetType(CVaroColorPickerCtrl::GreyHexagons);
}

BOOL CColorPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    hexagon.SubclassDlgItem(IDC_VARO_COLOR_HEXAGON, this);
    greys.SubclassDlgItem(IDC_VARO_COLOR_GREYS, this);
    if (dialog) {
        hexagon.SetPalette(dialog->GetPalette());
        greys.SetPalette(dialog->GetPalette());
    }
    return TRUE;
}

void CColorPage1::OnHexagonClicked()
{
    const COLORREF chosen = hexagon.GetColor();
    dialog->ShowNewColor(chosen);
    dialog->SetCustomPageRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    greys.SetColor(chosen);
    greys.Invalidate();
    greys.UpdateWindow();
}

void CColorPage1::OnGreysClicked()
{
    // The grey row's colour as its hue, lightness and saturation give it:
    // exactly the grey of a grey cell.
    double hue = 0, lightness = 0, saturation = 0;
    greys.GetHLS(&hue, &lightness, &saturation);
    greys.SetHLS(hue, lightness, saturation, FALSE);
    const COLORREF chosen = greys.GetColor();
    dialog->ShowNewColor(chosen);
    dialog->SetCustomPageRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    hexagon.SetColor(chosen);
    hexagon.Invalidate();
    hexagon.UpdateWindow();
}

void CColorPage1::OnDoubleClicked()
{
    dialog->EndDialog(IDOK);
}
