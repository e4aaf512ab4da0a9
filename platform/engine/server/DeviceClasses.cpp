// The server entries of the engine's playback and input drivers, plug-in scanner.
#include "ClassTable.h"

std::vector<ServerClass> DeviceClasses()
{
    return {};
}

HRESULT RegisterDeviceLists(bool)
{
    return S_OK;
}
