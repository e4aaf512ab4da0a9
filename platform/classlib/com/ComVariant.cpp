#include "classlib/com/ComVariant.h"

#include <utility>

#include "classlib/core/Exceptions.h"

namespace {

void CopyOrThrow(VARIANT* target, const VARIANT* source)
{
    const HRESULT result = VariantCopy(target, const_cast<VARIANT*>(source));
    if (result == E_OUTOFMEMORY)
        AfxThrowMemoryException();
}

} // namespace

CComVariant::CComVariant()
{
    VariantInit(this);
}

CComVariant::CComVariant(const VARIANT& other)
{
    VariantInit(this);
    CopyOrThrow(this, &other);
}

CComVariant::CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}

CComVariant::CComVariant(long value)
{
    VariantInit(this);
    vt = VT_I4;
    lVal = value;
}

CComVariant::CComVariant(bool value)
{
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(double value)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = value;
}

CComVariant::CComVariant(const wchar_t* text) : CComVariant(std::wstring_view(text ? text : L"")) {}

CComVariant::CComVariant(std::wstring_view text)
{
    VariantInit(this);
    bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!bstrVal)
        AfxThrowMemoryException();
    vt = VT_BSTR;
}

CComVariant::CComVariant(IUnknown* unknown)
{
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = unknown;
    if (unknown)
        unknown->AddRef();
}

CComVariant::CComVariant(IDispatch* dispatch)
{
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = dispatch;
    if (dispatch)
        dispatch->AddRef();
}

CComVariant::~CComVariant()
{
    VariantClear(this);
}

CComVariant& CComVariant::operator=(const CComVariant& other)
{
    if (this != &other)
        CopyOrThrow(this, &other);
    return *this;
}

void CComVariant::Clear()
{
    VariantClear(this);
}

HRESULT CComVariant::ChangeType(VARTYPE type)
{
    return VariantChangeType(this, this, 0, type);
}

void CComVariant::Attach(VARIANT* source)
{
    VariantClear(this);
    *static_cast<VARIANT*>(this) = *source;
    source->vt = VT_EMPTY;
}

void CComVariant::Detach(VARIANT* target)
{
    VariantClear(target);
    *target = *static_cast<VARIANT*>(this);
    vt = VT_EMPTY;
}

HRESULT CComVariant::CopyTo(VARIANT* target) const
{
    return target ? VariantCopy(target, const_cast<CComVariant*>(this)) : E_POINTER;
}

CComSafeArray::CComSafeArray(VARTYPE type, ULONG count) : m_array(SafeArrayCreateVector(type, 0, count))
{
    if (!m_array)
        AfxThrowMemoryException();
}

CComSafeArray::~CComSafeArray()
{
    if (m_array)
        SafeArrayDestroy(m_array);
}

void CComSafeArray::Attach(SAFEARRAY* array)
{
    if (m_array)
        SafeArrayDestroy(m_array);
    m_array = array;
}

SAFEARRAY* CComSafeArray::Detach()
{
    return std::exchange(m_array, nullptr);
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
    if (m_array)
        SafeArrayGetVartype(m_array, &type);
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
