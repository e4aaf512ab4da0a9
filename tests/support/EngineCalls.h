#pragma once
// The engine's classes made and run as the program makes and runs them.
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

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

// Tells the engine the VST folders the user listed, as the program does: the
// engine loads VST plug-ins from these only. False when it could not be told.
bool ListVstFolders(const std::vector<std::string>& folders);

} // namespace engine_calls
