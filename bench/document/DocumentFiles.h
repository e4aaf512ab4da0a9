#pragma once
// Opening a WAV file into a document and saving its recording as a WAV
// file: the engine's import and export filters run as engine tasks through
// CCoreTaskWrapper, polled to their end, as the document runs them.

#include <string>

class CAudioDoc;

namespace bench {

bool OpenInto(CAudioDoc& doc, const std::string& path);
bool SaveAs(CAudioDoc& doc, const std::string& path, long bitsPerSample);

} // namespace bench
