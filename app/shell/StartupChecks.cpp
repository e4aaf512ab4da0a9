#include "StartupChecks.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "classlib/app/WinApp.h"

bool IsColorDepthEnough(int nPlanes, int nBitsPerPixel)
{
    return nPlanes * nBitsPerPixel >= 15;
}

bool IsDirectXVersionEnough(const char* pszVersion)
{
    if (!pszVersion || pszVersion[0] == '.' || pszVersion[0] == '\0')
        return false;
    const char* pszDot = std::strchr(pszVersion, '.');
    return std::atoi(pszDot ? pszDot + 1 : pszVersion) > 7;
}

bool CheckDirectXVersion()
{
    char szVersion[64] = {};
    DWORD nBytes = sizeof szVersion - 1;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\DirectX", "Version", RRF_RT_REG_SZ, nullptr,
                     szVersion, &nBytes) != ERROR_SUCCESS)
        szVersion[0] = '\0';
    return IsDirectXVersionEnough(szVersion);
}

VS_FIXEDFILEINFO GetOwnVersion()
{
    VS_FIXEDFILEINFO version = {};
    char szPath[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, szPath, MAX_PATH))
        return version;
    DWORD nHandle = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeA(szPath, &nHandle));
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    if (!info.empty() && GetFileVersionInfoA(szPath, 0, static_cast<DWORD>(info.size()), info.data()) &&
        VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength) && pFixed &&
        nLength >= sizeof(VS_FIXEDFILEINFO))
        version = *pFixed;
    return version;
}

uint16_t GetOwnBuildNumber()
{
    return static_cast<uint16_t>(GetOwnVersion().dwProductVersionLS & 0xFFFF);
}

bool IsWindowsVistaOrLater()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version))
        return false;
#pragma GCC diagnostic pop
    return version.dwMajorVersion > 5;
}
