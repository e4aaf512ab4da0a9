#pragma once
// The enumerators our filters and pins hand out: snapshots of the pins of a
// filter and of the media types a pin prefers.
#include <windows.h>
#include <strmif.h>

#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "dshow/MediaType.h"

#include <memory>
#include <vector>

class CPinEnumerator : public ComObjectRoot, public IEnumPins
{
public:
    HRESULT FindInterface(REFIID iid, void** object);
    static HRESULT Make(std::vector<CComPtr<IPin>> pins, ULONG position, IEnumPins** out);

    STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumPins** out) override;

private:
    std::vector<CComPtr<IPin>> m_items;
    ULONG m_position = 0;
};

class CMediaTypeEnumerator : public ComObjectRoot, public IEnumMediaTypes
{
public:
    using Types = std::vector<std::shared_ptr<const CMediaType>>;
    HRESULT FindInterface(REFIID iid, void** object);
    static HRESULT Make(Types types, ULONG position, IEnumMediaTypes** out);

    STDMETHODIMP Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumMediaTypes** out) override;

private:
    Types m_items;
    ULONG m_position = 0;
};
