#include "FaultyFilter.h"

#include "classlib/com/ComObject.h"
#include "dshow/BaseFilter.h"
#include "dshow/InputPin.h"
#include "dshow/OutputPin.h"

namespace plugin_test {

namespace {

void Crash()
{
    *static_cast<volatile int*>(nullptr) = 1;
}

class CFaultyFilter : public ComObjectRoot, public CBaseFilter
{
public:
    CFaultyFilter() : CBaseFilter(CLSID_FaultyFilter), m_input(this), m_output(this)
    {
        AddPin(&m_input);
        AddPin(&m_output);
    }
    HRESULT FindInterface(REFIID iid, void** object) { return FindFilterInterface(iid, object); }

    Fault m_fault = Fault::OnSample;

protected:
    HRESULT OnActivate() override
    {
        if (m_fault == Fault::OnStart)
            Crash();
        return S_OK;
    }

private:
    class InputPin : public CInputPin
    {
    public:
        explicit InputPin(CFaultyFilter* owner) : CInputPin(owner, L"In"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override
        {
            long rate;
            int channels;
            return ReadFloatAudio(type, &rate, &channels) ? S_OK : S_FALSE;
        }

    protected:
        HRESULT OnReceive(IMediaSample* sample) override
        {
            if (m_owner->m_fault == Fault::OnSample)
                Crash();
            return m_owner->m_output.DeliverSample(sample);
        }
        HRESULT OnEndOfStream() override { return m_owner->m_output.DeliverEndOfStream(); }

    private:
        CFaultyFilter* m_owner;
    };

    class OutputPin : public COutputPin
    {
    public:
        explicit OutputPin(CFaultyFilter* owner) : COutputPin(owner, L"Out"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override
        {
            long rate;
            int channels;
            return m_owner->m_input.IsConnected() && ReadFloatAudio(type, &rate, &channels) ? S_OK : S_FALSE;
        }
        bool GetMediaType(int index, CMediaType& type) override
        {
            const CBasePin& input = m_owner->m_input;
            return index == 0 && input.IsConnected() && type.CopyFrom(input.ConnectionType().Get());
        }

    private:
        CFaultyFilter* m_owner;
    };

    InputPin m_input;
    OutputPin m_output;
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
