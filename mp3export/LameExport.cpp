#include "LameExport.h"

#include "HalvexModule.h"

CLameExport::CLameExport()
{
    g_halvexModule.Lock();
}

CLameExport::~CLameExport()
{
    g_halvexModule.Unlock();
}

STDMETHODIMP CLameExport::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CLameExport::AddRef()
{
    return InterlockedIncrement(&m_refCount);
}

STDMETHODIMP_(ULONG) CLameExport::Release()
{
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return count;
}
