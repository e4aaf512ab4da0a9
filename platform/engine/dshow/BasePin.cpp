#include "dshow/BasePin.h"

#include "dshow/BaseFilter.h"
#include "dshow/Enumerators.h"

#include <cstring>

CBasePin::CBasePin(CBaseFilter* filter, const wchar_t* name, PIN_DIRECTION direction)
    : m_filter(filter), m_name(name), m_direction(direction)
{
}

STDMETHODIMP CBasePin::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPin) {
        *object = static_cast<IPin*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CBasePin::AddRef()
{
    return m_filter->AddRef();
}

STDMETHODIMP_(ULONG) CBasePin::Release()
{
    return m_filter->Release();
}

bool CBasePin::FilterStopped() const
{
    return m_filter->State() == State_Stopped;
}

HRESULT CBasePin::SetConnection(IPin* peer, const AM_MEDIA_TYPE& type)
{
    long rate = 0;
    int channels = 0;
    if (!ReadFloatAudio(type, &rate, &channels) || CheckMediaType(type) != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (!m_type.CopyFrom(type))
        return E_OUTOFMEMORY;
    m_connected = peer;
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

void CBasePin::ClearConnection()
{
    m_connected.Release();
    m_type.Clear();
    m_rate = 0;
    m_channels = 0;
}

STDMETHODIMP CBasePin::Disconnect()
{
    std::lock_guard guard(m_filter->FilterLock());
    if (!FilterStopped())
        return VFW_E_NOT_STOPPED;
    if (!m_connected)
        return S_FALSE;
    BreakConnect();
    ClearConnection();
    return S_OK;
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pin)
{
    if (!pin)
        return E_POINTER;
    std::lock_guard guard(m_filter->FilterLock());
    *pin = m_connected;
    if (!*pin)
        return VFW_E_NOT_CONNECTED;
    (*pin)->AddRef();
    return S_OK;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    std::lock_guard guard(m_filter->FilterLock());
    *type = {};
    if (!m_connected)
        return VFW_E_NOT_CONNECTED;
    AM_MEDIA_TYPE* copy = m_type.NewCopy();
    if (!copy)
        return E_OUTOFMEMORY;
    *type = *copy;
    CoTaskMemFree(copy);   // the contents now belong to the caller
    return S_OK;
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info)
{
    if (!info)
        return E_POINTER;
    *info = {};
    info->pFilter = m_filter;
    m_filter->AddRef();
    info->dir = m_direction;
    wcsncpy(info->achName, m_name.c_str(), MAX_PIN_NAME - 1);
    return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* direction)
{
    if (!direction)
        return E_POINTER;
    *direction = m_direction;
    return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* id)
{
    if (!id)
        return E_POINTER;
    const size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*id)
        return E_OUTOFMEMORY;
    std::memcpy(*id, m_name.c_str(), bytes);
    return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return CheckMediaType(*type) == S_OK ? S_OK : S_FALSE;
}

bool CBasePin::GetMediaType(int, CMediaType&)
{
    return false;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types)
{
    CMediaTypeEnumerator::Types list;
    for (int index = 0;; ++index) {
        auto type = std::make_shared<CMediaType>();
        if (!GetMediaType(index, *type))
            break;
        list.push_back(std::move(type));
    }
    return CMediaTypeEnumerator::Make(std::move(list), 0, types);
}

STDMETHODIMP CBasePin::QueryInternalConnections(IPin**, ULONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CBasePin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double)
{
    return S_OK;
}
