// A region of a recording, copied aside while a task runs on it.
#pragma once

#include "Section.h"
#include "classlib/core/String.h"

class CSectionMarker
{
public:
    CSectionMarker(const CString& strName, const CSection& section);

    CString m_strName;
    CSection m_section;
};
