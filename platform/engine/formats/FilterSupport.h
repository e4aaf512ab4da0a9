#pragma once
// Small helpers the engine's filters and converters share at the COM
// boundary.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/SafeArray.h"

#include <string>
#include <vector>

// Text in the ANSI code page, as paths and file tags are kept.
std::string AnsiFromBstr(BSTR text);
HRESULT AnsiToBstr(const std::string& text, BSTR* out);
// A task name such as "Saving %s", with the file name of path.
std::string TaskNameFor(const char* pattern, const std::string& path);

// The sample block (a VT_R4 safe array) a loop hands to readers and
// writers, made once and used again while its size stays: making and
// destroying a large safe array per block costs more than the audio work.
class SampleBlock
{
public:
    // Reads frames [pos, pos + frames) of a reader; the interleaved samples
    // stay valid until the next call.
    HRESULT Read(IAudioReader* reader, LONGLONG pos, LONG frames, int channels, const float** samples);
    // Writes count interleaved samples to a writer as one block.
    HRESULT Write(IAudioWriter* writer, const float* samples, size_t count);

private:
    CComSafeArray m_array;
    std::vector<float> m_samples;
};
