// A stand-in for lame_enc.dll that "encodes" by echoing what it is given, so
// tests can see exactly which samples, chunk sizes and configuration the
// filter hands to the encoder:
//   each chunk:  "CHNK", sample count (4 bytes), the 16-bit samples;
//   the flush:   "CONF", the 331-byte configuration record;
//   VBR header:  the file's first four bytes become "HDR!".
// FAKE_LAME_FAIL=init|encode|flush makes that step fail (encode on its
// second chunk).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "LameEncoderLibrary.h"

namespace {

struct Stream
{
    BE_CONFIG config;
    DWORD chunks = 0;
};

bool FailsAt(const char* step)
{
    char value[32] = {};
    return GetEnvironmentVariableA("FAKE_LAME_FAIL", value, sizeof value) > 0 && std::strcmp(value, step) == 0;
}

DWORD Channels(const BE_CONFIG& config)
{
    return config.nMode == kModeMono ? 1 : 2;
}

} // namespace

extern "C" {

__declspec(dllexport) BE_ERR beInitStream(BE_CONFIG* config, DWORD* samples, DWORD* bufferSize, HBE_STREAM* stream)
{
    if (FailsAt("init"))
        return 2;
    auto* state = new Stream{*config};
    *samples = 1152 * Channels(*config);
    *bufferSize = *samples * 2 + 8 + sizeof(BE_CONFIG);
    *stream = state;
    return 0;
}

__declspec(dllexport) BE_ERR beEncodeChunk(HBE_STREAM stream, DWORD samples, SHORT* pcm, BYTE* output, DWORD* bytes)
{
    auto* state = static_cast<Stream*>(stream);
    if (++state->chunks == 2 && FailsAt("encode"))
        return 5;
    std::memcpy(output, "CHNK", 4);
    std::memcpy(output + 4, &samples, 4);
    std::memcpy(output + 8, pcm, samples * 2);
    *bytes = 8 + samples * 2;
    return 0;
}

__declspec(dllexport) BE_ERR beDeinitStream(HBE_STREAM stream, BYTE* output, DWORD* bytes)
{
    if (FailsAt("flush"))
        return 5;
    std::memcpy(output, "CONF", 4);
    std::memcpy(output + 4, &static_cast<Stream*>(stream)->config, sizeof(BE_CONFIG));
    *bytes = 4 + sizeof(BE_CONFIG);
    return 0;
}

__declspec(dllexport) BE_ERR beCloseStream(HBE_STREAM stream)
{
    delete static_cast<Stream*>(stream);
    return 0;
}

__declspec(dllexport) void beVersion(void*) {}

__declspec(dllexport) BE_ERR beWriteVBRHeader(LPCSTR path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    WriteFile(file, "HDR!", 4, &written, nullptr);
    CloseHandle(file);
    return 0;
}

} // extern "C"
