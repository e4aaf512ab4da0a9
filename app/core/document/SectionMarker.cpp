#include "document/SectionMarker.h"

CSectionMarker::CSectionMarker(const CString& strName, const CSection& section)
    : m_strName(strName), m_section(section)
{
}
