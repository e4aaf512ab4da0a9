// The test server: a counter with a dual interface over its own type library
// (ThreadingModel "Both", free-threaded marshaler, aggregatable) and a plain
// apartment object that refuses aggregation.
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "classlib/com/ServerEntryPoints.h"

#include "TestServer.h"

namespace {

class CTestCounter : public ComObjectRoot,
                     public IDispatchImpl<ITestCounter, &IID_ITestCounter, &LIBID_TarnwickComTest>
{
public:
    HRESULT FinalConstruct() { return m_marshaler.Create(ControllingUnknown()); }

    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_ITestCounter || iid == IID_IDispatch)
            return Answer(static_cast<ITestCounter*>(this), object);
        return m_marshaler.FindInterface(iid, object);
    }

    STDMETHODIMP get_Value(LONG* value) override
    {
        if (!value)
            return E_POINTER;
        *value = m_value;
        return S_OK;
    }
    STDMETHODIMP Add(LONG amount) override
    {
        m_value += amount;
        return S_OK;
    }
    STDMETHODIMP Describe(BSTR prefix, BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        std::wstring described(CComBSTR(prefix).View());
        described += L"=" + std::to_wstring(m_value);
        *text = SysAllocString(described.c_str());
        return *text ? S_OK : E_OUTOFMEMORY;
    }

private:
    CFreeThreadedMarshaler m_marshaler;
    LONG m_value = 0;
};

class CTestPlain : public ComObjectRoot, public IPersist
{
public:
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IPersist)
            return Answer(static_cast<IPersist*>(this), object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_TestPlain;
        return S_OK;
    }
};

const ServerClass kClasses[] = {
    {&CLSID_TestCounter, "Tarnwick.TestCounter.1", "Tarnwick.TestCounter", "Test Counter", "Both",
     &ComObject<CTestCounter>::Create, ServerClassProgrammable},
    {&CLSID_TestPlain, "Tarnwick.TestPlain.1", nullptr, "Test Plain", "Apartment", &ComObject<CTestPlain>::CreateStandalone},
};

CServerModule g_module(kClasses);

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
