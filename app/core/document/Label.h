// A label of a recording, copied aside while a task runs on it.
#pragma once

#include <cstdint>

#include "classlib/core/String.h"

class CLabel
{
public:
    CLabel(const CString& strName, int64_t nPos);

    CString m_strName;
    int64_t m_nPos = 0;
};
