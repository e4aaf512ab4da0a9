#pragma once
// The IDispatch half of one dual engine interface, answered from that
// interface's type information in the registered AudioCore type library
// (loaded on first use). A class implementing several dual interfaces
// derives from one CDualInterface per interface.
#include <windows.h>
#include <oleauto.h>

#include "AudioCore.h"

template <typename Interface>
class CDualInterface : public Interface
{
public:
    ~CDualInterface()
    {
        if (m_typeInfo)
            m_typeInfo->Release();
    }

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
        if (index != 0)
            return DISP_E_BADINDEX;
        const HRESULT result = LoadTypeInfo();
        if (SUCCEEDED(result)) {
            m_typeInfo->AddRef();
            *info = m_typeInfo;
        }
        return result;
    }

    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        const HRESULT result = LoadTypeInfo();
        return FAILED(result) ? result : DispGetIDsOfNames(m_typeInfo, names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        const HRESULT loaded = LoadTypeInfo();
        if (FAILED(loaded))
            return loaded;
        return DispInvoke(static_cast<Interface*>(this), m_typeInfo, id, flags, parameters, result, exception,
                          argumentError);
    }

private:
    HRESULT LoadTypeInfo()
    {
        if (m_typeInfo)
            return S_OK;
        ITypeLib* library = nullptr;
        HRESULT result = LoadRegTypeLib(LIBID_AudioCore, 1, 0, LOCALE_NEUTRAL, &library);
        if (SUCCEEDED(result)) {
            result = library->GetTypeInfoOfGuid(__uuidof(Interface), &m_typeInfo);
            library->Release();
        }
        return result;
    }

    ITypeInfo* m_typeInfo = nullptr;
};
