#pragma once
// Objects of ThreadingModel "Both" aggregate the free-threaded marshaler, so
// a pointer taken on one thread may be called from worker threads directly.
//
//   HRESULT FinalConstruct() { return m_marshaler.Create(ControllingUnknown()); }
//   HRESULT FindInterface(REFIID iid, void** object)
//   {
//       ...
//       return m_marshaler.FindInterface(iid, object);   // answers IID_IMarshal
//   }
#include <ole2.h>

#include "classlib/com/ComPtr.h"

class CFreeThreadedMarshaler
{
public:
    HRESULT Create(IUnknown* controlling);
    // IID_IMarshal from the marshaler; E_NOINTERFACE for anything else.
    HRESULT FindInterface(REFIID iid, void** object) const;

    // True when the object may be called from any thread: it says it is
    // agile, or it marshals within the process as the free-threaded
    // marshaler does (by handing over the pointer itself).
    static bool IsFreeThreaded(IUnknown* object);

private:
    CComPtr<IUnknown> m_inner;
};
