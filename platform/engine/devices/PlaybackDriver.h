#pragma once
// The default (MME) playback driver: plays what is written into its
// IAudioWriter on the selected WinMM device, or on the null device at
// real-time rate when the machine has no sound device, feeding the attached
// analyzers as it goes. Positions follow the stream: SetStreamPosition names
// the position of the next frame written; the play position is that of the
// frame heard now.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "devices/AudioEndpoint.h"
#include "devices/WaveDriver.h"

#include <atomic>
#include <memory>
#include <vector>

class CPlaybackDriver : public ComObjectRoot,
                        public CWaveDriver,
                        public IDispatchImpl<IAudioDevice, &IID_IAudioDevice, &LIBID_AudioCore>,
                        public IDispatchImpl<IAudioWriter, &IID_IAudioWriter, &LIBID_AudioCore>,
                        public IDispatchImpl<IAudioDriverInfo, &IID_IAudioDriverInfo, &LIBID_AudioCore>,
                        public IDispatchImpl<IOutputVolume, &IID_IOutputVolume, &LIBID_AudioCore>,
                        public IDispatchImpl<IAudioDeviceSettings, &IID_IAudioDeviceSettings, &LIBID_AudioCore>
{
public:
    CPlaybackDriver();
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioDevice
    STDMETHODIMP SelectDevice(LONG index) override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels, SHORT bits) override;
    STDMETHODIMP GetPlayPosition(LONGLONG* pos) override;
    STDMETHODIMP SetStreamPosition(LONGLONG pos) override;
    STDMETHODIMP GetStreamPosition(LONGLONG* pos) override;
    // The time the device buffers ahead, in milliseconds.
    STDMETHODIMP SetOption(LONG option) override;
    STDMETHODIMP AttachAnalyzer(IUnknown* analyzer) override;
    STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
    STDMETHODIMP IsBusy(SHORT* busy) override;
    // IAudioWriter
    STDMETHODIMP WriteBlock(SAFEARRAY* block) override;
    STDMETHODIMP BeginWrite() override;
    STDMETHODIMP EndWrite() override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;
    // IAudioDriverInfo
    STDMETHODIMP GetDeviceCount(LONG* count) override;
    STDMETHODIMP GetDeviceName(LONG index, BSTR* name) override;
    // IOutputVolume
    STDMETHODIMP SetGain(FLOAT gain) override;
    // IAudioDeviceSettings
    STDMETHODIMP ShowSettings(HWND parent) override;

private:
    LONG m_bufferMs = 200;
    std::atomic<float> m_gain{1.0f};
    std::vector<CComPtr<IAnalyzer>> m_analyzers;
    std::shared_ptr<audiocore::AudioOutput> m_output;
    LONGLONG m_written = 0;       // frames handed to the output since BeginWrite
    LONGLONG m_offset = 0;        // stream position of frame 0 of the stream
    bool m_positionSet = false;   // SetStreamPosition since the last stream
};
