#pragma once
// A property page of a DirectX plug-in as the program's dialog shows it: the
// plug-in's own page opens in its host process, inside this page's window
// (CRemoteFilterHost). The page edits any object that offers
// IDirectXPageHost (DirectXTransform does); which of the plug-in's pages it
// shows is fixed by its class, one class per place in the plug-in's list,
// so that the dialog's usual way of making pages from their classes works.
#include <windows.h>
#include <ocidl.h>

#include "classlib/com/ComPtr.h"
#include "plugins/HostedPage.h"

// The pages shown of a plug-in that has more: the first ones.
inline constexpr int kDirectXPageCount = 8;

// {5A3C9E71-2F4D-4B86-A1E0-7D9B3C5E2F00} .. {...2F07}: page 0 .. 7.
constexpr CLSID DirectXPageClass(int page)
{
    return {0x5a3c9e71, 0x2f4d, 0x4b86, {0xa1, 0xe0, 0x7d, 0x9b, 0x3c, 0x5e, 0x2f, static_cast<unsigned char>(page)}};
}

// {5A3C9E71-2F4D-4B86-A1E0-7D9B3C5E2F10}
inline constexpr IID IID_IDirectXPageHost = {0x5a3c9e71, 0x2f4d, 0x4b86, {0xa1, 0xe0, 0x7d, 0x9b, 0x3c, 0x5e, 0x2f, 0x10}};

// The engine's own way from a page to the hosted plug-in (in-process only).
// A failure leaves its reason as the thread's error information.
struct IDirectXPageHost : IUnknown
{
    // The page's title (CoTaskMemAlloc'd) and size.
    virtual HRESULT STDMETHODCALLTYPE GetPageInfo(LONG page, LPOLESTR* title, SIZE* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenPage(LONG page, HWND parent, SIZE size) = 0;
    virtual HRESULT STDMETHODCALLTYPE ApplyPage() = 0;
    virtual HRESULT STDMETHODCALLTYPE ClosePage() = 0;
};

class CDirectXPage : public CHostedPage
{
public:
    ~CDirectXPage() override;

    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP IsPageDirty() override;
    STDMETHODIMP Apply() override;

protected:
    explicit CDirectXPage(int page) : m_page(page) {}

private:
    const int m_page;
    CComPtr<IDirectXPageHost> m_host;
};

// The page at a place in the plug-in's list, as a server class.
template <int kPage>
class CDirectXPageAt : public CDirectXPage
{
public:
    CDirectXPageAt() : CDirectXPage(kPage) {}
};
