#pragma once
// The engine's classes made and run as the program makes and runs them.
#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"

namespace engine_calls {

constexpr DWORD kAnyContext = 0x17;   // what the program passes

template <class Interface>
CComPtr<Interface> Create(const CLSID& clsid)
{
    CComPtr<Interface> object;
    CoCreateInstance(clsid, nullptr, kAnyContext, __uuidof(Interface), reinterpret_cast<void**>(&object));
    return object;
}

// Starts the object's task and waits for its end. False when it has no task,
// would not start, could not be asked, or ran longer than timeoutMs (it is
// aborted then).
bool RunToEnd(IUnknown* object, DWORD timeoutMs = 60000);

} // namespace engine_calls
