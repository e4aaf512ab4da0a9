#pragma once
// What the property pages of plug-ins have in common: the plug-in's own
// editor or page is shown by the plug-in host process inside a child window
// that the page makes in the program's dialog. The page keeps that window
// and its site; the kinds of plug-in open and close what the host shows.
#include <windows.h>
#include <ocidl.h>

#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"

class CHostedPage : public ComObjectRoot, public IPropertyPage
{
public:
    ~CHostedPage() override;
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP Help(LPCOLESTR directory) override;
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    // The window the host fills, made where the dialog asks (at most one).
    HRESULT CreatePageWindow(HWND parent, LPCRECT rect);
    void DestroyPageWindow();
    HWND PageWindow() const { return m_window; }
    // SetObjects for a kind of plug-in: the page closes, then takes the
    // first object's host interface (none for no objects).
    template <class Host>
    HRESULT TakeHost(ULONG count, IUnknown** objects, REFIID iid, CComPtr<Host>& host)
    {
        if (count && !objects)
            return E_POINTER;
        Deactivate();
        host.Release();
        if (count && objects[0] && FAILED(objects[0]->QueryInterface(iid, reinterpret_cast<void**>(&host))))
            return E_NOINTERFACE;
        return S_OK;
    }

private:
    CComPtr<IPropertyPageSite> m_site;
    HWND m_window = nullptr;
};
