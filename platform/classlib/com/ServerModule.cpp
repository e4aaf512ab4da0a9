#include "classlib/com/ServerModule.h"
#include "classlib/core/RegistryKey.h"

#include <oleauto.h>
#include <olectl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/GuidString.h"
#include "classlib/core/Exceptions.h"

namespace {

CServerModule* g_current = nullptr;

std::string ClsidKey(const ServerClass& entry)
{
    return "CLSID\\" + GuidToString(*entry.clsid);
}

bool ReadClassesValue(const std::string& key, std::string& value)
{
    char buffer[256];
    DWORD size = sizeof buffer;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value = buffer;
    return true;
}

bool ClassesKeyExists(const std::string& key)
{
    RegistryKey handle;
    return handle.Open(HKEY_CLASSES_ROOT, key.c_str(), KEY_READ) == ERROR_SUCCESS;
}

std::wstring WidePath(const std::string& path)
{
    // Paths reach the type library functions in the ANSI code page the
    // module name was returned in.
    std::wstring wide(path.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

class TypeLibrary
{
public:
    // Loads TYPELIB resource 1 of the module, when it has one.
    explicit TypeLibrary(HINSTANCE instance, const std::string& modulePath)
    {
        if (!FindResourceA(instance, MAKEINTRESOURCEA(1), "TYPELIB"))
            return;
        m_result = LoadTypeLibEx(WidePath(modulePath).c_str(), REGKIND_NONE, &m_library);
        if (SUCCEEDED(m_result)) {
            TLIBATTR* attributes = nullptr;
            m_result = m_library->GetLibAttr(&attributes);
            if (SUCCEEDED(m_result)) {
                m_attributes = *attributes;
                m_library->ReleaseTLibAttr(attributes);
            }
        }
    }

    bool Present() const { return m_library != nullptr; }
    HRESULT LoadResult() const { return m_result; }
    const GUID& Id() const { return m_attributes.guid; }

    HRESULT Register(const std::string& modulePath) const
    {
        const std::string folder = modulePath.substr(0, modulePath.find_last_of('\\'));
        std::wstring widePath = WidePath(modulePath);
        std::wstring wideFolder = WidePath(folder);
        return RegisterTypeLib(m_library, widePath.data(), wideFolder.data());
    }

    HRESULT Unregister() const
    {
        const HRESULT result = UnRegisterTypeLib(m_attributes.guid, m_attributes.wMajorVerNum,
                                                 m_attributes.wMinorVerNum, m_attributes.lcid, m_attributes.syskind);
        // Removing what is already gone is no failure.
        if (FAILED(result) && !ClassesKeyExists("TypeLib\\" + GuidToString(m_attributes.guid)))
            return S_OK;
        return result;
    }

private:
    CComPtr<ITypeLib> m_library;
    TLIBATTR m_attributes = {};
    HRESULT m_result = S_OK;
};

// Removes what an earlier registration left under the class key and this
// one did not write: the subkeys not named, and the AppID value unless kept.
void RemoveUnwrittenEntries(const std::string& key, const std::vector<std::string>& written, bool keepAppId)
{
    RegistryKey handle;
    if (handle.Open(HKEY_CLASSES_ROOT, key.c_str(), KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return;
    std::vector<std::string> stale;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(handle.Get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const bool kept = std::any_of(written.begin(), written.end(),
                                      [&](const std::string& subKey) { return lstrcmpiA(subKey.c_str(), name) == 0; });
        if (!kept)
            stale.emplace_back(name);
    }
    for (const std::string& subKey : stale)
        RegDeleteTreeA(handle.Get(), subKey.c_str());
    if (!keepAppId)
        RegDeleteValueA(handle.Get(), "AppID");
}

HRESULT RegisterServerClass(const ServerClass& entry, const std::string& modulePath, const GUID* typeLibId)
{
    const std::string key = ClsidKey(entry);
    const std::string clsid = GuidToString(*entry.clsid);
    // Written over an earlier registration in place, so that the class stays
    // creatable for other processes meanwhile; what that one had and this
    // one lacks goes afterwards.
    HRESULT result = RegisterClassesValue(key.c_str(), nullptr, entry.description);
    std::vector<std::string> written;
    auto write = [&](const std::string& subKey, const char* name, const std::string& value) {
        if (SUCCEEDED(result))
            result = RegisterClassesValue(subKey.c_str(), name, value.c_str());
        if (subKey.compare(0, key.size() + 1, key + "\\") == 0)
            written.push_back(subKey.substr(key.size() + 1));
    };
    if (entry.appId)
        write(key, "AppID", GuidToString(*entry.appId));
    write(key + "\\InprocServer32", nullptr, modulePath);
    write(key + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
    if (typeLibId)
        write(key + "\\TypeLib", nullptr, GuidToString(*typeLibId));
    if (entry.flags & ServerClassProgrammable)
        write(key + "\\Programmable", nullptr, "");
    if (entry.flags & ServerClassControl) {
        write(key + "\\Control", nullptr, "");
        write(key + "\\MiscStatus", nullptr, std::to_string(entry.miscStatus));
    }
    if (entry.progId) {
        write(key + "\\ProgID", nullptr, entry.progId);
        write(entry.progId, nullptr, entry.description);
        write(std::string(entry.progId) + "\\CLSID", nullptr, clsid);
    }
    if (entry.versionIndependentProgId) {
        const std::string independent = entry.versionIndependentProgId;
        write(key + "\\VersionIndependentProgID", nullptr, independent);
        write(independent, nullptr, entry.description);
        write(independent + "\\CLSID", nullptr, clsid);
        if (entry.progId)
            write(independent + "\\CurVer", nullptr, entry.progId);
    }
    if (SUCCEEDED(result))
        RemoveUnwrittenEntries(key, written, entry.appId != nullptr);
    return result;
}

// A ProgID is removed only while it still names this class: another server
// may have taken the name over since.
HRESULT UnregisterProgId(const char* progId, const std::string& clsid)
{
    std::string registered;
    if (!progId || !ReadClassesValue(std::string(progId) + "\\CLSID", registered))
        return S_OK;
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, registered.c_str(), -1, clsid.c_str(), -1) != CSTR_EQUAL)
        return S_OK;
    return DeleteClassesKey(progId);
}

HRESULT UnregisterServerClass(const ServerClass& entry)
{
    const std::string clsid = GuidToString(*entry.clsid);
    HRESULT result = UnregisterProgId(entry.progId, clsid);
    if (SUCCEEDED(result))
        result = UnregisterProgId(entry.versionIndependentProgId, clsid);
    if (SUCCEEDED(result))
        result = DeleteClassesKey(ClsidKey(entry).c_str());
    return result;
}

} // namespace

// A class factory lives as long as the module; every reference to it locks
// the module, so COM cannot unload the DLL under a held factory.
class CServerModule::Factory : public IClassFactory
{
public:
    void Bind(CServerModule* module, const ServerClass* entry)
    {
        m_module = module;
        m_entry = entry;
    }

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
    STDMETHODIMP_(ULONG) AddRef() override
    {
        m_module->Lock();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        m_module->Unlock();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // No exception may cross the COM boundary.
        try {
            return m_entry->create(outer, iid, object);
        } catch (...) {
            return AfxExceptionToHResult();
        }
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            m_module->Lock();
        else
            m_module->Unlock();
        return S_OK;
    }

private:
    CServerModule* m_module = nullptr;
    const ServerClass* m_entry = nullptr;
};

CServerModule::CServerModule(const ServerClass* classes, size_t count)
    : m_classes(classes), m_count(count), m_factories(new Factory[count])
{
    for (size_t i = 0; i < count; ++i)
        m_factories[i].Bind(this, &classes[i]);
    g_current = this;
}

CServerModule::~CServerModule()
{
    if (g_current == this)
        g_current = nullptr;
}

CServerModule* CServerModule::Current()
{
    return g_current;
}

void CServerModule::Lock()
{
    InterlockedIncrement(&m_locks);
}

void CServerModule::Unlock()
{
    InterlockedDecrement(&m_locks);
}

HRESULT CServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (size_t i = 0; i < m_count; ++i) {
        if (*m_classes[i].clsid == clsid)
            return m_factories[i].QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CServerModule::RegisterServer()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(m_instance, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return SELFREG_E_CLASS;
    const std::string modulePath(path, length);
    const TypeLibrary library(m_instance, modulePath);
    if (FAILED(library.LoadResult()))
        return library.LoadResult();
    for (size_t i = 0; i < m_count; ++i) {
        const HRESULT result = RegisterServerClass(m_classes[i], modulePath, library.Present() ? &library.Id() : nullptr);
        if (FAILED(result))
            return result;
    }
    return library.Present() ? library.Register(modulePath) : S_OK;
}

HRESULT CServerModule::UnregisterServer()
{
    for (size_t i = 0; i < m_count; ++i) {
        const HRESULT result = UnregisterServerClass(m_classes[i]);
        if (FAILED(result))
            return result;
    }
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(m_instance, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return SELFREG_E_CLASS;
    const TypeLibrary library(m_instance, std::string(path, length));
    if (FAILED(library.LoadResult()))
        return library.LoadResult();
    return library.Present() ? library.Unregister() : S_OK;
}

void ServerModuleLock()
{
    if (CServerModule* module = CServerModule::Current())
        module->Lock();
}

void ServerModuleUnlock()
{
    if (CServerModule* module = CServerModule::Current())
        module->Unlock();
}

HRESULT RegisterClassesValue(const char* key, const char* valueName, const char* value)
{
    RegistryKey handle;
    LONG status = handle.Create(HKEY_CLASSES_ROOT, key, KEY_SET_VALUE);
    if (status == ERROR_SUCCESS)
        status = RegSetValueExA(handle.Get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>(lstrlenA(value) + 1));
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT DeleteClassesKey(const char* key)
{
    const LONG status = RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
        return S_OK;
    return HRESULT_FROM_WIN32(status);
}
