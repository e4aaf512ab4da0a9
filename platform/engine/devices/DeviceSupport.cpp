#include "devices/DeviceSupport.h"

#include "devices/NullDevices.h"
#include "devices/WaveDevices.h"
#include "formats/AudioFileError.h"
#include "formats/FilterSupport.h"

#include <cstdlib>
#include <stdexcept>

using namespace audiocore;

std::shared_ptr<AudioOutput> OpenOutput(LONG device, long rate, int channels, std::uint64_t bufferFrames)
{
    if (!WaveOutDeviceNames().empty()) {
        try {
            return std::make_shared<WaveOutOutput>(UINT(device), rate, channels, bufferFrames);
        } catch (const std::runtime_error&) {
        }
    }
    // Tests may name a WAV file that receives what the null output plays.
    char sink[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TARNWICK_NULL_OUTPUT", sink, sizeof sink))
        sink[0] = '\0';
    try {
        return std::make_shared<NullOutput>(rate, channels, bufferFrames, sink);
    } catch (const AudioFileError&) {
        return std::make_shared<NullOutput>(rate, channels, bufferFrames);
    }
}

std::shared_ptr<AudioInput> OpenInput(LONG device, long rate, int channels)
{
    if (!WaveInDeviceNames().empty()) {
        try {
            return std::make_shared<WaveInInput>(UINT(device), rate, channels);
        } catch (const std::runtime_error&) {
        }
    }
    char file[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TARNWICK_NULL_INPUT", file, sizeof file))
        file[0] = '\0';
    char speed[32] = {};
    if (!GetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", speed, sizeof speed))
        speed[0] = '\0';
    try {
        return std::make_shared<NullInput>(rate, channels, file, std::atof(speed));
    } catch (const AudioFileError&) {
        return std::make_shared<NullInput>(rate, channels, std::string(), std::atof(speed));
    }
}

std::vector<std::string> ListedNames(std::vector<std::string> machineNames)
{
    if (machineNames.empty())
        machineNames.push_back("No sound device (silent, real time)");
    return machineNames;
}

HRESULT DeviceNameToBstr(const std::vector<std::string>& names, LONG index, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (index < 0 || size_t(index) >= names.size())
        return E_INVALIDARG;
    return AnsiToBstr(names[size_t(index)], name);
}

HRESULT ShowNoSettings(HWND parent, const std::string& device)
{
    const std::string text = device + "\n\nThis device has no settings of its own.";
    MessageBoxA(parent, text.c_str(), "Device Settings", MB_OK | MB_ICONINFORMATION);
    return S_OK;
}
