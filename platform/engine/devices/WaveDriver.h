#pragma once
// What the default playback and recording drivers share: the selected
// device and format, the machine's device list, the settings message and
// the free-threaded marshaler that lets every apartment call them directly.

#include <windows.h>
#include <ole2.h>

#include "classlib/com/FreeThreadedMarshaler.h"

#include <mutex>
#include <string>
#include <vector>

class CWaveDriver
{
protected:
    using DeviceNames = std::vector<std::string> (*)();
    explicit CWaveDriver(DeviceNames machineNames) : m_machineNames(machineNames) {}

    HRESULT CreateMarshaler(IUnknown* controlling);
    HRESULT SelectDeviceIndex(LONG index);
    HRESULT StoreFormat(LONG rate, SHORT channels);
    HRESULT CountDevices(LONG* count);
    HRESULT NameDevice(LONG index, BSTR* name);
    HRESULT ShowDeviceSettings(HWND parent);

    std::mutex m_lock;            // guards the members of both bases
    LONG m_device = 0;
    long m_rate = 44100;
    int m_channels = 2;
    CFreeThreadedMarshaler m_marshaler;

private:
    DeviceNames m_machineNames;
};
