// The application object of the file front end's tests: the other test
// programs' one (message boxes recorded and answered), and also the source
// of the playback device, here a device that records what is written to it
// instead of playing it.
#pragma once

#include <mutex>
#include <vector>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "TestApp.h"
#include "document/PlaybackDeviceSource.h"

class CPreviewTestApp : public CTestApp, public IPlaybackDeviceSource
{
public:
    CPreviewTestApp();
    ~CPreviewTestApp() override;

    IAudioDevice* GetPlaybackDevice() override { return m_pDevice ? m_pDevice.p : m_pRecorder; }
    // Previews go to this device from the next dialog on; null brings back
    // the recording device.
    void PlayOn(IAudioDevice* pDevice);

    // The sample rates of the streams written to the device, in order.
    std::vector<long> WrittenRates();

private:
    IAudioDevice* m_pRecorder = nullptr;
    CComPtr<IAudioDevice> m_pDevice;
};

CPreviewTestApp& ThePreviewTestApp();
