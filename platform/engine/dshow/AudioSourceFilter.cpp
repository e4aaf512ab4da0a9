#include "dshow/AudioSourceFilter.h"

#include "EngineSupport.h"

#include <evcode.h>

#include <algorithm>
#include <system_error>

CAudioSourceFilter::CAudioSourceFilter() : CBaseFilter(CLSID_AudioSourceFilter), m_pin(this)
{
    AddPin(&m_pin);
}

CAudioSourceFilter::~CAudioSourceFilter()
{
    StopStreaming();
}

HRESULT CAudioSourceFilter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ISourceFilterConfig)
        return Answer(static_cast<ISourceFilterConfig*>(this), object);
    return FindFilterInterface(iid, object);
}

HRESULT CAudioSourceFilter::Pin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate = 0;
    int channels = 0;
    return ReadFloatAudio(type, &rate, &channels) && rate == m_owner->m_rate && channels == m_owner->m_channels
               ? S_OK
               : S_FALSE;
}

bool CAudioSourceFilter::Pin::GetMediaType(int index, CMediaType& type)
{
    return index == 0 && m_owner->m_reader && CMediaType::MakeFloatAudio(type, m_owner->m_rate, m_owner->m_channels);
}

STDMETHODIMP CAudioSourceFilter::SetReader(IUnknown* reader)
{
    if (!reader)
        return E_POINTER;
    std::lock_guard guard(FilterLock());
    if (State() != State_Stopped || m_pin.IsConnected())
        return VFW_E_WRONG_STATE;
    CComPtr<IAudioReader> audio;
    HRESULT result = reader->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&audio));
    if (FAILED(result))
        return result;
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    if (FAILED(result = audio->GetFormat(&rate, &channels)) || FAILED(result = audio->GetLength(&length)))
        return result;
    if (rate <= 0 || channels <= 0)
        return E_INVALIDARG;
    m_reader = audio;
    m_rate = rate;
    m_channels = channels;
    m_start = 0;
    m_end = length;
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CAudioSourceFilter::SetMode(LONG mode)
{
    if (mode != 0 && mode != 1)
        return E_INVALIDARG;
    m_mode = mode;
    return S_OK;
}

STDMETHODIMP CAudioSourceFilter::SetSection(LONGLONG start, LONGLONG end)
{
    if (start < 0 || end < start)
        return E_INVALIDARG;
    m_start = start;
    m_end = end;
    m_position = start;
    return S_OK;
}

STDMETHODIMP CAudioSourceFilter::GetPosition(LONGLONG* position)
{
    if (!position)
        return E_POINTER;
    *position = m_position;
    return m_failure;
}

STDMETHODIMP CAudioSourceFilter::SetPosition(LONGLONG position)
{
    if (position < 0)
        return E_INVALIDARG;
    m_position = position;
    return S_OK;
}

HRESULT CAudioSourceFilter::OnRun()
{
    if (!m_reader || !m_pin.IsConnected())
        return VFW_E_NOT_CONNECTED;
    {
        std::lock_guard guard(m_streamLock);
        m_paused = false;
    }
    m_wake.notify_all();
    if (!m_thread.joinable()) {
        m_stopping = false;
        m_failure = S_OK;
        try {
            m_thread = std::thread([this] { Stream(); });
        } catch (const std::system_error&) {
            return E_OUTOFMEMORY;   // no thread to stream on
        }
    }
    return S_OK;
}

void CAudioSourceFilter::OnPause()
{
    std::lock_guard guard(m_streamLock);
    m_paused = true;
}

void CAudioSourceFilter::OnDeactivate()
{
    StopStreaming();
}

void CAudioSourceFilter::StopStreaming()
{
    {
        std::lock_guard guard(m_streamLock);
        m_stopping = true;
        m_paused = false;
    }
    m_wake.notify_all();
    // A delivery blocked in the allocator returns once the pin decommits it.
    m_pin.Inactive();
    if (m_thread.joinable())
        m_thread.join();
}

void CAudioSourceFilter::Fail(HRESULT result)
{
    m_failure = result;
    NotifyEvent(EC_ERRORABORT, result, 0);
}

void CAudioSourceFilter::Stream()
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return;
    if (FAILED(m_reader->BeginRead())) {
        Fail(E_FAIL);
        CoUninitialize();
        return;
    }
    CComSafeArray block;
    for (;;) {
        {
            std::unique_lock lock(m_streamLock);
            m_wake.wait(lock, [this] { return !m_paused || m_stopping; });
        }
        if (m_stopping)
            break;
        const LONGLONG start = m_start, end = m_end;
        LONGLONG position = m_position;
        if (position >= end || position < start) {
            if (m_mode == 1 && end > start) {
                m_position.compare_exchange_strong(position, start);
                continue;
            }
            if (position >= end) {
                m_pin.DeliverEndOfStream();
                NotifyEvent(EC_COMPLETE, S_OK, 0);
                break;
            }
        }
        if (!DeliverBlock(position, end, block))
            break;
    }
    block.Destroy();
    m_reader->EndRead();
    CoUninitialize();
}

bool CAudioSourceFilter::DeliverBlock(LONGLONG position, LONGLONG end, CComSafeArray& block)
{
    const LONGLONG frames = std::min<LONGLONG>(kBlockFrames, end - position);
    const ULONG count = ULONG(frames * m_channels);
    if (!block.Get() || block.GetCount() != count) {
        if (FAILED(CreateFloatArray(count, block))) {
            Fail(E_OUTOFMEMORY);
            return false;
        }
    }
    HRESULT result = m_reader->ReadBlock(position, block.GetAddress());
    SafeArrayData<float> samples;
    if (SUCCEEDED(result))
        result = samples.Open(block.Get(), VT_R4);
    if (SUCCEEDED(result) && samples.Size() != count)
        result = E_UNEXPECTED;
    if (FAILED(result)) {
        Fail(result);
        return false;
    }
    result = m_pin.Deliver(samples.Data(), size_t(frames), position);
    if (result != S_OK) {
        // Downstream stopped or failed: a stop is on its way, or the graph
        // must hear of the error.
        if (FAILED(result) && !m_stopping && result != VFW_E_WRONG_STATE && result != VFW_E_NOT_COMMITTED)
            Fail(result);
        return false;
    }
    // The end of a render section counts once the stream's end went down too.
    if (m_mode == 0 && position + frames >= end) {
        m_pin.DeliverEndOfStream();
        NotifyEvent(EC_COMPLETE, S_OK, 0);
        m_position.compare_exchange_strong(position, position + frames);
        return false;
    }
    // A SetPosition meanwhile wins over the advance. A preview goes back to
    // its section start in the same step: its position never reads as the
    // end, however long this thread waits before its next block.
    const LONGLONG next = position + frames;
    m_position.compare_exchange_strong(position, m_mode == 1 && next >= end ? LONGLONG(m_start) : next);
    return true;
}
