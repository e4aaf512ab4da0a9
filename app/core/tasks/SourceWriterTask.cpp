#include "tasks/SourceWriterTask.h"

CSourceWriterTask::CSourceWriterTask(IUnknown* pSource, IAudioWriter* pDestination, const CSection& section,
                                     uint32_t nChannelMask, int64_t nStartPosition, unsigned int nNameId)
    : CStreamingTask(section, nChannelMask, nStartPosition, nNameId), m_pSource(pSource),
      m_pDestination(pDestination)
{
}

bool CSourceWriterTask::GetResultSection(CSection& section)
{
    return CompletedSection(section);
}

bool CSourceWriterTask::Connect(CComPtr<IAudioReader>& source, CComPtr<IAudioWriter>& destination, long& nRate,
                                short& nChannels)
{
    if (!m_pSource || FAILED(m_pSource->GetFormat(&nRate, &nChannels)))
        return false;
    source = m_pSource;
    destination = m_pDestination;
    return true;
}
