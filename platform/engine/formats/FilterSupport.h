#pragma once
// Small helpers the engine's filters and converters share at the COM
// boundary.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"

#include <string>
#include <vector>

// Text in the ANSI code page, as paths and file tags are kept.
std::string AnsiFromBstr(BSTR text);
HRESULT AnsiToBstr(const std::string& text, BSTR* out);
// A task name such as "Saving %s", with the file name of path.
std::string TaskNameFor(const char* pattern, const std::string& path);

// Reads frames [pos, pos + frames) of a reader into samples (interleaved).
HRESULT ReadFrames(IAudioReader* reader, LONGLONG pos, LONG frames, int channels, std::vector<float>& samples);
// Writes interleaved samples to a writer as one block.
HRESULT WriteFrames(IAudioWriter* writer, const float* samples, size_t count);
