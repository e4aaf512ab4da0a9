#pragma once
// The default (MME) recording driver: IAudioReader::ReadBlock fills the
// array given with the next frames recorded on the selected WinMM device,
// waiting for them in real time. Without a sound device it records from the
// null device: silence, or the file named by the environment variable
// TARNWICK_NULL_INPUT (for tests). With monitoring on, what is recorded is
// also played on the default playback device.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"
#include "devices/AudioEndpoint.h"
#include "devices/WaveDriver.h"

#include <atomic>
#include <memory>

class CInputDriver : public ComObjectRoot,
                     public CWaveDriver,
                     public IDispatchImpl<IAudioInputDevice, &IID_IAudioInputDevice, &LIBID_AudioCore>,
                     public IDispatchImpl<IAudioReader, &IID_IAudioReader, &LIBID_AudioCore>,
                     public IDispatchImpl<IAudioDriverInfo, &IID_IAudioDriverInfo, &LIBID_AudioCore>,
                     public IDispatchImpl<IInputMonitor, &IID_IInputMonitor, &LIBID_AudioCore>,
                     public IDispatchImpl<IAudioDeviceSettings, &IID_IAudioDeviceSettings, &LIBID_AudioCore>
{
public:
    CInputDriver();
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioInputDevice
    STDMETHODIMP SelectDevice(LONG index) override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels, SHORT sampleType) override;
    // IAudioReader: the position is ignored, blocks come in recording order
    STDMETHODIMP ReadBlock(LONGLONG pos, SAFEARRAY** block) override;
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override;
    STDMETHODIMP GetLength(LONGLONG* frames) override;
    STDMETHODIMP BeginRead() override;
    STDMETHODIMP EndRead() override;
    // IAudioDriverInfo
    STDMETHODIMP GetDeviceCount(LONG* count) override;
    STDMETHODIMP GetDeviceName(LONG index, BSTR* name) override;
    // IInputMonitor
    STDMETHODIMP SetMonitoring(VARIANT_BOOL monitor) override;
    // IAudioDeviceSettings
    STDMETHODIMP ShowSettings(HWND parent) override;

private:
    std::atomic<bool> m_monitoring{false};
    std::shared_ptr<audiocore::AudioInput> m_input;
    std::shared_ptr<audiocore::AudioOutput> m_monitor;
    LONGLONG m_recorded = 0;
};
