#include "StartupChecks.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "classlib/app/WinApp.h"

namespace {

// {0F624912-2C3D-4AD0-A434-24BB79455934}
const CLSID kDefaultPlaybackDriver = {0x0F624912, 0x2C3D, 0x4AD0, {0xA4, 0x34, 0x24, 0xBB, 0x79, 0x45, 0x59, 0x34}};
// {741C76E5-C902-4473-BC30-AEB76CBE99A3}
const CLSID kDefaultRecordingDriver = {0x741C76E5, 0xC902, 0x4473, {0xBC, 0x30, 0xAE, 0xB7, 0x6C, 0xBE, 0x99, 0xA3}};

} // namespace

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

CLSID DefaultDriverClass(bool bRecording)
{
    return bRecording ? kDefaultRecordingDriver : kDefaultPlaybackDriver;
}

CLSID ReadDeviceSettings(bool bRecording, int& nDeviceIndex)
{
    CWinApp* pApp = AfxGetApp();
    const char* pszSection = bRecording ? "Recording Device" : "Playback Device";
    CLSID driver = DefaultDriverClass(bRecording);
    nDeviceIndex = 0;
    if (!pApp)
        return driver;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (pApp->GetProfileBinary(pszSection, "DriverCLSID", &pData, &nBytes)) {
        std::unique_ptr<BYTE[]> owned(pData);
        // Anything but a whole class identifier is not ours to follow.
        if (nBytes == sizeof(CLSID))
            std::memcpy(&driver, pData, sizeof(CLSID));
    }
    nDeviceIndex = static_cast<int>(pApp->GetProfileInt(pszSection, "DeviceIndex", 0));
    return driver;
}

uint16_t GetOwnBuildNumber()
{
    char szPath[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, szPath, MAX_PATH))
        return 0;
    DWORD nHandle = 0;
    const DWORD nSize = GetFileVersionInfoSizeA(szPath, &nHandle);
    if (nSize == 0)
        return 0;
    std::vector<BYTE> info(nSize);
    if (!GetFileVersionInfoA(szPath, 0, nSize, info.data()))
        return 0;
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    if (!VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength) || !pFixed ||
        nLength < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return static_cast<uint16_t>(pFixed->dwProductVersionLS & 0xFFFF);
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
