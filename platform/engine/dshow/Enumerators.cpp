#include "dshow/Enumerators.h"

HRESULT CPinEnumerator::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IEnumPins)
        return Answer(static_cast<IEnumPins*>(this), object);
    return E_NOINTERFACE;
}

HRESULT CPinEnumerator::Make(std::vector<CComPtr<IPin>> pins, ULONG position, IEnumPins** out)
{
    if (!out)
        return E_POINTER;
    CComPtr<IEnumPins> made;
    HRESULT result =
        ComObject<CPinEnumerator>::CreateStandalone(nullptr, IID_IEnumPins, reinterpret_cast<void**>(&made));
    if (FAILED(result))
        return result;
    auto* enumerator = static_cast<CPinEnumerator*>(made.p);
    enumerator->m_items = std::move(pins);
    enumerator->m_position = position;
    *out = made.Detach();
    return S_OK;
}

STDMETHODIMP CPinEnumerator::Next(ULONG count, IPin** pins, ULONG* fetched)
{
    if (!pins || (count > 1 && !fetched))
        return E_POINTER;
    ULONG given = 0;
    while (given < count && m_position < m_items.size()) {
        pins[given] = m_items[m_position++];
        pins[given++]->AddRef();
    }
    if (fetched)
        *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

STDMETHODIMP CPinEnumerator::Skip(ULONG count)
{
    const ULONG left = ULONG(m_items.size()) - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

STDMETHODIMP CPinEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CPinEnumerator::Clone(IEnumPins** out)
{
    return Make(m_items, m_position, out);
}

HRESULT CMediaTypeEnumerator::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IEnumMediaTypes)
        return Answer(static_cast<IEnumMediaTypes*>(this), object);
    return E_NOINTERFACE;
}

HRESULT CMediaTypeEnumerator::Make(Types types, ULONG position, IEnumMediaTypes** out)
{
    if (!out)
        return E_POINTER;
    CComPtr<IEnumMediaTypes> made;
    HRESULT result = ComObject<CMediaTypeEnumerator>::CreateStandalone(
        nullptr, IID_IEnumMediaTypes, reinterpret_cast<void**>(&made));
    if (FAILED(result))
        return result;
    auto* enumerator = static_cast<CMediaTypeEnumerator*>(made.p);
    enumerator->m_items = std::move(types);
    enumerator->m_position = position;
    *out = made.Detach();
    return S_OK;
}

STDMETHODIMP CMediaTypeEnumerator::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched)
{
    if (!types || (count > 1 && !fetched))
        return E_POINTER;
    ULONG given = 0;
    while (given < count && m_position < m_items.size()) {
        types[given] = m_items[m_position]->NewCopy();
        if (!types[given])
            break;
        ++given;
        ++m_position;
    }
    if (fetched)
        *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

STDMETHODIMP CMediaTypeEnumerator::Skip(ULONG count)
{
    const ULONG left = ULONG(m_items.size()) - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

STDMETHODIMP CMediaTypeEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CMediaTypeEnumerator::Clone(IEnumMediaTypes** out)
{
    return Make(m_items, m_position, out);
}
