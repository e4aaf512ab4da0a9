#pragma once
// The COM side of every CCmdTarget (included by CmdTarget.h): its own
// IUnknown and its automation IDispatch, as nested parts of the object, and
// the map records the OLE layer's macros fill in (DispatchMap.h,
// InterfaceMap.h, EventSinkMap.h).
#include <ole2.h>

class CCmdTarget;
struct AFX_DISPMAP;
struct AFX_INTERFACEMAP;
struct AFX_EVENTSINKMAP;

// Lets a derived map reach its base class's protected maps.
struct AfxOleMapAccess
{
    template <class T>
    static const AFX_DISPMAP* BaseDispatchMap() { return T::GetThisDispatchMap(); }
    template <class T>
    static const AFX_INTERFACEMAP* BaseInterfaceMap() { return T::GetThisInterfaceMap(); }
    template <class T>
    static const AFX_EVENTSINKMAP* BaseEventSinkMap() { return T::GetThisEventSinkMap(); }
};

// The non-delegating IUnknown: the object's identity, also when it is
// aggregated in another object.
class CCmdTargetInnerUnknown : public IUnknown
{
public:
    explicit CCmdTargetInnerUnknown(CCmdTarget* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

private:
    CCmdTarget* const m_pOwner;
};

// IDispatch over the dispatch map, answered once automation is enabled.
class CCmdTargetDispatch : public IDispatch
{
public:
    explicit CCmdTargetDispatch(CCmdTarget* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    CCmdTarget* Owner() const { return m_pOwner; }

private:
    CCmdTarget* const m_pOwner;
};
