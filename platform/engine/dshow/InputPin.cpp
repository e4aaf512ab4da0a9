#include "dshow/InputPin.h"

#include "dshow/BaseFilter.h"

STDMETHODIMP CInputPin::QueryInterface(REFIID iid, void** object)
{
    if (object && iid == IID_IMemInputPin) {
        *object = static_cast<IMemInputPin*>(this);
        AddRef();
        return S_OK;
    }
    return CBasePin::QueryInterface(iid, object);
}

STDMETHODIMP CInputPin::Connect(IPin*, const AM_MEDIA_TYPE*)
{
    // Connections start at output pins.
    return E_UNEXPECTED;
}

STDMETHODIMP CInputPin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type)
{
    if (!connector || !type)
        return E_POINTER;
    std::lock_guard guard(m_filter->FilterLock());
    if (m_connected)
        return VFW_E_ALREADY_CONNECTED;
    if (!FilterStopped())
        return VFW_E_NOT_STOPPED;
    PIN_DIRECTION direction;
    if (FAILED(connector->QueryDirection(&direction)) || direction != PINDIR_OUTPUT)
        return VFW_E_INVALID_DIRECTION;
    HRESULT result = SetConnection(connector, *type);
    if (FAILED(result))
        return result;
    result = CompleteConnect(connector);
    if (FAILED(result)) {
        BreakConnect();
        ClearConnection();
    }
    return result;
}

HRESULT CInputPin::Active()
{
    m_flushing = false;
    m_ended = false;
    return S_OK;
}

STDMETHODIMP CInputPin::EndOfStream()
{
    if (m_flushing || FilterStopped())
        return S_OK;
    if (m_ended.exchange(true))
        return S_OK;
    return OnEndOfStream();
}

STDMETHODIMP CInputPin::BeginFlush()
{
    m_flushing = true;
    return OnBeginFlush();
}

STDMETHODIMP CInputPin::EndFlush()
{
    m_ended = false;
    m_flushing = false;
    return OnEndFlush();
}

STDMETHODIMP CInputPin::GetAllocator(IMemAllocator**)
{
    // The upstream pin brings its own (or the system's memory allocator).
    return VFW_E_NO_ALLOCATOR;
}

STDMETHODIMP CInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL)
{
    // Samples are read while Receive runs; any allocator will do.
    return allocator ? S_OK : E_POINTER;
}

STDMETHODIMP CInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CInputPin::Receive(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    if (FilterStopped())
        return VFW_E_WRONG_STATE;
    if (m_flushing || m_ended)
        return S_FALSE;
    return OnReceive(sample);
}

STDMETHODIMP CInputPin::ReceiveMultiple(IMediaSample** samples, long count, long* processed)
{
    if (!samples || !processed)
        return E_POINTER;
    *processed = 0;
    HRESULT result = S_OK;
    while (*processed < count && (result = Receive(samples[*processed])) == S_OK)
        ++*processed;
    return result;
}

STDMETHODIMP CInputPin::ReceiveCanBlock()
{
    return S_OK;
}
