#include "PageButtons.h"

#include <shlobj.h>

#include "dialogs/BaseDialog.h"

namespace {

// The picture button's alignment property.
const DISPID kAlignProperty = 2;

} // namespace

void SetUpPageButtons(CBaseDialog& page, std::span<const PageButton> buttons, ButtonAlign align)
{
    for (const PageButton& button : buttons) {
        if (button.lpszCaption)
            page.SetControlCaption(button.nID, button.lpszCaption);
        if (button.nIDBitmap) {
            if (CWnd* pControl = page.GetDlgItem(button.nID); pControl && pControl->GetControlUnknown())
                pControl->SetProperty(kAlignProperty, VT_I4, static_cast<long>(align));
            page.SetControlPicture(button.nID, button.nIDBitmap);
        }
    }
}

CString UserMusicFolder(bool bCreate)
{
    char szPath[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, szPath, CSIDL_MYMUSIC, bCreate ? TRUE : FALSE))
        return CString();
    return szPath;
}
