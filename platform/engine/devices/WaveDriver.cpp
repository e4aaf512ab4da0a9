#include "devices/WaveDriver.h"

#include "EngineSupport.h"
#include "devices/DeviceSupport.h"

HRESULT CWaveDriver::CreateMarshaler(IUnknown* controlling)
{
    return m_marshaler.Create(controlling);
}

HRESULT CWaveDriver::SelectDeviceIndex(LONG index)
{
    if (index < 0)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_device = index;
    return S_OK;
}

HRESULT CWaveDriver::StoreFormat(LONG rate, SHORT channels)
{
    if (rate < 1 || rate > 1536000 || channels < 1 || channels > 8)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

HRESULT CWaveDriver::CountDevices(LONG* count)
{
    if (!count)
        return E_POINTER;
    return Guarded([&] {
        *count = LONG(ListedNames(m_machineNames()).size());
        return S_OK;
    });
}

HRESULT CWaveDriver::NameDevice(LONG index, BSTR* name)
{
    return Guarded([&] { return DeviceNameToBstr(ListedNames(m_machineNames()), index, name); });
}

HRESULT CWaveDriver::ShowDeviceSettings(HWND parent)
{
    return Guarded([&] {
        const auto names = ListedNames(m_machineNames());
        LONG device;
        {
            std::lock_guard guard(m_lock);
            device = m_device;
        }
        return ShowNoSettings(parent, size_t(device) < names.size() ? names[size_t(device)] : names.front());
    });
}
