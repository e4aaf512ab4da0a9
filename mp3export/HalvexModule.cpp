// Server exports of Halvex.dll.
#include "HalvexModule.h"

#include <new>
#include <string>

#include <oleauto.h>
#include <olectl.h>

#include "Halvex.h"
#include "LameExport.h"

CHalvexModule g_halvexModule;

namespace {

const char kClsid[] = "{71A6C210-5EB3-4c4c-954B-4C7A49E78618}";
const char kLibid[] = "{A7D8BC02-A45F-48D7-8B53-31410B7939A0}";
const char kFriendlyName[] = "CLameExport Object";
const char kProgId[] = "Halvex.LameExport.1";
const char kIndependentProgId[] = "Halvex.LameExport";

class CLameExportFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object: it locks the module while referenced.
    STDMETHODIMP_(ULONG) AddRef() override
    {
        g_halvexModule.Lock();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        g_halvexModule.Unlock();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return CLameExport::Create(outer, iid, object);
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            g_halvexModule.Lock();
        else
            g_halvexModule.Unlock();
        return S_OK;
    }
};

CLameExportFactory g_factory;

HRESULT SetKeyValue(const std::string& key, const char* name, const std::string& value)
{
    HKEY handle = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &handle, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }
    return HRESULT_FROM_WIN32(status);
}

HRESULT DeleteKeyTree(const std::string& key)
{
    const LONG status = RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

std::string ModulePath()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(g_halvexModule.Instance(), path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

HRESULT RegisterClassEntries(const std::string& modulePath)
{
    const std::string classKey = std::string("CLSID\\") + kClsid;
    const struct {
        std::string key;
        const char* name;
        std::string value;
    } entries[] = {
        {kProgId, nullptr, kFriendlyName},
        {std::string(kProgId) + "\\CLSID", nullptr, kClsid},
        {kIndependentProgId, nullptr, kFriendlyName},
        {std::string(kIndependentProgId) + "\\CLSID", nullptr, kClsid},
        {std::string(kIndependentProgId) + "\\CurVer", nullptr, kProgId},
        {classKey, nullptr, kFriendlyName},
        {classKey, "AppID", kLibid},
        {classKey + "\\ProgID", nullptr, kProgId},
        {classKey + "\\VersionIndependentProgID", nullptr, kIndependentProgId},
        {classKey + "\\InprocServer32", nullptr, modulePath},
        {classKey + "\\InprocServer32", "ThreadingModel", "apartment"},
        {classKey + "\\TypeLib", nullptr, kLibid},
    };
    for (const auto& entry : entries) {
        const HRESULT result = SetKeyValue(entry.key, entry.name, entry.value);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT RegisterTypeLibrary(const std::string& modulePath)
{
    std::wstring widePath(modulePath.begin(), modulePath.end());
    ITypeLib* library = nullptr;
    const HRESULT result = LoadTypeLibEx(widePath.c_str(), REGKIND_REGISTER, &library);
    if (library)
        library->Release();
    return result;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_halvexModule.SetInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllCanUnloadNow()
{
    return g_halvexModule.CanUnload() ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_CLameExport)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

STDAPI DllRegisterServer()
{
    const std::string modulePath = ModulePath();
    if (modulePath.empty())
        return HRESULT_FROM_WIN32(GetLastError());
    HRESULT result = RegisterClassEntries(modulePath);
    if (SUCCEEDED(result))
        result = RegisterTypeLibrary(modulePath);
    return result;
}

STDAPI DllUnregisterServer()
{
    for (const std::string& key : {std::string("CLSID\\") + kClsid, std::string(kProgId),
                                   std::string(kIndependentProgId)}) {
        const HRESULT result = DeleteKeyTree(key);
        if (FAILED(result))
            return result;
    }
    return UnRegisterTypeLib(LIBID_Halvex, 1, 0, 0x409, SYS_WIN64);
}
