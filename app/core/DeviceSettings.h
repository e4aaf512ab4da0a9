// The audio drivers and devices that the user chose for playback and for
// recording, as the device settings stored them in the profile.
#pragma once

#include <windows.h>

// The driver class of the playback device (or of the recording device when
// bRecording is set) and its device index; the engine's default driver when
// nothing usable is stored.
CLSID ReadDeviceSettings(bool bRecording, int& nDeviceIndex);
// Stores the choice of one side.
void WriteDeviceSettings(bool bRecording, REFCLSID driver, int nDeviceIndex);
CLSID DefaultDriverClass(bool bRecording);
