#include "classlib/com/ComVariant.h"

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
