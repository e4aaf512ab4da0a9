#include "classlib/com/FreeThreadedMarshaler.h"

HRESULT CFreeThreadedMarshaler::Create(IUnknown* controlling)
{
    return CoCreateFreeThreadedMarshaler(controlling, &m_inner);
}

bool CFreeThreadedMarshaler::IsFreeThreaded(IUnknown* object)
{
    if (!object)
        return false;
    CComPtr<IUnknown> agile;
    if (SUCCEEDED(object->QueryInterface(IID_IAgileObject, reinterpret_cast<void**>(&agile))))
        return true;
    CComPtr<IMarshal> marshal;
    if (FAILED(object->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&marshal))))
        return false;
    // The marshaler's own class, asked of a marshaler of our own making.
    CComPtr<IUnknown> reference;
    CComPtr<IMarshal> referenceMarshal;
    CLSID expected = CLSID_NULL;
    CLSID actual = CLSID_NULL;
    return SUCCEEDED(CoCreateFreeThreadedMarshaler(nullptr, &reference)) &&
           SUCCEEDED(reference->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&referenceMarshal))) &&
           SUCCEEDED(referenceMarshal->GetUnmarshalClass(IID_IUnknown, reference, MSHCTX_INPROC, nullptr,
                                                         MSHLFLAGS_NORMAL, &expected)) &&
           SUCCEEDED(marshal->GetUnmarshalClass(IID_IUnknown, object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL,
                                                &actual)) &&
           IsEqualCLSID(expected, actual);
}

HRESULT CFreeThreadedMarshaler::FindInterface(REFIID iid, void** object) const
{
    if (iid != IID_IMarshal || !m_inner)
        return E_NOINTERFACE;
    return m_inner->QueryInterface(iid, object);
}
