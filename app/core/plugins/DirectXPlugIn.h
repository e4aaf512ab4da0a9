// A DirectX plug-in (a DirectShow filter) as the engine's effect: the filter
// inside the engine's wrapper transform, which makes and runs it in the
// plug-in host process under its watchdog. Nothing of a plug-in's own code
// runs in the program's process.
#pragma once

#include <windows.h>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"

// The wrapper over the class's filter, made in the plug-in host. Null when
// the class makes no DirectShow filter, the engine has no wrapper, or the
// plug-in crashed or hung as it was made: pResult then tells which (E_ABORT
// for a plug-in that failed, its account left as the thread's error
// information).
CComPtr<IAudioTransform> CreateDirectXPlugIn(REFCLSID clsid, HRESULT* pResult = nullptr);

// True for a class that a library other than the engine's would serve in
// this process: its code is a plug-in's, made only in the plug-in host.
bool IsPlugInClass(REFCLSID clsid);
