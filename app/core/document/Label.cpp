#include "document/Label.h"

CLabel::CLabel(const CString& strName, int64_t nPos) : m_strName(strName), m_nPos(nPos) {}
