#pragma once
// The engine server's classes, contributed by area: each area's file
// returns the entries of its own classes, and AudioCoreServer.cpp joins them.

#include "classlib/com/ServerModule.h"

#include <vector>

std::vector<ServerClass> EngineClasses();       // audio objects and storage
std::vector<ServerClass> FormatClasses();       // import and export filters
std::vector<ServerClass> ConversionClasses();   // converters, copies, silence, spectrum
std::vector<ServerClass> DeviceClasses();       // playback and input drivers, plug-in scanner
std::vector<ServerClass> PlugInClasses();       // DirectShow filters, plug-in hosts
std::vector<ServerClass> EffectClasses();       // effect transforms and their property pages

// The program's component lists under HKEY_LOCAL_MACHINE, written at
// registration and removed at unregistration.
HRESULT RegisterFormatLists(bool add);   // "Import Filters", "Export Filters"
HRESULT RegisterDeviceLists(bool add);   // "Audio Output Drivers", "Audio Input Drivers"
