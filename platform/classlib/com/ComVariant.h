#pragma once
// CComVariant owns a VARIANT (VariantClear on destruction, VariantCopy on
// copy).
#include <ole2.h>

#include <string_view>

class CComVariant : public VARIANT
{
public:
    CComVariant();
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other);
    CComVariant(long value);
    CComVariant(int value) : CComVariant(static_cast<long>(value)) {}
    CComVariant(bool value);
    CComVariant(double value);
    CComVariant(const wchar_t* text);
    CComVariant(std::wstring_view text);
    CComVariant(IUnknown* unknown);
    CComVariant(IDispatch* dispatch);
    ~CComVariant();
    CComVariant& operator=(const CComVariant& other);

    void Clear();
    // Converts in place; on failure the variant keeps its value.
    HRESULT ChangeType(VARTYPE type);
    // Takes over the VARIANT (the source is left VT_EMPTY).
    void Attach(VARIANT* source);
    void Detach(VARIANT* target);
    HRESULT CopyTo(VARIANT* target) const;
};
