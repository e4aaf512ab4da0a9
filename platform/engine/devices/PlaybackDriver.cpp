#include "devices/PlaybackDriver.h"

#include "EngineSupport.h"
#include "devices/DeviceSupport.h"
#include "devices/WaveDevices.h"

#include <algorithm>

using namespace audiocore;

CPlaybackDriver::CPlaybackDriver() : CWaveDriver(WaveOutDeviceNames) {}

HRESULT CPlaybackDriver::FinalConstruct()
{
    return CreateMarshaler(ControllingUnknown());
}

HRESULT CPlaybackDriver::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioDevice || iid == IID_IDispatch)
        return Answer(static_cast<IAudioDevice*>(this), object);
    if (iid == IID_IAudioWriter)
        return Answer(static_cast<IAudioWriter*>(this), object);
    if (iid == IID_IAudioDriverInfo)
        return Answer(static_cast<IAudioDriverInfo*>(this), object);
    if (iid == IID_IOutputVolume)
        return Answer(static_cast<IOutputVolume*>(this), object);
    if (iid == IID_IAudioDeviceSettings)
        return Answer(static_cast<IAudioDeviceSettings*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CPlaybackDriver::SelectDevice(LONG index)
{
    return SelectDeviceIndex(index);
}

STDMETHODIMP CPlaybackDriver::SetFormat(LONG rate, SHORT channels, SHORT)
{
    return SetFormat(rate, channels);
}

STDMETHODIMP CPlaybackDriver::SetFormat(LONG rate, SHORT channels)
{
    return StoreFormat(rate, channels);
}

STDMETHODIMP CPlaybackDriver::GetPlayPosition(LONGLONG* pos)
{
    if (!pos)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *pos = m_offset + (m_output ? LONGLONG(std::min<std::uint64_t>(m_output->played(), m_written)) : m_written);
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::SetStreamPosition(LONGLONG pos)
{
    std::lock_guard guard(m_lock);
    // Before a stream the frames of an earlier stream no longer count: the
    // play position is pos until the next stream plays.
    if (!m_output)
        m_written = 0;
    m_offset = pos - m_written;
    m_positionSet = true;
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::GetStreamPosition(LONGLONG* pos)
{
    if (!pos)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *pos = m_offset + m_written;
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::SetOption(LONG option)
{
    if (option <= 0)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_bufferMs = option;
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::AttachAnalyzer(IUnknown* analyzer)
{
    if (!analyzer)
        return E_POINTER;
    CComPtr<IAnalyzer> attached;
    const HRESULT result = analyzer->QueryInterface(IID_IAnalyzer, reinterpret_cast<void**>(&attached));
    if (FAILED(result))
        return result;
    std::lock_guard guard(m_lock);
    m_analyzers.push_back(attached);
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::IsBusy(SHORT* busy)
{
    if (!busy)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *busy = m_output ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::BeginWrite()
{
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (m_output)
            return E_UNEXPECTED;
        const std::uint64_t buffer = std::uint64_t(m_rate) * std::uint64_t(m_bufferMs) / 1000u;
        m_output = OpenOutput(m_device, m_rate, m_channels, buffer);
        if (!m_positionSet)
            m_offset = 0;
        m_positionSet = false;
        m_written = 0;
        for (auto& analyzer : m_analyzers)
            analyzer->SetFormat(m_rate, SHORT(m_channels));
        return S_OK;
    });
}

STDMETHODIMP CPlaybackDriver::WriteBlock(SAFEARRAY* block)
{
    return Guarded([&] {
        SafeArrayData<float> samples;
        HRESULT result = samples.Open(block, VT_R4);
        if (FAILED(result))
            return result;
        std::shared_ptr<AudioOutput> output;
        std::vector<CComPtr<IAnalyzer>> analyzers;
        LONGLONG position;
        size_t frames;
        {
            std::lock_guard guard(m_lock);
            if (!m_output)
                return E_UNEXPECTED;
            output = m_output;
            analyzers = m_analyzers;
            position = m_offset + m_written;
            frames = samples.Size() / size_t(m_channels);
            // The output plays the block while it waits for room for it, so
            // the block counts from now: the play position moves on during
            // the wait instead of standing still until it ends.
            m_written += LONGLONG(frames);
        }
        // The output volume scales a copy: the caller's block stays as it was.
        const float gain = m_gain.load();
        const float* data = samples.Data();
        std::vector<float> scaled;
        SAFEARRAY* heard = block;
        CComSafeArray scaledBlock;
        if (gain != 1.0f) {
            scaled.resize(samples.Size());
            std::transform(samples.Data(), samples.Data() + samples.Size(), scaled.begin(),
                           [gain](float s) { return s * gain; });
            data = scaled.data();
            SafeArrayData<float> copy;
            if (FAILED(CreateFloatArray(LONG64(samples.Size()), scaledBlock)) ||
                FAILED(copy.Open(scaledBlock.Get(), VT_R4)))
                return E_OUTOFMEMORY;
            std::copy(scaled.begin(), scaled.end(), copy.Data());
            heard = scaledBlock.Get();
        }
        for (auto& analyzer : analyzers)
            analyzer->AddBlock(position, heard);
        // The device paces the writer; the lock is free meanwhile.
        output->write(data, frames);
        return S_OK;
    });
}

STDMETHODIMP CPlaybackDriver::EndWrite()
{
    return Guarded([&] {
        std::shared_ptr<AudioOutput> output;
        {
            std::lock_guard guard(m_lock);
            output = m_output;
        }
        if (!output)
            return E_UNEXPECTED;
        output->drain();
        std::vector<CComPtr<IAnalyzer>> analyzers;
        {
            std::lock_guard guard(m_lock);
            m_output.reset();
            analyzers = m_analyzers;
        }
        // Nothing plays any more: the meters fall back to silence.
        for (auto& analyzer : analyzers)
            analyzer->SetFormat(m_rate, SHORT(m_channels));
        return S_OK;
    });
}

STDMETHODIMP CPlaybackDriver::GetDeviceCount(LONG* count)
{
    return CountDevices(count);
}

STDMETHODIMP CPlaybackDriver::GetDeviceName(LONG index, BSTR* name)
{
    return NameDevice(index, name);
}

STDMETHODIMP CPlaybackDriver::SetGain(FLOAT gain)
{
    if (!(gain >= 0.0f))
        return E_INVALIDARG;
    m_gain = gain;
    return S_OK;
}

STDMETHODIMP CPlaybackDriver::ShowSettings(HWND parent)
{
    return ShowDeviceSettings(parent);
}
