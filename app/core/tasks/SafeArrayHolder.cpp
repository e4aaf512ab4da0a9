#include "tasks/SafeArrayHolder.h"

CSafeArrayHolder::~CSafeArrayHolder()
{
    Destroy();
}

bool CSafeArrayHolder::Create(VARTYPE vt, long nCount)
{
    if (m_psa)
        return false;
    m_psa = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(nCount));
    m_bOwned = m_psa != nullptr;
    return m_psa != nullptr;
}

long CSafeArrayHolder::GetCount() const
{
    LONG lower = 0, upper = -1;
    if (!m_psa || FAILED(SafeArrayGetLBound(m_psa, 1, &lower)) || FAILED(SafeArrayGetUBound(m_psa, 1, &upper)))
        return 0;
    return upper - lower + 1;
}

bool CSafeArrayHolder::Resize(long nCount)
{
    if (m_psa && GetCount() == nCount)
        return true;
    if (m_bLocked || !m_psa)
        return false;
    VARTYPE vt = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(m_psa, &vt)))
        return false;
    Destroy();
    return Create(vt, nCount);
}

bool CSafeArrayHolder::Lock()
{
    if (m_bLocked)
        return true;
    if (!m_psa || FAILED(SafeArrayAccessData(m_psa, &m_pData)))
        return false;
    m_bLocked = true;
    return true;
}

void CSafeArrayHolder::Unlock()
{
    if (m_bLocked)
        SafeArrayUnaccessData(m_psa);
    m_bLocked = false;
    m_pData = nullptr;
}

void CSafeArrayHolder::Destroy()
{
    Unlock();
    if (m_psa && m_bOwned)
        SafeArrayDestroy(m_psa);
    m_psa = nullptr;
    m_bOwned = false;
}
