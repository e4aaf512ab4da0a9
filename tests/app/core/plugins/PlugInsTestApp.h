// The application of the plug-in hosting tests: the test application with a
// playback device, which each test sets (the engine's null device).
#pragma once

#include "AudioCore.h"
#include "TestApp.h"
#include "classlib/com/ComPtr.h"
#include "document/PlaybackDeviceSource.h"

namespace plugin_test {

class CPlugInsTestApp : public CTestApp, public IPlaybackDeviceSource
{
public:
    IAudioDevice* GetPlaybackDevice() override { return m_pDevice; }
    CComPtr<IAudioDevice> m_pDevice;
};

CPlugInsTestApp& App();

// The engine's playback driver on the null device, with a short buffer.
CComPtr<IAudioDevice> MakeNullDevice();

} // namespace plugin_test
