// Implemented by the application object that holds the current playback
// device; every new document hands that device to its audio object.
#pragma once

#include "EngineServices.h"

class IPlaybackDeviceSource
{
public:
    // Without a new reference; null while there is no device.
    virtual IAudioDevice* GetPlaybackDevice() = 0;

protected:
    ~IPlaybackDeviceSource() = default;
};
