#include "folders/ShellFolderHelpers.h"

#include "classlib/windows/Wnd.h"

void NotifyFolderEvent(CWnd& control, UINT nEvent)
{
    NMHDR header = {};
    header.hwndFrom = control.GetSafeHwnd();
    CWnd* pParent = control.GetParent();
    if (pParent)
        pParent->SendMessage(WM_NOTIFY, nEvent, reinterpret_cast<LPARAM>(&header));
}

HIMAGELIST GetSystemSmallImageList()
{
    SHFILEINFOA info = {};
    return reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

CString GetPathOfList(LPCITEMIDLIST pList)
{
    char szPath[MAX_PATH] = {};
    if (!pList || !::SHGetPathFromIDListA(pList, szPath))
        return CString();
    return CString(szPath);
}

ShellItemLook GetShellItemLook(LPCITEMIDLIST pAbsolute)
{
    SHFILEINFOA info = {};
    ShellItemLook look;
    // No SHGFI_LINKOVERLAY: it concerns only an icon handed out (SHGFI_ICON),
    // and some shells answer it with the index of a bare overlay picture,
    // which the lists then show for every item.
    if (::SHGetFileInfoA(reinterpret_cast<LPCSTR>(pAbsolute), 0, &info, sizeof info,
                         SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_DISPLAYNAME)) {
        look.strName = info.szDisplayName;
        look.nIcon = info.iIcon;
    }
    return look;
}
