#include "classlib/com/SafeArray.h"

#include "classlib/core/Exceptions.h"

#include <cstring>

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

HRESULT CComSafeArray::AssignFloats(const float* samples, std::size_t count)
{
    if (count > 0x7fffffff)
        return E_OUTOFMEMORY;
    if (!m_array || GetType() != VT_R4 || GetCount() != count) {
        const HRESULT result = Create(VT_R4, ULONG(count));
        if (FAILED(result))
            return result;
    }
    if (count == 0)
        return S_OK;
    SafeArrayData<float> data(m_array, VT_R4);
    if (!data)
        return E_OUTOFMEMORY;
    if (samples)
        std::memcpy(data.Data(), samples, count * sizeof(float));
    else
        std::memset(data.Data(), 0, count * sizeof(float));
    return S_OK;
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
