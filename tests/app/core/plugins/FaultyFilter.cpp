#include "FaultyFilter.h"

#include "classlib/com/ComObject.h"
#include "PassThroughFilter.h"

namespace plugin_test {

namespace {

void Crash()
{
    *static_cast<volatile int*>(nullptr) = 1;
}

class CFaultyFilter : public ComObjectRoot, public CPassThroughFilter
{
public:
    CFaultyFilter() : CPassThroughFilter(CLSID_FaultyFilter) {}
    HRESULT FindInterface(REFIID iid, void** object) { return FindFilterInterface(iid, object); }

    Fault m_fault = Fault::OnSample;

protected:
    HRESULT OnActivate() override
    {
        if (m_fault == Fault::OnStart)
            Crash();
        return S_OK;
    }

    HRESULT Process(IMediaSample*) override
    {
        if (m_fault == Fault::OnSample)
            Crash();
        return S_OK;
    }
};

class CFaultyFilterFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return ComObject<CFaultyFilter>::CreateStandalone(outer, iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

CFaultyFilterFactory g_factory;

} // namespace

CComPtr<IBaseFilter> MakeFaultyFilter(Fault fault)
{
    CComPtr<IBaseFilter> filter;
    if (SUCCEEDED(ComObject<CFaultyFilter>::CreateStandalone(nullptr, IID_IBaseFilter,
                                                               reinterpret_cast<void**>(&filter))))
        static_cast<CFaultyFilter*>(filter.p)->m_fault = fault;
    return filter;
}

FaultyFilterClass::FaultyFilterClass()
{
    if (FAILED(CoRegisterClassObject(CLSID_FaultyFilter, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                     &m_cookie)))
        m_cookie = 0;
}

FaultyFilterClass::~FaultyFilterClass()
{
    if (m_cookie)
        CoRevokeClassObject(m_cookie);
}

} // namespace plugin_test
