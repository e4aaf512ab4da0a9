#include "pluginhost/PageSite.h"

HRESULT CPageSite::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPageSite)
        return Answer(static_cast<IPropertyPageSite*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CPageSite::OnStatusChange(DWORD)
{
    // The engine applies the page when it needs the settings.
    return S_OK;
}

STDMETHODIMP CPageSite::GetLocaleID(LCID* locale)
{
    if (!locale)
        return E_POINTER;
    *locale = GetThreadLocale();
    return S_OK;
}

STDMETHODIMP CPageSite::GetPageContainer(IUnknown** container)
{
    if (container)
        *container = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CPageSite::TranslateAccelerator(MSG*)
{
    return S_FALSE;
}
