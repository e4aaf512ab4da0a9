#pragma once
// The part of IBaseFilter every DirectShow filter of ours shares: state,
// pins, graph membership and the (unused) reference clock. A filter class
// derives from ComObjectRoot and this, owns its pins as members and answers
// the filter interfaces through FindFilterInterface.
//
// State changes run the hooks OnActivate (stopped to paused), OnRun,
// OnPause (running to paused) and OnDeactivate (to stopped); the pins are
// made active before OnActivate and inactive after OnDeactivate. The hooks
// run without the filter lock, so that a streaming thread that takes it can
// be waited for.
#include <windows.h>
#include <strmif.h>

#include "classlib/com/ComPtr.h"

#include <mutex>
#include <string>
#include <vector>

class CBasePin;

class CBaseFilter : public IBaseFilter
{
public:
    // IPersist
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    // IMediaFilter
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
    // IBaseFilter
    STDMETHODIMP EnumPins(IEnumPins** pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR* info) override;

    FILTER_STATE State() const;
    std::recursive_mutex& FilterLock() { return m_lock; }
    // Tells the graph's event sink (EC_COMPLETE, EC_ERRORABORT, ...).
    void NotifyEvent(long code, LONG_PTR first, LONG_PTR second);

protected:
    explicit CBaseFilter(const CLSID& clsid) : m_clsid(clsid) {}
    virtual ~CBaseFilter() = default;

    HRESULT FindFilterInterface(REFIID iid, void** object);
    void AddPin(CBasePin* pin) { m_pins.push_back(pin); }

    virtual HRESULT OnActivate() { return S_OK; }
    virtual HRESULT OnRun() { return S_OK; }
    virtual void OnPause() {}
    virtual void OnDeactivate() {}

private:
    HRESULT Activate();

    mutable std::recursive_mutex m_lock;
    CLSID m_clsid;
    std::vector<CBasePin*> m_pins;
    FILTER_STATE m_state = State_Stopped;
    IFilterGraph* m_graph = nullptr;   // not counted: the graph holds us
    std::wstring m_name;
    CComPtr<IReferenceClock> m_clock;
};
