// A streaming task between two engine objects given to it: it reads a range
// from a source and writes its output, as long as the range, to a writer
// (the document's storage), which then replaces the range.
#pragma once

#include "classlib/com/ComPtr.h"
#include "EngineServices.h"
#include "tasks/StreamingTask.h"

class CSourceWriterTask : public CStreamingTask
{
public:

    bool GetResultSection(CSection& section) override;

protected:
    // pSource is asked for its IAudioReader; both references are held.
    CSourceWriterTask(IUnknown* pSource, IAudioWriter* pDestination, const CSection& section,
                      uint32_t nChannelMask, int64_t nStartPosition, unsigned int nNameId);

private:
    // The output takes the source's format.
    bool Connect(CComPtr<IAudioReader>& source, CComPtr<IAudioWriter>& destination, long& nRate,
                 short& nChannels) override;

    CComQIPtr<IAudioReader> m_pSource;
    CComPtr<IAudioWriter> m_pDestination;
};
