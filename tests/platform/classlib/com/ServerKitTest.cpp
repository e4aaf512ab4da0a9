// The server kit against the real peers: regsvr32 registers the test server,
// COM creates its objects, and the registry holds what registration wrote.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TestServer.h"
#include "classlib/core/RegistryKey.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/ComVariant.h"
#include "classlib/com/GuidString.h"

namespace {

const char kServer[] = "ComTestServer.dll";

std::string ReadValue(const std::string& key, const char* name = nullptr)
{
    char buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return "<missing>";
    return buffer;
}

bool KeyExists(const std::string& key)
{
    RegistryKey handle;
    if (handle.Open(HKEY_CLASSES_ROOT, key.c_str(), KEY_READ) != ERROR_SUCCESS)
        return false;
    return true;
}

class ServerKit : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_com.Ok());
        ASSERT_EQ(testing_support::RegisterServer(kServer), 0);
    }

    testing_support::ComApartment m_com;
};

TEST_F(ServerKit, RegistrationWritesClassProgIdAndTypeLibraryEntries)
{
    const std::string counter = "CLSID\\" + GuidToString(CLSID_TestCounter);
    const std::string plain = "CLSID\\" + GuidToString(CLSID_TestPlain);
    const std::string module = testing_support::BinaryPath(kServer);
    const std::string library = GuidToString(LIBID_TarnwickComTest);

    const struct
    {
        std::string key;
        const char* name;
        std::string expected;
    } cases[] = {
        {counter, nullptr, "Test Counter"},
        {counter + "\\InprocServer32", "ThreadingModel", "Both"},
        {counter + "\\ProgID", nullptr, "Tarnwick.TestCounter.1"},
        {counter + "\\VersionIndependentProgID", nullptr, "Tarnwick.TestCounter"},
        {counter + "\\TypeLib", nullptr, library},
        {counter + "\\Programmable", nullptr, ""},
        {"Tarnwick.TestCounter.1\\CLSID", nullptr, GuidToString(CLSID_TestCounter)},
        {"Tarnwick.TestCounter\\CLSID", nullptr, GuidToString(CLSID_TestCounter)},
        {"Tarnwick.TestCounter\\CurVer", nullptr, "Tarnwick.TestCounter.1"},
        {plain + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {plain + "\\ProgID", nullptr, "Tarnwick.TestPlain.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadValue(c.key, c.name), c.expected) << c.key << " " << (c.name ? c.name : "(default)");

    EXPECT_EQ(lstrcmpiA(ReadValue(counter + "\\InprocServer32").c_str(), module.c_str()), 0);
    EXPECT_FALSE(KeyExists(plain + "\\VersionIndependentProgID"));
    EXPECT_FALSE(KeyExists(plain + "\\Programmable"));
    EXPECT_TRUE(KeyExists("TypeLib\\" + library + "\\1.0"));
}

TEST_F(ServerKit, RegisteringAgainReplacesWhatAnEarlierRegistrationLeftInPlace)
{
    const std::string counter = "CLSID\\" + GuidToString(CLSID_TestCounter);
    const std::string plain = "CLSID\\" + GuidToString(CLSID_TestPlain);
    RegistryKey stale;
    ASSERT_EQ(stale.Create(HKEY_CLASSES_ROOT, (plain + "\\Control").c_str(), KEY_WRITE),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, counter.c_str(), "AppID", REG_SZ, "{0}", 4), ERROR_SUCCESS);

    // Another process creates the class while it is registered again: the
    // class must never be missing meanwhile.
    std::atomic<bool> registering{true};
    std::atomic<int> failures{0};
    std::thread creator([&] {
        testing_support::ComApartment com;
        while (registering) {
            CComPtr<IUnknown> object;
            if (FAILED(CoCreateInstance(CLSID_TestPlain, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                        reinterpret_cast<void**>(&object))))
                ++failures;
        }
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testing_support::RegisterServer(kServer), 0);
    registering = false;
    creator.join();

    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(KeyExists(plain + "\\Control"));
    EXPECT_EQ(ReadValue(counter, "AppID"), "<missing>");
    EXPECT_EQ(ReadValue(plain + "\\InprocServer32", "ThreadingModel"), "Apartment");
}

TEST_F(ServerKit, VersionIndependentProgIdCreatesTheCounter)
{
    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(L"Tarnwick.TestCounter", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestCounter);

    CComPtr<ITestCounter> counter;
    ASSERT_EQ(counter.CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    ASSERT_EQ(counter->Add(5), S_OK);
    LONG value = 0;
    ASSERT_EQ(counter->get_Value(&value), S_OK);
    EXPECT_EQ(value, 5);
}

TEST_F(ServerKit, DispatchAnswersByNameFromTheRegisteredTypeLibrary)
{
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(dispatch.CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER), S_OK);

    auto idOf = [&](const wchar_t* name) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
        return id;
    };
    EXPECT_EQ(idOf(L"Value"), 1);
    EXPECT_EQ(idOf(L"Add"), 2);

    CComVariant amount(7L);
    DISPPARAMS addParameters = {&amount, nullptr, 1, 0};
    ASSERT_EQ(dispatch->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &addParameters, nullptr, nullptr, nullptr), S_OK);

    // A string argument comes back through the dual interface's BSTR result.
    CComVariant prefix(L"total");
    DISPPARAMS describeParameters = {&prefix, nullptr, 1, 0};
    CComVariant described;
    ASSERT_EQ(dispatch->Invoke(idOf(L"Describe"), IID_NULL, 0, DISPATCH_METHOD, &describeParameters, &described,
                               nullptr, nullptr),
              S_OK);
    ASSERT_EQ(described.vt, VT_BSTR);
    EXPECT_STREQ(described.bstrVal, L"total=7");

    DISPPARAMS none = {};
    EXPECT_EQ(dispatch->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(dispatch->Invoke(1, IID_IUnknown, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(ServerKit, FreeThreadedCounterReachesAnotherApartmentUnmarshalled)
{
    CComPtr<ITestCounter> counter;
    ASSERT_EQ(counter.CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    CComPtr<IStream> stream;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestCounter, counter, &stream), S_OK);

    ITestCounter* received = nullptr;
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(CoGetInterfaceAndReleaseStream(stream.Detach(), IID_ITestCounter,
                                                     reinterpret_cast<void**>(&received)))) {
            received->Add(3);
            received->Release();
        }
        CoUninitialize();
    });
    worker.join();
    // The free-threaded marshaler hands the worker the object itself.
    EXPECT_EQ(received, counter.p);
    LONG value = 0;
    counter->get_Value(&value);
    EXPECT_EQ(value, 3);
}

// An outer object that counts its own references and aggregates the counter.
class Outer : public IUnknown
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    ULONG references = 1;
    CComPtr<IUnknown> inner;
};

TEST_F(ServerKit, AggregatedCounterDelegatesToItsOuterObject)
{
    Outer outer;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&outer.inner)),
              S_OK);
    EXPECT_EQ(outer.references, 1u);

    ITestCounter* counter = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_ITestCounter, reinterpret_cast<void**>(&counter)), S_OK);
    EXPECT_EQ(outer.references, 2u) << "the inner object's interface counts on the outer object";
    IUnknown* identity = nullptr;
    ASSERT_EQ(counter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, &outer);
    identity->Release();
    counter->Release();
    EXPECT_EQ(outer.references, 1u);
    outer.inner.Release();
}

TEST_F(ServerKit, CreationRefusesWhatAggregationRulesForbid)
{
    Outer outer;
    void* object = nullptr;
    const struct
    {
        const CLSID* clsid;
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {&CLSID_TestCounter, &IID_ITestCounter, CLASS_E_NOAGGREGATION}, // outer must ask for IUnknown
        {&CLSID_TestPlain, &IID_IUnknown, CLASS_E_NOAGGREGATION},       // class is not aggregatable
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoCreateInstance(*c.clsid, &outer, CLSCTX_INPROC_SERVER, *c.iid, &object), c.expected);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(outer.references, 1u);
}

// The exports called directly, as COM calls them.
class ServerExports
{
public:
    ServerExports() : m_module(LoadLibraryA(testing_support::BinaryPath(kServer).c_str()))
    {
        getClassObject = reinterpret_cast<decltype(getClassObject)>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DllGetClassObject")));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DllCanUnloadNow")));
    }
    ~ServerExports() { FreeLibrary(m_module); }

    HRESULT(__stdcall* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(__stdcall* canUnloadNow)() = nullptr;

private:
    HMODULE m_module;
};

TEST_F(ServerKit, ModuleStaysLoadedWhileObjectsFactoriesOrLocksLive)
{
    ServerExports exports;
    ASSERT_TRUE(exports.getClassObject && exports.canUnloadNow);
    ASSERT_EQ(exports.canUnloadNow(), S_OK);

    CComPtr<IClassFactory> factory;
    ASSERT_EQ(exports.getClassObject(CLSID_TestCounter, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(exports.canUnloadNow(), S_FALSE) << "held factory";

    CComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Release();
    EXPECT_EQ(exports.canUnloadNow(), S_FALSE) << "live object and server lock";
    object.Release();
    EXPECT_EQ(exports.canUnloadNow(), S_FALSE) << "server lock";

    ASSERT_EQ(exports.getClassObject(CLSID_TestCounter, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    factory->LockServer(FALSE);
    factory.Release();
    EXPECT_EQ(exports.canUnloadNow(), S_OK);

    void* none = nullptr;
    EXPECT_EQ(exports.getClassObject(IID_IUnknown, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServerKit, UnregistrationRemovesItsEntriesButNoProgIdTakenOverSince)
{
    const std::string foreign = "{ADCC0101-23AD-400F-B5DE-DBD7A5F7B244}";
    RegistryKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, "Tarnwick.TestPlain.1\\CLSID", KEY_SET_VALUE),
              ERROR_SUCCESS);
    RegSetValueExA(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(foreign.c_str()),
                   static_cast<DWORD>(foreign.size() + 1));

    ASSERT_EQ(testing_support::RunProcess("regsvr32.exe /s /u \"" + testing_support::BinaryPath(kServer) + "\""), 0);

    EXPECT_FALSE(KeyExists("CLSID\\" + GuidToString(CLSID_TestCounter)));
    EXPECT_FALSE(KeyExists("CLSID\\" + GuidToString(CLSID_TestPlain)));
    EXPECT_FALSE(KeyExists("Tarnwick.TestCounter.1"));
    EXPECT_FALSE(KeyExists("Tarnwick.TestCounter"));
    EXPECT_FALSE(KeyExists("TypeLib\\" + GuidToString(LIBID_TarnwickComTest) + "\\1.0"));
    EXPECT_TRUE(KeyExists("CLSID")) << "the root of all classes stays";
    EXPECT_EQ(ReadValue("Tarnwick.TestPlain.1\\CLSID"), foreign);

    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tarnwick.TestPlain.1");
    // Unregistering twice is no failure; the prefix is left registered.
    EXPECT_EQ(testing_support::RunProcess("regsvr32.exe /s /u \"" + testing_support::BinaryPath(kServer) + "\""), 0);
    EXPECT_EQ(testing_support::RegisterServer(kServer), 0);
}

} // namespace
