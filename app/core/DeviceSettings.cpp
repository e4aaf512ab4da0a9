#include "DeviceSettings.h"

#include <cstring>
#include <memory>

#include "classlib/app/WinApp.h"

namespace {

// {0F624912-2C3D-4AD0-A434-24BB79455934}
const CLSID kDefaultPlaybackDriver = {0x0F624912, 0x2C3D, 0x4AD0, {0xA4, 0x34, 0x24, 0xBB, 0x79, 0x45, 0x59, 0x34}};
// {741C76E5-C902-4473-BC30-AEB76CBE99A3}
const CLSID kDefaultRecordingDriver = {0x741C76E5, 0xC902, 0x4473, {0xBC, 0x30, 0xAE, 0xB7, 0x6C, 0xBE, 0x99, 0xA3}};

const char kDriverEntry[] = "DriverCLSID";
const char kDeviceEntry[] = "DeviceIndex";

const char* SectionOf(bool bRecording)
{
    return bRecording ? "Recording Device" : "Playback Device";
}

} // namespace

CLSID DefaultDriverClass(bool bRecording)
{
    return bRecording ? kDefaultRecordingDriver : kDefaultPlaybackDriver;
}

CLSID ReadDeviceSettings(bool bRecording, int& nDeviceIndex)
{
    CWinApp* pApp = AfxGetApp();
    const char* pszSection = SectionOf(bRecording);
    CLSID driver = DefaultDriverClass(bRecording);
    nDeviceIndex = 0;
    if (!pApp)
        return driver;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (pApp->GetProfileBinary(pszSection, kDriverEntry, &pData, &nBytes)) {
        std::unique_ptr<BYTE[]> owned(pData);
        // Anything but a whole class identifier is not ours to follow.
        if (nBytes == sizeof(CLSID))
            std::memcpy(&driver, pData, sizeof(CLSID));
    }
    nDeviceIndex = static_cast<int>(pApp->GetProfileInt(pszSection, kDeviceEntry, 0));
    return driver;
}

void WriteDeviceSettings(bool bRecording, REFCLSID driver, int nDeviceIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    const char* pszSection = SectionOf(bRecording);
    pApp->WriteProfileInt(pszSection, kDeviceEntry, nDeviceIndex);
    pApp->WriteProfileBinary(pszSection, kDriverEntry, reinterpret_cast<LPBYTE>(const_cast<CLSID*>(&driver)),
                             sizeof(CLSID));
}
