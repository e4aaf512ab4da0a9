#pragma once
// One outgoing dispatch interface of an object: its connection point and the
// sinks advised to it. The owner answers IConnectionPointContainer and hands
// out this object, which counts references on the owner.

#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>

#include "classlib/com/ComPtr.h"

#include <mutex>
#include <utility>
#include <vector>

class CEventSource : public IConnectionPoint
{
public:
    CEventSource(IUnknown* owner, IConnectionPointContainer* container, const IID& events)
        : m_owner(owner), m_container(container), m_events(events)
    {
    }

    // Calls dispatch id on every sink, on the calling thread; arguments in
    // reverse order as DISPPARAMS wants them.
    void Fire(DISPID id, VARIANTARG* arguments, UINT count);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner->Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    IUnknown* m_owner;
    IConnectionPointContainer* m_container;
    const IID& m_events;
    std::mutex m_mutex;
    DWORD m_nextCookie = 1;
    std::vector<std::pair<DWORD, CComPtr<IDispatch>>> m_sinks;
};
