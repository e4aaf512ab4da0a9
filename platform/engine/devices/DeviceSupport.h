#pragma once
// What both default drivers share: device names (the machine's, or the null
// device's when it has none) and the settings message.

#include <windows.h>

#include "devices/AudioEndpoint.h"

#include <memory>
#include <string>
#include <vector>

// The selected sound device, or the null device when the machine has none
// (or it cannot be opened).
std::shared_ptr<audiocore::AudioOutput> OpenOutput(LONG device, long rate, int channels, std::uint64_t bufferFrames);
// The null device records the file named by TARNWICK_NULL_INPUT, if any,
// TARNWICK_NULL_INPUT_SPEED times faster than real time when that is set
// (tests only).
std::shared_ptr<audiocore::AudioInput> OpenInput(LONG device, long rate, int channels);

// The names a driver lists; one name, the null device's, without devices.
std::vector<std::string> ListedNames(std::vector<std::string> machineNames);
HRESULT DeviceNameToBstr(const std::vector<std::string>& names, LONG index, BSTR* name);
// The MME drivers have nothing to set; their settings say so.
HRESULT ShowNoSettings(HWND parent, const std::string& device);
