// Server exports of Halvex.dll.
#include "HalvexModule.h"

#include <string>

#include "Halvex.h"
#include "LameExport.h"
#include "classlib/com/ServerEntryPoints.h"

namespace {

// The type library's LIBID, also the server's AppID.
const char kModuleGuid[] = "{A7D8BC02-A45F-48D7-8B53-31410B7939A0}";
// The class identifier as the ProgIDs name it.
const char kClsid[] = "{71A6C210-5EB3-4c4c-954B-4C7A49E78618}";
const char kProgId[] = "Halvex.LameExport.1";
const char kIndependentProgId[] = "Halvex.LameExport";

const ServerClass kClasses[] = {
    {&CLSID_CLameExport, kProgId, kIndependentProgId, "CLameExport Object", "apartment", &ComObject<CLameExport>::Create,
     ServerClassProgrammable, &LIBID_Halvex},
};

const std::string kAppIdKey = std::string("AppID\\") + kModuleGuid;
const char kAppIdNameKey[] = "AppID\\Halvex.DLL";

// Registration runs with the thread locale set to the system default.
class CSystemLocale
{
public:
    CSystemLocale() : m_saved(GetThreadLocale()) { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    ~CSystemLocale() { SetThreadLocale(m_saved); }
    CSystemLocale(const CSystemLocale&) = delete;
    CSystemLocale& operator=(const CSystemLocale&) = delete;

private:
    LCID m_saved;
};

HRESULT RegisterAppId()
{
    HRESULT result = RegisterClassesValue(kAppIdKey.c_str(), nullptr, "Halvex");
    if (SUCCEEDED(result))
        result = RegisterClassesValue(kAppIdNameKey, "AppID", kModuleGuid);
    return result;
}

// The AppID key itself belongs to the system and stays.
HRESULT UnregisterAppId()
{
    HRESULT result = DeleteClassesKey(kAppIdKey.c_str());
    if (SUCCEEDED(result))
        result = DeleteClassesKey(kAppIdNameKey);
    return result;
}

HRESULT WriteProgIdClasses()
{
    HRESULT result = RegisterClassesValue((std::string(kProgId) + "\\CLSID").c_str(), nullptr, kClsid);
    if (SUCCEEDED(result))
        result = RegisterClassesValue((std::string(kIndependentProgId) + "\\CLSID").c_str(), nullptr, kClsid);
    return result;
}

} // namespace

CHalvexModule g_halvexModule;

CHalvexModule::CHalvexModule() : CServerModule(kClasses) {}

HRESULT CHalvexModule::RegisterServer()
{
    const CSystemLocale locale;
    HRESULT result = RegisterAppId();
    if (SUCCEEDED(result))
        result = CServerModule::RegisterServer();
    if (SUCCEEDED(result))
        result = WriteProgIdClasses();
    return result;
}

HRESULT CHalvexModule::UnregisterServer()
{
    const CSystemLocale locale;
    HRESULT result = CServerModule::UnregisterServer();
    if (SUCCEEDED(result))
        result = UnregisterAppId();
    return result;
}

SERVER_DLL_ENTRY_POINTS(g_halvexModule)
