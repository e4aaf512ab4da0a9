// The program's side of the audio engine: its interfaces come from the
// AudioCore type library; objects are created in any server context.
#pragma once

#include <windows.h>

#include "AudioCore.h"

// Creates an engine object and asks for the interface; S_OK or the failure.
template <class Interface>
HRESULT CreateEngineObject(REFCLSID clsid, REFIID iid, Interface** ppObject)
{
    *ppObject = nullptr;
    return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(ppObject));
}
