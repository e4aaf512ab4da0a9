#include "dshow/AudioSinkFilter.h"

#include "EngineSupport.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

CAudioSinkFilter::CAudioSinkFilter() : CBaseFilter(CLSID_AudioSinkFilter), m_pin(this)
{
    AddPin(&m_pin);
}

HRESULT CAudioSinkFilter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ISinkFilterConfig)
        return Answer(static_cast<ISinkFilterConfig*>(this), object);
    return FindFilterInterface(iid, object);
}

HRESULT CAudioSinkFilter::Pin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate = 0;
    int channels = 0;
    if (!ReadFloatAudio(type, &rate, &channels))
        return S_FALSE;
    // With a source, the frames must be the source's.
    LONG sourceRate = 0;
    SHORT sourceChannels = 0;
    if (m_owner->m_reader && SUCCEEDED(m_owner->m_reader->GetFormat(&sourceRate, &sourceChannels)) &&
        (sourceRate != rate || sourceChannels != channels))
        return S_FALSE;
    return S_OK;
}

STDMETHODIMP CAudioSinkFilter::SetWriter(IAudioWriter* writer)
{
    if (!writer)
        return E_POINTER;
    std::lock_guard guard(FilterLock());
    if (State() != State_Stopped)
        return VFW_E_WRONG_STATE;
    m_writer = writer;
    return S_OK;
}

STDMETHODIMP CAudioSinkFilter::SetSource(IUnknown* reader, LONGLONG start, LONGLONG end, LONG mode)
{
    if (start < 0 || end < start || (mode != 0 && mode != 1))
        return E_INVALIDARG;
    std::lock_guard guard(FilterLock());
    if (State() != State_Stopped)
        return VFW_E_WRONG_STATE;
    CComPtr<IAudioReader> audio;
    if (reader) {
        HRESULT result = reader->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&audio));
        if (FAILED(result))
            return result;
    }
    m_reader = audio;
    m_start = start;
    m_end = end;
    m_mode = mode;
    return S_OK;
}

STDMETHODIMP CAudioSinkFilter::SetChannelMask(LONG mask)
{
    m_mask = mask;
    return S_OK;
}

HRESULT CAudioSinkFilter::OnActivate()
{
    if (!m_writer || !m_pin.IsConnected())
        return VFW_E_NOT_CONNECTED;
    HRESULT result = m_writer->SetFormat(m_pin.Rate(), SHORT(m_pin.Channels()));
    if (SUCCEEDED(result))
        result = m_writer->BeginWrite();
    if (FAILED(result))
        return result;
    std::lock_guard guard(m_streamLock);
    m_writing = true;
    m_position = m_start;
    return S_OK;
}

void CAudioSinkFilter::OnDeactivate()
{
    std::lock_guard guard(m_streamLock);
    if (std::exchange(m_writing, false))
        m_writer->EndWrite();
}

HRESULT CAudioSinkFilter::EndStream()
{
    std::lock_guard guard(m_streamLock);
    if (!std::exchange(m_writing, false))
        return S_OK;
    return m_writer->EndWrite();
}

HRESULT CAudioSinkFilter::ReadUnprocessed(LONGLONG position, size_t frames)
{
    const int channels = m_pin.Channels();
    try {
        m_unprocessed.assign(frames * size_t(channels), 0.0f);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (!m_reader)
        return S_OK;
    size_t done = 0;
    while (done < frames) {
        if (m_mode == 1 && m_end > m_start && position >= m_end)
            position = m_start + (position - m_start) % (m_end - m_start);
        if (position < m_start || position >= m_end)
            break;   // outside the section: silence
        const size_t count = size_t(std::min<LONGLONG>(LONGLONG(frames - done), m_end - position));
        CComSafeArray block;
        HRESULT result = CreateFloatArray(LONG64(count) * channels, block);
        if (SUCCEEDED(result))
            result = m_reader->ReadBlock(position, block.GetAddress());
        if (SUCCEEDED(result)) {
            SafeArrayData<float> samples;
            result = samples.Open(block.Get(), VT_R4);
            if (SUCCEEDED(result))
                std::memcpy(&m_unprocessed[done * channels], samples.Data(),
                            std::min<size_t>(samples.Size(), count * channels) * sizeof(float));
        }
        if (FAILED(result))
            return result;
        done += count;
        position += LONGLONG(count);
    }
    return S_OK;
}

HRESULT CAudioSinkFilter::Write(IMediaSample* sample)
{
    std::lock_guard guard(m_streamLock);
    if (!m_writing)
        return S_FALSE;
    BYTE* buffer = nullptr;
    HRESULT result = sample->GetPointer(&buffer);
    if (FAILED(result))
        return result;
    const int channels = m_pin.Channels();
    const size_t frames = size_t(sample->GetActualDataLength()) / (sizeof(float) * size_t(channels));
    if (frames == 0)
        return S_OK;
    LONGLONG mediaStart = 0, mediaEnd = 0;
    if (sample->GetMediaTime(&mediaStart, &mediaEnd) == S_OK)
        m_position = mediaStart;

    CComSafeArray block;
    if (FAILED(CreateFloatArray(LONG64(frames) * channels, block)))
        return E_OUTOFMEMORY;
    {
        SafeArrayData<float> out;
        result = out.Open(block.Get(), VT_R4);
        if (SUCCEEDED(result)) {
            std::memcpy(out.Data(), buffer, frames * channels * sizeof(float));
            const unsigned all = channels >= 32 ? ~0u : (1u << channels) - 1;
            const unsigned mask = unsigned(m_mask.load());
            if ((mask & all) != all && SUCCEEDED(result = ReadUnprocessed(m_position, frames))) {
                for (size_t frame = 0; frame < frames; ++frame)
                    for (int channel = 0; channel < channels; ++channel)
                        if (!(mask & (1u << (channel % 32))))
                            out.Data()[frame * channels + channel] = m_unprocessed[frame * channels + channel];
            }
        }
    }
    if (SUCCEEDED(result))
        result = m_writer->WriteBlock(block.Get());
    m_position += LONGLONG(frames);
    return FAILED(result) ? result : S_OK;
}
