#pragma once
// Helpers of the engine server tests: objects made through COM as the
// program makes them, and everything an object holds read back through COM.

#include "classlib/com/SafeArray.h"
#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "EngineCalls.h"
#include "classlib/com/ComPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine_test {

using engine_calls::Create;
using engine_calls::kAnyContext;
using engine_calls::RunToEnd;

// A one-dimensional VT_R4 array owned by the holder.
struct FloatBlock
{
    explicit FloatBlock(size_t count);
    explicit FloatBlock(const std::vector<float>& values);
    std::vector<float> Values() const;
    CComSafeArray array;
};

// The values of an array a callee handed out; the array is destroyed.
std::vector<float> TakeValues(SAFEARRAY* array);

// Reads a file through an import filter into a storage, as the program opens
// a document; null when the filter fails.
CComPtr<IUnknown> LoadThrough(IImportFilter* filter, const std::string& path);

// An audio object holding samples, made by writing them into a storage.
CComPtr<IAudioObject> ObjectWith(const std::vector<float>& samples, int channels, int rate = 44100);

// A sine of amplitude 0.5 on every channel, interleaved.
std::vector<float> Sine(size_t frames, int channels, double frequency, long rate);

std::vector<float> Ramp(int64_t frames, int channels, float step = 1.0f / 65536.0f);

struct Span
{
    short kind;
    int64_t start, end;
    std::wstring name;
    long value;
    bool operator==(const Span&) const = default;
};

// Everything an object holds, read through its interfaces.
struct ObjectState
{
    long rate = 0;
    short channels = 0;
    short bits = 0;
    std::vector<float> samples;
    std::vector<std::pair<int64_t, std::wstring>> labels;
    std::vector<Span> spans;
    long note = 0, fraction = 0;
    bool operator==(const ObjectState&) const = default;
};
ObjectState Capture(IUnknown* object);

std::vector<float> ReadAll(IUnknown* object);

} // namespace engine_test
