// An MCI "cdaudio" driver over the CD engine's drives: it answers what a
// CD audio device tells about the disc in the system's default drive (the
// first listed drive that holds a disc) from that drive's image. It opens,
// sets the time format and reports the number of tracks, each track's type,
// position and length; it does not play.
//
// Positions are absolute, as a real drive reports them: a sector's time
// includes the two-second lead-in (150 frames). The last track's length is
// one frame short of the lead-out, as Windows reports it.
#include <windows.h>
#include <mmddk.h>
#include <mmsystem.h>

#include <memory>
#include <string>

#include "cdengine/DiscReader.h"
#include "cdengine/DriveFolders.h"
#include "classlib/core/RegistryKey.h"

// The driver's data of an MCI device (winmm exports them; the headers do not
// declare them).
extern "C" {
DWORD_PTR WINAPI mciGetDriverData(MCIDEVICEID nDeviceId);
BOOL WINAPI mciSetDriverData(MCIDEVICEID nDeviceId, DWORD_PTR nData);
}

namespace {

const DWORD kLeadIn = 150;
const DWORD kFramesPerSecond = 75;
// Where the system looks up the driver of an MCI device type: 16-bit-era
// "MCI" (which Wine reads) and "MCI32" (which Windows reads).
const char* const kMciKeys[] = {"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI",
                                "Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI32"};
const char kDeviceType[] = "cdaudio";
const char kSystemDriver[] = "mcicda.dll";

HINSTANCE g_hModule = nullptr;

// One open device: the disc it saw when it was opened, and its time format.
struct OpenDevice
{
    cdengine::DiscImage disc;
    bool bDisc = false;
    DWORD nTimeFormat = MCI_FORMAT_MSF;
};

bool LoadDefaultDisc(cdengine::DiscImage& disc)
{
    std::string binPath;
    for (const std::string& folder : cdengine::ReadDriveFolders())
        if (cdengine::LoadDisc(folder, disc, binPath))
            return true;
    return false;
}

DWORD TimeOf(const OpenDevice& device, DWORD nFrames, bool bAbsolute)
{
    if (device.nTimeFormat == MCI_FORMAT_FRAMES || device.nTimeFormat == MCI_FORMAT_MILLISECONDS)
        return device.nTimeFormat == MCI_FORMAT_FRAMES ? nFrames : nFrames * 1000 / kFramesPerSecond;
    if (bAbsolute)
        nFrames += kLeadIn;
    return MCI_MAKE_MSF(nFrames / (60 * kFramesPerSecond), nFrames / kFramesPerSecond % 60,
                        nFrames % kFramesPerSecond);
}

DWORD SetDevice(OpenDevice& device, DWORD nFlags, const MCI_SET_PARMS* pParms)
{
    if (!(nFlags & MCI_SET_TIME_FORMAT))
        return 0;
    if (!pParms)
        return MCIERR_NULL_PARAMETER_BLOCK;
    if (pParms->dwTimeFormat != MCI_FORMAT_MSF && pParms->dwTimeFormat != MCI_FORMAT_FRAMES &&
        pParms->dwTimeFormat != MCI_FORMAT_MILLISECONDS)
        return MCIERR_BAD_TIME_FORMAT;
    device.nTimeFormat = pParms->dwTimeFormat;
    return 0;
}

DWORD Status(const OpenDevice& device, DWORD nFlags, MCI_STATUS_PARMS* pParms)
{
    if (!pParms)
        return MCIERR_NULL_PARAMETER_BLOCK;
    if (!(nFlags & MCI_STATUS_ITEM))
        return MCIERR_MISSING_PARAMETER;
    if (pParms->dwItem == MCI_STATUS_MEDIA_PRESENT) {
        pParms->dwReturn = device.bDisc ? TRUE : FALSE;
        return 0;
    }
    if (!device.bDisc)
        return MCIERR_DEVICE_NOT_READY;
    const DWORD nTracks = static_cast<DWORD>(device.disc.tracks.size());
    const bool bTrack = (nFlags & MCI_TRACK) != 0;
    if (bTrack && (pParms->dwTrack < 1 || pParms->dwTrack > nTracks))
        return MCIERR_OUTOFRANGE;
    const cdengine::DiscImage::Track* pTrack = bTrack ? &device.disc.tracks[pParms->dwTrack - 1] : nullptr;
    switch (pParms->dwItem) {
    case MCI_STATUS_NUMBER_OF_TRACKS:
        pParms->dwReturn = nTracks;
        return 0;
    case MCI_CDA_STATUS_TYPE_TRACK:
        if (!pTrack)
            return MCIERR_MISSING_PARAMETER;
        pParms->dwReturn = pTrack->bData ? MCI_CDA_TRACK_OTHER : MCI_CDA_TRACK_AUDIO;
        return 0;
    case MCI_STATUS_POSITION:
        pParms->dwReturn = TimeOf(device, pTrack ? static_cast<DWORD>(pTrack->layout.nStart) : 0, true);
        return 0;
    case MCI_STATUS_LENGTH: {
        if (!pTrack) {
            pParms->dwReturn = TimeOf(device, static_cast<DWORD>(device.disc.Sectors()), false);
            return 0;
        }
        DWORD nLength = static_cast<DWORD>(pTrack->layout.nEnd - pTrack->layout.nStart);
        if (pParms->dwTrack == nTracks && nLength > 0)
            --nLength;
        pParms->dwReturn = TimeOf(device, nLength, false);
        return 0;
    }
    case MCI_STATUS_TIME_FORMAT:
        pParms->dwReturn = device.nTimeFormat;
        return 0;
    case MCI_STATUS_MODE:
        pParms->dwReturn = MCI_MODE_STOP;
        return 0;
    case MCI_STATUS_READY:
        pParms->dwReturn = TRUE;
        return 0;
    default:
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

LRESULT OpenDriver(LPARAM lParam)
{
    auto* pParms = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(lParam);
    if (!pParms)
        return 1; // opened for configuration
    auto device = std::make_unique<OpenDevice>();
    device->bDisc = LoadDefaultDisc(device->disc);
    pParms->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
    pParms->wType = MCI_DEVTYPE_CD_AUDIO;
    ::mciSetDriverData(pParms->wDeviceID, reinterpret_cast<DWORD_PTR>(device.release()));
    return pParms->wDeviceID;
}

OpenDevice* DeviceOf(DWORD_PTR nDeviceId)
{
    return reinterpret_cast<OpenDevice*>(::mciGetDriverData(static_cast<MCIDEVICEID>(nDeviceId)));
}

} // namespace

extern "C" LRESULT WINAPI DriverProc(DWORD_PTR nDeviceId, HDRVR hDriver, UINT nMessage, LPARAM lParam1,
                                     LPARAM lParam2)
{
    switch (nMessage) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
        return 1;
    case DRV_OPEN:
        return OpenDriver(lParam2);
    case DRV_CLOSE:
        delete DeviceOf(nDeviceId);
        ::mciSetDriverData(static_cast<MCIDEVICEID>(nDeviceId), 0);
        return 1;
    case DRV_QUERYCONFIGURE:
        return 0;
    default:
        break;
    }
    if (nMessage < DRV_MCI_FIRST || nMessage > DRV_MCI_LAST)
        return ::DefDriverProc(nDeviceId, hDriver, nMessage, lParam1, lParam2);
    OpenDevice* pDevice = DeviceOf(nDeviceId);
    if (!pDevice)
        return MCIERR_INVALID_DEVICE_ID;
    const DWORD nFlags = static_cast<DWORD>(lParam1);
    switch (nMessage) {
    case MCI_OPEN_DRIVER:
    case MCI_CLOSE_DRIVER:
    case MCI_STOP:
    case MCI_PAUSE:
        return 0;
    case MCI_SET:
        return SetDevice(*pDevice, nFlags, reinterpret_cast<const MCI_SET_PARMS*>(lParam2));
    case MCI_STATUS:
        return Status(*pDevice, nFlags, reinterpret_cast<MCI_STATUS_PARMS*>(lParam2));
    default:
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID)
{
    if (nReason == DLL_PROCESS_ATTACH) {
        g_hModule = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
    }
    return TRUE;
}

namespace {

HRESULT SetSystemDriver(const std::string& driver)
{
    for (const char* pszKey : kMciKeys) {
        RegistryKey key;
        LONG nResult = key.Create(HKEY_LOCAL_MACHINE, pszKey, KEY_SET_VALUE);
        if (nResult == ERROR_SUCCESS)
            nResult = ::RegSetValueExA(key.Get(), kDeviceType, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(driver.c_str()),
                                       static_cast<DWORD>(driver.size() + 1));
        if (nResult != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(nResult);
    }
    return S_OK;
}

} // namespace

// Makes this DLL the system's cdaudio driver. MCI splits a driver's entry at
// its first blank, so a path with blanks cannot be registered.
extern "C" HRESULT WINAPI DllRegisterServer()
{
    char path[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameA(g_hModule, path, sizeof path);
    if (nLength == 0 || nLength >= sizeof path)
        return HRESULT_FROM_WIN32(::GetLastError());
    if (std::string(path).find(' ') != std::string::npos)
        return E_FAIL;
    return SetSystemDriver(path);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return SetSystemDriver(kSystemDriver);
}
