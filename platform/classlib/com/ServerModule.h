#pragma once
// The kit of our in-process COM servers (the engine, its controls, Halvex).
//
// A server DLL lists its classes in a table and owns one CServerModule:
//
//   const ServerClass kClasses[] = {
//       {&CLSID_Counter, "Tarnwick.Counter.1", "Tarnwick.Counter", "Counter Class",
//        "Both", &ComObject<CCounter>::Create},
//   };
//   CServerModule g_module(kClasses);
//
//   BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
//   { if (reason == DLL_PROCESS_ATTACH) g_module.SetInstance(instance); return TRUE; }
//   STDAPI DllGetClassObject(REFCLSID c, REFIID i, void** o) { return g_module.GetClassObject(c, i, o); }
//   STDAPI DllCanUnloadNow() { return g_module.CanUnloadNow(); }
//   STDAPI DllRegisterServer() { return g_module.RegisterServer(); }
//   STDAPI DllUnregisterServer() { return g_module.UnregisterServer(); }
//
// Registration writes, under HKEY_CLASSES_ROOT, for every class:
//   CLSID\{clsid}                    = description   [AppID = {appId}]
//   CLSID\{clsid}\InprocServer32     = module path, ThreadingModel = threadingModel
//   CLSID\{clsid}\ProgID, \VersionIndependentProgID, [\TypeLib = {libid}]
//   CLSID\{clsid}\Programmable, and \Control + \MiscStatus for ActiveX controls
//   <ProgID>\CLSID, <VersionIndependentProgID>\CLSID and \CurVer
// and registers the type library held in the DLL's TYPELIB resource 1, if
// any. Unregistration removes exactly these again (a ProgID only while it
// still names our class) and unregisters the type library.
#include <ole2.h>

#include <cstddef>
#include <memory>

using ServerCreator = HRESULT (*)(IUnknown* outer, REFIID iid, void** object);

enum ServerClassFlags : unsigned
{
    ServerClassPlain = 0,
    ServerClassProgrammable = 1, // automation objects ("Programmable" key)
    ServerClassControl = 2,      // ActiveX controls ("Control" and "MiscStatus")
};

// The status our ActiveX controls register: sized by their container,
// active in place while visible, and told their site before loading.
constexpr DWORD kControlMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                     OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

struct ServerClass
{
    const CLSID* clsid;
    const char* progId;                   // "Vendor.Class.1", or nullptr
    const char* versionIndependentProgId; // "Vendor.Class", or nullptr
    const char* description;
    const char* threadingModel;           // "Apartment", "Both" or "Free"
    ServerCreator create;
    unsigned flags = ServerClassPlain;
    const GUID* appId = nullptr;
    DWORD miscStatus = 0;                 // OLEMISC_* bits of a control
};

class CServerModule
{
public:
    template <size_t N>
    explicit CServerModule(const ServerClass (&classes)[N]) : CServerModule(classes, N)
    {
    }
    CServerModule(const ServerClass* classes, size_t count);
    ~CServerModule();
    CServerModule(const CServerModule&) = delete;
    CServerModule& operator=(const CServerModule&) = delete;

    void SetInstance(HINSTANCE instance) { m_instance = instance; }
    HINSTANCE Instance() const { return m_instance; }

    // Objects and server locks (IClassFactory::LockServer) count here.
    void Lock();
    void Unlock();
    LONG LockCount() const { return m_locks; }

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
    HRESULT CanUnloadNow() const { return m_locks == 0 ? S_OK : S_FALSE; }
    // The first failing step stops registration and its HRESULT is returned.
    HRESULT RegisterServer();
    HRESULT UnregisterServer();

    // The module of this DLL (or program); null when it has none.
    static CServerModule* Current();

private:
    class Factory;
    const ServerClass* m_classes;
    size_t m_count;
    std::unique_ptr<Factory[]> m_factories;
    HINSTANCE m_instance = nullptr;
    volatile LONG m_locks = 0;
};

// Registry helpers for servers that write further entries of their own.
// Both act under HKEY_CLASSES_ROOT.
HRESULT RegisterClassesValue(const char* key, const char* valueName, const char* value);
HRESULT DeleteClassesKey(const char* key);
