#pragma once
// A DirectX plug-in's settings: what its filter's IPersistStream saves (no
// bytes for a filter without one), as the engine keeps them and hands them
// between its process and the plug-in host as a safe array of bytes.
// Saving and loading run the plug-in's code through a guarded call: E_ABORT
// when the plug-in crashed in it (reason tells so), after which the filter
// must not be called again.
#include <windows.h>
#include <strmif.h>

#include "classlib/com/SafeArray.h"

#include <cstdint>
#include <string>
#include <vector>

using FilterSettings = std::vector<std::uint8_t>;

HRESULT SaveFilterSettings(IBaseFilter* filter, FilterSettings& settings, std::string& reason);
// No bytes leave the filter's own settings as they are.
HRESULT LoadFilterSettings(IBaseFilter* filter, const FilterSettings& settings, std::string& reason);

HRESULT SettingsToArray(const FilterSettings& settings, CComSafeArray& array);
HRESULT SettingsFromArray(SAFEARRAY* array, FilterSettings& settings);
