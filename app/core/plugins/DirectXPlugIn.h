// A DirectX plug-in (a DirectShow filter) as the engine's effect: the filter
// inside the engine's wrapper transform, which runs it in the plug-in host
// process under its watchdog.
#pragma once

#include <windows.h>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"

// Null when the class makes no DirectShow filter or the engine has no
// wrapper.
CComPtr<IAudioTransform> CreateDirectXPlugIn(REFCLSID clsid);
