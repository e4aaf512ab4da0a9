#include "classlib/com/DispatchImpl.h"

CTypeInfoCache::CTypeInfoCache(const GUID& libraryId, WORD major, WORD minor, const IID& iid)
    : m_libraryId(libraryId), m_major(major), m_minor(minor), m_iid(iid)
{
}

HRESULT CTypeInfoCache::Get(ITypeInfo** info)
{
    AcquireSRWLockExclusive(&m_lock);
    HRESULT result = S_OK;
    if (!m_info) {
        CComPtr<ITypeLib> library;
        result = LoadRegTypeLib(m_libraryId, m_major, m_minor, LOCALE_NEUTRAL, &library);
        if (SUCCEEDED(result))
            result = library->GetTypeInfoOfGuid(m_iid, &m_info);
    }
    if (SUCCEEDED(result))
        result = m_info.CopyTo(info);
    ReleaseSRWLockExclusive(&m_lock);
    return result;
}
