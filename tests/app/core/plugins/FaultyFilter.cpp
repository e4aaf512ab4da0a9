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

} // namespace

CComPtr<IBaseFilter> MakeFaultyFilter(Fault fault)
{
    CComPtr<IBaseFilter> filter;
    if (SUCCEEDED(ComObject<CFaultyFilter>::CreateStandalone(nullptr, IID_IBaseFilter,
                                                               reinterpret_cast<void**>(&filter))))
        static_cast<CFaultyFilter*>(filter.p)->m_fault = fault;
    return filter;
}

} // namespace plugin_test
