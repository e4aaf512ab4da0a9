#include "classlib/com/SafeArray.h"

#include "classlib/core/Exceptions.h"

CComSafeArray::CComSafeArray(VARTYPE type, ULONG count) : m_array(SafeArrayCreateVector(type, 0, count))
{
    if (!m_array)
        AfxThrowMemoryException();
}

CComSafeArray& CComSafeArray::operator=(CComSafeArray&& other) noexcept
{
    if (this != &other)
        Attach(other.Detach());
    return *this;
}

HRESULT CComSafeArray::Create(VARTYPE type, ULONG count)
{
    Attach(SafeArrayCreateVector(type, 0, count));
    return m_array ? S_OK : E_OUTOFMEMORY;
}

HRESULT CComSafeArray::Resize(ULONG count)
{
    if (!m_array)
        return E_POINTER;
    if (GetCount() == count)
        return S_OK;
    return Create(GetType(), count);
}

void CComSafeArray::Attach(SAFEARRAY* array)
{
    if (m_array && m_array != array)
        SafeArrayDestroy(m_array);
    m_array = array;
}

void CComSafeArray::Destroy()
{
    Attach(nullptr);
}

ULONG CComSafeArray::GetCount() const
{
    LONG lower = 0;
    LONG upper = -1;
    if (!m_array || FAILED(SafeArrayGetLBound(m_array, 1, &lower)) || FAILED(SafeArrayGetUBound(m_array, 1, &upper)))
        return 0;
    return static_cast<ULONG>(upper - lower + 1);
}

VARTYPE CComSafeArray::GetType() const
{
    VARTYPE type = VT_EMPTY;
    if (m_array && FAILED(SafeArrayGetVartype(m_array, &type)))
        type = VT_EMPTY;
    return type;
}

HRESULT CComSafeArray::GetElement(LONG index, void* value) const
{
    return m_array ? SafeArrayGetElement(m_array, &index, value) : E_POINTER;
}

HRESULT CComSafeArray::PutElement(LONG index, void* value)
{
    return m_array ? SafeArrayPutElement(m_array, &index, value) : E_POINTER;
}
