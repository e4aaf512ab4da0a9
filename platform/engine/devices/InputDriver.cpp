#include "devices/InputDriver.h"

#include "EngineSupport.h"
#include "devices/DeviceSupport.h"
#include "devices/WaveDevices.h"

using namespace audiocore;

CInputDriver::CInputDriver() : CWaveDriver(WaveInDeviceNames) {}

HRESULT CInputDriver::FinalConstruct()
{
    return CreateMarshaler(ControllingUnknown());
}

HRESULT CInputDriver::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioInputDevice || iid == IID_IDispatch)
        return Answer(static_cast<IAudioInputDevice*>(this), object);
    if (iid == IID_IAudioReader)
        return Answer(static_cast<IAudioReader*>(this), object);
    if (iid == IID_IAudioDriverInfo)
        return Answer(static_cast<IAudioDriverInfo*>(this), object);
    if (iid == IID_IInputMonitor)
        return Answer(static_cast<IInputMonitor*>(this), object);
    if (iid == IID_IAudioDeviceSettings)
        return Answer(static_cast<IAudioDeviceSettings*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CInputDriver::SelectDevice(LONG index)
{
    return SelectDeviceIndex(index);
}

STDMETHODIMP CInputDriver::SetFormat(LONG rate, SHORT channels, SHORT)
{
    return StoreFormat(rate, channels);
}

STDMETHODIMP CInputDriver::BeginRead()
{
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (m_input)
            return S_OK;
        m_input = OpenInput(m_device, m_rate, m_channels);
        m_recorded = 0;
        return S_OK;
    });
}

STDMETHODIMP CInputDriver::ReadBlock(LONGLONG, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    return Guarded([&] {
        SafeArrayData<float> samples;
        HRESULT result = samples.Open(*block, VT_R4);
        if (FAILED(result))
            return result;
        std::shared_ptr<AudioInput> input;
        std::shared_ptr<AudioOutput> monitor;
        int channels;
        long rate;
        {
            std::lock_guard guard(m_lock);
            input = m_input;
            channels = m_channels;
            rate = m_rate;
        }
        // Single reads without BeginRead are allowed: they open the device.
        if (!input) {
            result = BeginRead();
            if (FAILED(result))
                return result;
            std::lock_guard guard(m_lock);
            input = m_input;
        }
        const size_t frames = samples.Size() / size_t(channels);
        input->read(samples.Data(), frames);
        {
            std::lock_guard guard(m_lock);
            m_recorded += LONGLONG(frames);
            if (m_monitoring && !m_monitor)
                m_monitor = OpenOutput(0, rate, channels, std::uint64_t(rate / 10));
            if (!m_monitoring)
                m_monitor.reset();
            monitor = m_monitor;
        }
        if (monitor)
            monitor->write(samples.Data(), frames);
        return S_OK;
    });
}

STDMETHODIMP CInputDriver::EndRead()
{
    std::lock_guard guard(m_lock);
    m_input.reset();
    m_monitor.reset();
    return S_OK;
}

STDMETHODIMP CInputDriver::GetFormat(LONG* rate, SHORT* channels)
{
    if (!rate || !channels)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *rate = m_rate;
    *channels = SHORT(m_channels);
    return S_OK;
}

STDMETHODIMP CInputDriver::GetLength(LONGLONG* frames)
{
    if (!frames)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *frames = m_recorded;
    return S_OK;
}

STDMETHODIMP CInputDriver::GetDeviceCount(LONG* count)
{
    return CountDevices(count);
}

STDMETHODIMP CInputDriver::GetDeviceName(LONG index, BSTR* name)
{
    return NameDevice(index, name);
}

STDMETHODIMP CInputDriver::SetMonitoring(VARIANT_BOOL monitor)
{
    m_monitoring = monitor != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CInputDriver::ShowSettings(HWND parent)
{
    return ShowDeviceSettings(parent);
}
