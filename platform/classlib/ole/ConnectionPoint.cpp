#include "classlib/ole/ConnectionPoint.h"

#include <ocidl.h>

#include "classlib/com/ComPtr.h"

namespace {

CComPtr<IConnectionPoint> FindPoint(LPUNKNOWN source, REFIID iid)
{
    CComPtr<IConnectionPointContainer> container;
    CComPtr<IConnectionPoint> point;
    if (source && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer,
                                                   reinterpret_cast<void**>(&container))))
        container->FindConnectionPoint(iid, &point);
    return point;
}

} // namespace

BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie)
        return FALSE;
    CComPtr<IConnectionPoint> point = FindPoint(pUnkSrc, iid);
    if (!point || FAILED(point->Advise(pUnkSink, pdwCookie)))
        return FALSE;
    if (!bRefCount)
        pUnkSink->Release();
    return TRUE;
}

BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD dwCookie)
{
    if (!pUnkSink)
        return FALSE;
    CComPtr<IConnectionPoint> point = FindPoint(pUnkSrc, iid);
    if (!point)
        return FALSE;
    // The source releases the reference it believes it holds.
    if (!bRefCount)
        pUnkSink->AddRef();
    if (FAILED(point->Unadvise(dwCookie))) {
        if (!bRefCount)
            pUnkSink->Release();
        return FALSE;
    }
    return TRUE;
}
