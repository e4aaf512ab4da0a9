#include "TempFileName.h"

#include <shlobj.h>

#include <cstdlib>

#include "classlib/app/WinApp.h"

CString GetTempFolderSetting()
{
    char systemTemp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof systemTemp, systemTemp);
    CString fallback(length && length < sizeof systemTemp ? systemTemp : "");
    if (fallback.GetLength() > 3 && fallback.Right(1) == "\\")
        fallback = fallback.Left(fallback.GetLength() - 1);
    return AfxGetApp()->GetProfileString("Directories", "Temporary", fallback);
}

CString GetAppDataFolder()
{
    char folder[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE))
        return CString();
    return CString(folder);
}

CString MakeUniqueTempFileName(const CString& strFolder, const CString& strExtension)
{
    const CString folder = strFolder.IsEmpty() ? GetTempFolderSetting() : strFolder;
    const CString extension = strExtension.IsEmpty() ? CString("tmp") : strExtension;
    std::srand(::GetTickCount());
    CString path;
    do
        path.Format("%s\\%d.%s", LPCSTR(folder), std::rand(), LPCSTR(extension));
    while (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES);
    return path;
}
