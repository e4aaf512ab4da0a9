#include "DriveFolders.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cdengine {

#ifdef _WIN32

std::vector<std::string> ReadDriveFolders()
{
    std::vector<std::string> folders;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\CD Drives", 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return folders;
    for (int i = 0; i < 100; ++i) {
        char folder[MAX_PATH + 1] = {};
        DWORD nType = 0, nSize = MAX_PATH;
        if (RegQueryValueExA(hKey, std::to_string(i).c_str(), nullptr, &nType, reinterpret_cast<BYTE*>(folder),
                             &nSize) != ERROR_SUCCESS ||
            nType != REG_SZ)
            break;
        folders.emplace_back(folder);
    }
    RegCloseKey(hKey);
    return folders;
}

#else

std::vector<std::string> ReadDriveFolders()
{
    return {};
}

#endif

} // namespace cdengine
