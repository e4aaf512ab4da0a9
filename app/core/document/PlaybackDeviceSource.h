// Implemented by the application object that holds the current playback
// device; every new document hands that device to its audio object.
#pragma once

#include "EngineServices.h"
#include "classlib/app/WinApp.h"

class IPlaybackDeviceSource
{
public:
    // Without a new reference; null while there is no device.
    virtual IAudioDevice* GetPlaybackDevice() = 0;

protected:
    ~IPlaybackDeviceSource() = default;
};

// The application's playback device, without a new reference; null when the
// application holds none.
inline IAudioDevice* GetAppPlaybackDevice()
{
    auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp());
    return pSource ? pSource->GetPlaybackDevice() : nullptr;
}
