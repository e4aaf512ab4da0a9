#pragma once
// The program's component lists under HKEY_LOCAL_MACHINE
// "Software\V-EKO\Tarnwick 5\<list>" ("Import Filters", "Export Filters",
// "Audio Output Drivers", "Audio Input Drivers"): one REG_SZ value per
// component whose data is its class identifier in registry text form.

#include <windows.h>

struct ComponentListing
{
    const char* list;
    const char* valueName;
    const CLSID* clsid;
};

// Adds the values (registration) or removes exactly these values again
// (unregistration), leaving other components' values alone.
HRESULT WriteComponentListings(const ComponentListing* listings, size_t count, bool add);
