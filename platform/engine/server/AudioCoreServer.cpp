// AudioCore.dll: the engine's in-process COM server.
#include <windows.h>

#include "ClassTable.h"
#include "classlib/com/ServerEntryPoints.h"

namespace {

const std::vector<ServerClass>& AllClasses()
{
    static const std::vector<ServerClass> classes = [] {
        std::vector<ServerClass> all;
        for (auto area :
             {EngineClasses, FormatClasses, ConversionClasses, DeviceClasses, PlugInClasses, EffectClasses}) {
            auto entries = area();
            all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }();
    return classes;
}

// The program's component lists come and go with the classes.
class CAudioCoreModule : public CServerModule
{
public:
    using CServerModule::CServerModule;

    HRESULT RegisterServer()
    {
        HRESULT result = CServerModule::RegisterServer();
        if (SUCCEEDED(result))
            result = RegisterFormatLists(true);
        if (SUCCEEDED(result))
            result = RegisterDeviceLists(true);
        return result;
    }

    HRESULT UnregisterServer()
    {
        RegisterFormatLists(false);
        RegisterDeviceLists(false);
        return CServerModule::UnregisterServer();
    }
};

CAudioCoreModule g_module(AllClasses().data(), AllClasses().size());

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
