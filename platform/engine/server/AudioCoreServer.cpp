// AudioCore.dll: the engine's in-process COM server.
#include <windows.h>

#include "ClassTable.h"

namespace {

const std::vector<ServerClass>& AllClasses()
{
    static const std::vector<ServerClass> classes = [] {
        std::vector<ServerClass> all;
        for (auto area : {EngineClasses, FormatClasses, ConversionClasses, DeviceClasses}) {
            auto entries = area();
            all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }();
    return classes;
}

CServerModule g_module(AllClasses().data(), AllClasses().size());

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module.SetInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return g_module.GetClassObject(clsid, iid, object);
}

STDAPI DllCanUnloadNow()
{
    return g_module.CanUnloadNow();
}

STDAPI DllRegisterServer()
{
    HRESULT result = g_module.RegisterServer();
    if (SUCCEEDED(result))
        result = RegisterFormatLists(true);
    if (SUCCEEDED(result))
        result = RegisterDeviceLists(true);
    return result;
}

STDAPI DllUnregisterServer()
{
    RegisterFormatLists(false);
    RegisterDeviceLists(false);
    return g_module.UnregisterServer();
}
