// The server entries of the engine's playback and input drivers, plug-in
// scanner, and the drivers' places in the program's driver lists.
#include "ClassTable.h"

#include "devices/InputDriver.h"
#include "devices/PlaybackDriver.h"
#include "formats/ComponentList.h"
#include "plugins/PlugInScanner.h"

std::vector<ServerClass> DeviceClasses()
{
    return {
        {&CLSID_MmePlaybackDriver, "AudioCore.MmePlaybackDriver.1", "AudioCore.MmePlaybackDriver",
         "MME Playback Driver", "Both", &ComObject<CPlaybackDriver>::Create, ServerClassProgrammable},
        {&CLSID_MmeInputDriver, "AudioCore.MmeInputDriver.1", "AudioCore.MmeInputDriver", "MME Recording Driver",
         "Both", &ComObject<CInputDriver>::Create, ServerClassProgrammable},
        {&CLSID_PlugInScanner, "AudioCore.PlugInScanner.1", "AudioCore.PlugInScanner", "PlugInScanner Class",
         "Apartment", &ComObject<CPlugInScanner>::Create, ServerClassProgrammable},
    };
}

HRESULT RegisterDeviceLists(bool add)
{
    static const ComponentListing listings[] = {
        {"Audio Output Drivers", "MME", &CLSID_MmePlaybackDriver},
        {"Audio Input Drivers", "MME", &CLSID_MmeInputDriver},
    };
    return WriteComponentListings(listings, std::size(listings), add);
}
