#pragma once
// The entry points of an in-process server DLL, each forwarded to the DLL's
// module: a CServerModule, or a class derived from it that adds registration
// steps of its own (the calls go to the module's class as written).
//
//   CServerModule g_module(kClasses);     // in an unnamed namespace
//   SERVER_DLL_ENTRY_POINTS(g_module)     // at global scope
//
// A DLL with more to do when it loads writes its own DllMain, hands the
// instance to the module there, and uses SERVER_CLASS_ENTRY_POINTS for the
// four COM entry points alone. The .def file of the DLL exports them.
#include <windows.h>
#include <ole2.h>

#include "classlib/com/ServerModule.h"

#define SERVER_CLASS_ENTRY_POINTS(module)                                                                             \
    STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                                               \
    {                                                                                                                  \
        return (module).GetClassObject(clsid, iid, object);                                                           \
    }                                                                                                                  \
    STDAPI DllCanUnloadNow()                                                                                           \
    {                                                                                                                  \
        return (module).CanUnloadNow();                                                                               \
    }                                                                                                                  \
    STDAPI DllRegisterServer()                                                                                         \
    {                                                                                                                  \
        return (module).RegisterServer();                                                                             \
    }                                                                                                                  \
    STDAPI DllUnregisterServer()                                                                                       \
    {                                                                                                                  \
        return (module).UnregisterServer();                                                                           \
    }

// The module learns its instance when the DLL loads; the DLL wants no
// notifications of threads.
#define SERVER_DLL_ENTRY_POINTS(module)                                                                               \
    extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)                                           \
    {                                                                                                                  \
        if (reason == DLL_PROCESS_ATTACH) {                                                                            \
            (module).SetInstance(instance);                                                                            \
            DisableThreadLibraryCalls(instance);                                                                       \
        }                                                                                                              \
        return TRUE;                                                                                                   \
    }                                                                                                                  \
    SERVER_CLASS_ENTRY_POINTS(module)
