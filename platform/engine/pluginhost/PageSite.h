#pragma once
// CPageSite: the site the plug-in host gives a DirectX plug-in's property
// page. Pages tell their site of every edit and ask it for a locale; the
// page's container is the engine's dialog in the other process, which the
// site does not reach, so it only answers what a page needs to work.
#include <windows.h>
#include <ocidl.h>

#include "classlib/com/ComObject.h"

class CPageSite : public ComObjectRoot, public IPropertyPageSite
{
public:
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP OnStatusChange(DWORD flags) override;
    STDMETHODIMP GetLocaleID(LCID* locale) override;
    STDMETHODIMP GetPageContainer(IUnknown** container) override;
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
};
