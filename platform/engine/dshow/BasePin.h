#pragma once
// IPin shared by input and output pins. A pin lives inside its filter and
// counts references on it. Derived pins say which media types they accept
// (CheckMediaType) and prefer (GetMediaType), and finish or undo a
// connection (CompleteConnect, BreakConnect).
#include <windows.h>
#include <strmif.h>

#include "classlib/com/ComPtr.h"
#include "dshow/MediaType.h"

#include <string>

class CBaseFilter;

class CBasePin : public IPin
{
public:
    CBasePin(CBaseFilter* filter, const wchar_t* name, PIN_DIRECTION direction);
    virtual ~CBasePin() = default;
    CBasePin(const CBasePin&) = delete;
    CBasePin& operator=(const CBasePin&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** pin) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
    STDMETHODIMP QueryInternalConnections(IPin** pins, ULONG* count) override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    bool IsConnected() const { return m_connected != nullptr; }
    // The connected format, valid while connected.
    long Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    const CMediaType& ConnectionType() const { return m_type; }

    virtual HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) = 0;
    // The index-th preferred type; false past the last one.
    virtual bool GetMediaType(int index, CMediaType& type);
    // Called when the filter leaves or enters the stopped state.
    virtual HRESULT Active() { return S_OK; }
    virtual void Inactive() {}

protected:
    virtual HRESULT CompleteConnect(IPin*) { return S_OK; }
    virtual void BreakConnect() {}
    // Takes the peer and type; fails when the type is not ours.
    HRESULT SetConnection(IPin* peer, const AM_MEDIA_TYPE& type);
    void ClearConnection();
    bool FilterStopped() const;

    CBaseFilter* m_filter;
    std::wstring m_name;
    PIN_DIRECTION m_direction;
    CComPtr<IPin> m_connected;
    CMediaType m_type;
    long m_rate = 0;
    int m_channels = 0;
};
