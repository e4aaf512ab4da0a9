#pragma once
// IDispatch for a dual interface, answered from the interface's type info in
// a registered type library (loaded on first use and kept).
//
//   class CCounter : public ComObjectRoot,
//                    public IDispatchImpl<ICounter, &IID_ICounter, &LIBID_CounterLib>
//
// The object's FindInterface answers IID_IDispatch with the dual interface.
#include <ole2.h>

#include "classlib/com/ComPtr.h"

class CTypeInfoCache
{
public:
    CTypeInfoCache(const GUID& libraryId, WORD major, WORD minor, const IID& iid);
    CTypeInfoCache(const CTypeInfoCache&) = delete;
    CTypeInfoCache& operator=(const CTypeInfoCache&) = delete;

    HRESULT Get(ITypeInfo** info);

private:
    const GUID& m_libraryId;
    WORD m_major;
    WORD m_minor;
    const IID& m_iid;
    SRWLOCK m_lock = SRWLOCK_INIT;
    CComPtr<ITypeInfo> m_info;
};

template <class Interface, const IID* piid, const GUID* plibid, WORD major = 1, WORD minor = 0>
class IDispatchImpl : public Interface
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        return index == 0 ? Cache().Get(info) : DISP_E_BADINDEX;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        CComPtr<ITypeInfo> info;
        const HRESULT result = Cache().Get(&info);
        return FAILED(result) ? result : DispGetIDsOfNames(info, names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        CComPtr<ITypeInfo> info;
        const HRESULT loaded = Cache().Get(&info);
        if (FAILED(loaded))
            return loaded;
        return DispInvoke(static_cast<Interface*>(this), info, id, flags, parameters, result, exception,
                          argumentError);
    }

private:
    static CTypeInfoCache& Cache()
    {
        static CTypeInfoCache cache(*plibid, major, minor, *piid);
        return cache;
    }
};
