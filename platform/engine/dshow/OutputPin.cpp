#include "dshow/OutputPin.h"

#include "dshow/BaseFilter.h"
#include "plugins/GuardedCall.h"

#include <uuids.h>

#include <algorithm>
#include <cstring>

STDMETHODIMP COutputPin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type)
{
    if (!receiver)
        return E_POINTER;
    std::lock_guard guard(m_filter->FilterLock());
    if (m_connected)
        return VFW_E_ALREADY_CONNECTED;
    if (!FilterStopped())
        return VFW_E_NOT_STOPPED;
    PIN_DIRECTION direction;
    if (FAILED(receiver->QueryDirection(&direction)) || direction != PINDIR_INPUT)
        return VFW_E_INVALID_DIRECTION;

    // A complete type from the graph is tried alone; otherwise our own
    // preferred types, then those the receiver proposes.
    if (type && type->majortype != GUID_NULL && type->formattype != GUID_NULL && type->pbFormat)
        return TryConnection(receiver, *type);
    for (int index = 0;; ++index) {
        CMediaType candidate;
        if (!GetMediaType(index, candidate))
            break;
        if (SUCCEEDED(TryConnection(receiver, candidate.Get())))
            return S_OK;
    }
    CComPtr<IEnumMediaTypes> proposals;
    if (SUCCEEDED(receiver->EnumMediaTypes(&proposals)) && proposals) {
        AM_MEDIA_TYPE* proposal = nullptr;
        while (proposals->Next(1, &proposal, nullptr) == S_OK) {
            const HRESULT result = TryConnection(receiver, *proposal);
            DeleteMediaType(proposal);
            if (SUCCEEDED(result))
                return S_OK;
        }
    }
    return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT COutputPin::TryConnection(IPin* receiver, const AM_MEDIA_TYPE& type)
{
    HRESULT result = SetConnection(receiver, type);
    if (FAILED(result))
        return result;
    result = receiver->ReceiveConnection(this, &type);
    if (SUCCEEDED(result)) {
        result = CompleteConnect(receiver);
        if (SUCCEEDED(result))
            return S_OK;
        receiver->Disconnect();
    }
    BreakConnect();
    ClearConnection();
    return FAILED(result) ? result : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT COutputPin::CompleteConnect(IPin* receiver)
{
    HRESULT result = receiver->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&m_input));
    if (FAILED(result))
        return VFW_E_NO_TRANSPORT;
    return DecideAllocator();
}

HRESULT COutputPin::DecideAllocator()
{
    ALLOCATOR_PROPERTIES wanted{};
    m_input->GetAllocatorRequirements(&wanted);
    wanted.cBuffers = std::max<long>(wanted.cBuffers, 4);
    wanted.cbBuffer = std::max<long>(wanted.cbBuffer, BufferFrames() * Channels() * long(sizeof(float)));
    wanted.cbAlign = std::max<long>(wanted.cbAlign, 1);

    // The receiver's allocator first, else the system's memory allocator.
    CComPtr<IMemAllocator> allocator;
    for (int attempt = 0; attempt < 2; ++attempt) {
        allocator.Release();
        if (attempt == 0) {
            if (FAILED(m_input->GetAllocator(&allocator)) || !allocator)
                continue;
        } else if (FAILED(allocator.CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER))) {
            break;
        }
        ALLOCATOR_PROPERTIES actual{};
        if (SUCCEEDED(allocator->SetProperties(&wanted, &actual)) &&
            actual.cbBuffer >= long(Channels() * sizeof(float)) &&
            SUCCEEDED(m_input->NotifyAllocator(allocator, FALSE))) {
            m_allocator = allocator;
            return S_OK;
        }
    }
    return VFW_E_NO_ALLOCATOR;
}

void COutputPin::BreakConnect()
{
    if (m_allocator)
        m_allocator->Decommit();
    m_allocator.Release();
    m_input.Release();
}

STDMETHODIMP COutputPin::ReceiveConnection(IPin*, const AM_MEDIA_TYPE*)
{
    return E_UNEXPECTED;
}

STDMETHODIMP COutputPin::EndOfStream()
{
    return E_UNEXPECTED;
}

STDMETHODIMP COutputPin::BeginFlush()
{
    return E_UNEXPECTED;
}

STDMETHODIMP COutputPin::EndFlush()
{
    return E_UNEXPECTED;
}

HRESULT COutputPin::Active()
{
    m_streamFrames = 0;
    return m_allocator ? m_allocator->Commit() : S_OK;
}

void COutputPin::Inactive()
{
    if (m_allocator)
        m_allocator->Decommit();
}

HRESULT COutputPin::Deliver(const float* samples, size_t frames, LONGLONG first)
{
    if (!m_input || !m_allocator)
        return VFW_E_NOT_CONNECTED;
    const size_t channels = size_t(Channels());
    while (frames > 0) {
        CComPtr<IMediaSample> sample;
        HRESULT result = m_allocator->GetBuffer(&sample, nullptr, nullptr, 0);
        if (FAILED(result))
            return result;
        BYTE* buffer = nullptr;
        if (FAILED(result = sample->GetPointer(&buffer)))
            return result;
        const size_t room = size_t(sample->GetSize()) / (channels * sizeof(float));
        const size_t count = std::min(frames, room);
        if (count == 0)
            return VFW_E_BUFFER_OVERFLOW;
        std::memcpy(buffer, samples, count * channels * sizeof(float));
        sample->SetActualDataLength(long(count * channels * sizeof(float)));
        LONGLONG mediaStart = first, mediaEnd = first + LONGLONG(count);
        sample->SetMediaTime(&mediaStart, &mediaEnd);
        REFERENCE_TIME timeStart = m_streamFrames * 10000000LL / Rate();
        REFERENCE_TIME timeEnd = (m_streamFrames + LONGLONG(count)) * 10000000LL / Rate();
        sample->SetTime(&timeStart, &timeEnd);
        sample->SetSyncPoint(TRUE);
        sample->SetDiscontinuity(m_streamFrames == 0);
        if ((result = Receive(sample)) != S_OK)
            return result;
        m_streamFrames += LONGLONG(count);
        samples += count * channels;
        frames -= count;
        first += LONGLONG(count);
    }
    return S_OK;
}

HRESULT COutputPin::Receive(IMediaSample* sample)
{
    HRESULT result = E_ABORT;
    const DWORD fault = CallGuarded([&] { result = m_input->Receive(sample); });
    return fault ? E_ABORT : result;
}

HRESULT COutputPin::DeliverSample(IMediaSample* sample)
{
    return m_input ? Receive(sample) : VFW_E_NOT_CONNECTED;
}

HRESULT COutputPin::DeliverEndOfStream()
{
    CComPtr<IPin> peer = m_connected;
    if (!peer)
        return VFW_E_NOT_CONNECTED;
    HRESULT result = E_ABORT;
    const DWORD fault = CallGuarded([&] { result = peer->EndOfStream(); });
    return fault ? E_ABORT : result;
}

HRESULT COutputPin::DeliverBeginFlush()
{
    CComPtr<IPin> peer = m_connected;
    return peer ? peer->BeginFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT COutputPin::DeliverEndFlush()
{
    CComPtr<IPin> peer = m_connected;
    return peer ? peer->EndFlush() : VFW_E_NOT_CONNECTED;
}
