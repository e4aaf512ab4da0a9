#include "PageButtons.h"

#include <shlobj.h>

#include "dialogs/BaseDialog.h"

void SetUpPageButtons(CBaseDialog& page, std::span<const PageButton> buttons)
{
    for (const PageButton& button : buttons) {
        page.SetControlCaption(button.nID, button.lpszCaption);
        page.SetControlPicture(button.nID, button.nIDBitmap);
    }
}

CString UserMusicFolder(bool bCreate)
{
    char szPath[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, szPath, CSIDL_MYMUSIC, bCreate ? TRUE : FALSE))
        return CString();
    return szPath;
}
