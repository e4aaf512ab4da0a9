#include "dshow/BaseFilter.h"

#include "dshow/BasePin.h"
#include "dshow/Enumerators.h"

#include <cstring>

HRESULT CBaseFilter::FindFilterInterface(REFIID iid, void** object)
{
    if (iid == IID_IBaseFilter || iid == IID_IMediaFilter || iid == IID_IPersist) {
        *object = static_cast<IBaseFilter*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

FILTER_STATE CBaseFilter::State() const
{
    std::lock_guard guard(m_lock);
    return m_state;
}

HRESULT CBaseFilter::Activate()
{
    for (CBasePin* pin : m_pins) {
        HRESULT result = pin->Active();
        if (FAILED(result))
            return result;
    }
    return OnActivate();
}

STDMETHODIMP CBaseFilter::Stop()
{
    {
        std::lock_guard guard(m_lock);
        if (m_state == State_Stopped)
            return S_OK;
        m_state = State_Stopped;
    }
    OnDeactivate();
    for (CBasePin* pin : m_pins)
        pin->Inactive();
    return S_OK;
}

STDMETHODIMP CBaseFilter::Pause()
{
    FILTER_STATE previous;
    {
        std::lock_guard guard(m_lock);
        previous = m_state;
        m_state = State_Paused;
    }
    if (previous == State_Stopped) {
        HRESULT result = Activate();
        if (FAILED(result)) {
            Stop();
            return result;
        }
    } else if (previous == State_Running) {
        OnPause();
    }
    return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME)
{
    if (State() == State_Running)
        return S_OK;
    if (State() == State_Stopped) {
        HRESULT result = Pause();
        if (FAILED(result))
            return result;
    }
    {
        std::lock_guard guard(m_lock);
        m_state = State_Running;
    }
    HRESULT result = OnRun();
    if (FAILED(result))
        Stop();
    return result;
}

STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    *state = State();
    return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock)
{
    std::lock_guard guard(m_lock);
    m_clock = clock;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock)
{
    if (!clock)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *clock = m_clock;
    if (*clock)
        (*clock)->AddRef();
    return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins)
{
    std::vector<CComPtr<IPin>> list;
    for (CBasePin* pin : m_pins)
        list.emplace_back(pin);
    return CPinEnumerator::Make(std::move(list), 0, pins);
}

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin)
{
    if (!id || !pin)
        return E_POINTER;
    *pin = nullptr;
    for (CBasePin* candidate : m_pins) {
        LPWSTR candidateId = nullptr;
        if (FAILED(candidate->QueryId(&candidateId)))
            continue;
        const bool same = std::wcscmp(candidateId, id) == 0;
        CoTaskMemFree(candidateId);
        if (same) {
            *pin = candidate;
            candidate->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info)
{
    if (!info)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *info = {};
    wcsncpy(info->achName, m_name.c_str(), MAX_FILTER_NAME - 1);
    info->pGraph = m_graph;
    if (m_graph)
        m_graph->AddRef();
    return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    std::lock_guard guard(m_lock);
    m_graph = graph;
    m_name = name ? name : L"";
    return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

void CBaseFilter::NotifyEvent(long code, LONG_PTR first, LONG_PTR second)
{
    CComPtr<IMediaEventSink> sink;
    {
        std::lock_guard guard(m_lock);
        if (m_graph)
            m_graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink));
    }
    if (sink)
        sink->Notify(code, first, second);
}
