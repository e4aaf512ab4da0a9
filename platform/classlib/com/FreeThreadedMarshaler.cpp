#include "classlib/com/FreeThreadedMarshaler.h"

HRESULT CFreeThreadedMarshaler::Create(IUnknown* controlling)
{
    return CoCreateFreeThreadedMarshaler(controlling, &m_inner);
}

HRESULT CFreeThreadedMarshaler::FindInterface(REFIID iid, void** object) const
{
    if (iid != IID_IMarshal || !m_inner)
        return E_NOINTERFACE;
    return m_inner->QueryInterface(iid, object);
}
