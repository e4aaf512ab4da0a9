#include "TempFileName.h"

#include <shlobj.h>

#include <climits>
#include <mutex>
#include <random>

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

void SetTempFolderSetting(const CString& strFolder)
{
    AfxGetApp()->WriteProfileString("Directories", "Temporary", strFolder);
}

namespace {

CString SpecialFolder(int nFolder)
{
    char folder[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, folder, nFolder, TRUE))
        return CString();
    return CString(folder);
}

} // namespace

CString GetAppDataFolder()
{
    return SpecialFolder(CSIDL_APPDATA);
}

CString GetMyMusicFolder()
{
    return SpecialFolder(CSIDL_MYMUSIC);
}

namespace {

// One generator for the whole process, seeded once: seeded again on every
// call, two calls within one tick of the clock would draw the same number and
// so hand out the same name. Callers on several threads share it.
int DrawFileNumber()
{
    static std::mutex lock;
    static std::mt19937 generator = [] {
        std::seed_seq seed{::GetTickCount(), ::GetCurrentProcessId()};
        return std::mt19937(seed);
    }();
    std::uniform_int_distribution<int> numbers(0, INT_MAX);
    const std::lock_guard<std::mutex> guard(lock);
    return numbers(generator);
}

} // namespace

CString MakeUniqueTempFileName(const CString& strFolder, const CString& strExtension)
{
    const CString folder = strFolder.IsEmpty() ? GetTempFolderSetting() : strFolder;
    const CString extension = strExtension.IsEmpty() ? CString("tmp") : strExtension;
    CString path;
    do
        path.Format("%s\\%d.%s", LPCSTR(folder), DrawFileNumber(), LPCSTR(extension));
    while (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES);
    return path;
}
