#include "PageButtons.h"

namespace {

// The caption property that picture buttons, switches and toggle headers share.
const DISPID kCaptionProperty = 1;
const DISPID kAlignProperty = 2;

} // namespace

void SetUpButtons(CBaseDialog& page, std::initializer_list<CPageButton> buttons, ButtonAlign align)
{
    for (const CPageButton& button : buttons) {
        CWnd* pControl = page.GetDlgItem(button.nID);
        if (!pControl || !pControl->GetControlUnknown())
            continue;
        if (button.lpszCaption)
            pControl->SetProperty(kCaptionProperty, VT_BSTR, button.lpszCaption);
        if (button.nIDBitmap) {
            pControl->SetProperty(kAlignProperty, VT_I4, static_cast<long>(align));
            page.SetControlPicture(button.nID, button.nIDBitmap);
        }
    }
}
