#pragma once
// A stand-in for the system's web browser control, for machines without an
// HTML engine: created under the browser's class identifier, it navigates
// through WinINet (and into compiled help files, for the HTML help window)
// and shows a page's text with its links, which a click follows. Its window text is the page's text. Only navigation and the
// location are answered; the rest of the browser's interface fails politely.
#include <exdisp.h>

#include "ControlBase.h"
#include "PageText.h"

#include <string>
#include <vector>


class CBrowserControl : public CControlBase,
                        public IDispatchImpl<IWebBrowser2, &IID_IWebBrowser2, &LIBID_SHDocVw>,
                        public IPersistStorage
{
public:
    CBrowserControl();
    HRESULT FindInterface(REFIID iid, void** object);

    // IPersistStorage: a container that embeds the browser in a storage
    // (the HTML help window does) finds it there; it keeps nothing in it.
    STDMETHODIMP GetClassID(CLSID* clsid) override { return CControlBase::GetClassID(clsid); }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }
    using CControlBase::InitNew;
    using CControlBase::Load;
    using CControlBase::Save;

    // IWebBrowser
    STDMETHODIMP GoBack() override;
    STDMETHODIMP GoForward() override;
    STDMETHODIMP GoHome() override { return E_NOTIMPL; }
    STDMETHODIMP GoSearch() override { return E_NOTIMPL; }
    STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                          VARIANT* headers) override;
    STDMETHODIMP Refresh() override;
    STDMETHODIMP Refresh2(VARIANT*) override { return Refresh(); }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP get_Application(IDispatch** application) override;
    STDMETHODIMP get_Parent(IDispatch** parent) override { return get_Application(parent); }
    STDMETHODIMP get_Container(IDispatch** container) override { return NoObject(container); }
    STDMETHODIMP get_Document(IDispatch** document) override { return NoObject(document); }
    STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP get_Type(BSTR* type) override;
    // The control's place in its container's window, which a container
    // that lays the browser out itself (the HTML help window) sets.
    STDMETHODIMP get_Left(LONG* left) override { return GetPlace(left, &RECT::left); }
    STDMETHODIMP put_Left(LONG left) override { return SetPlace(left, &RECT::left); }
    STDMETHODIMP get_Top(LONG* top) override { return GetPlace(top, &RECT::top); }
    STDMETHODIMP put_Top(LONG top) override { return SetPlace(top, &RECT::top); }
    STDMETHODIMP get_Width(LONG* width) override { return GetPlace(width, &RECT::right); }
    STDMETHODIMP put_Width(LONG width) override { return SetPlace(width, &RECT::right); }
    STDMETHODIMP get_Height(LONG* height) override { return GetPlace(height, &RECT::bottom); }
    STDMETHODIMP put_Height(LONG height) override { return SetPlace(height, &RECT::bottom); }
    STDMETHODIMP get_LocationName(BSTR* name) override;
    STDMETHODIMP get_LocationURL(BSTR* url) override;
    STDMETHODIMP get_Busy(VARIANT_BOOL* busy) override { return Flag(busy, false); }

    // IWebBrowserApp: a control has no application window of its own.
    STDMETHODIMP Quit() override { return E_NOTIMPL; }
    STDMETHODIMP ClientToWindow(int*, int*) override { return E_NOTIMPL; }
    STDMETHODIMP PutProperty(BSTR, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP get_HWND(SHANDLE_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_FullName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Path(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override { return Flag(visible, true); }
    STDMETHODIMP put_Visible(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_StatusBar(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_StatusBar(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_StatusText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_StatusText(BSTR) override { return S_OK; }
    STDMETHODIMP get_ToolBar(int* value) override;
    STDMETHODIMP put_ToolBar(int) override { return S_OK; }
    STDMETHODIMP get_MenuBar(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_MenuBar(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_FullScreen(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_FullScreen(VARIANT_BOOL) override { return S_OK; }

    // IWebBrowser2
    STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                           VARIANT* headers) override;
    STDMETHODIMP QueryStatusWB(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
    STDMETHODIMP ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ReadyState(READYSTATE* state) override;
    STDMETHODIMP get_Offline(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_Offline(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_Silent(VARIANT_BOOL* value) override { return Flag(value, true); }
    STDMETHODIMP put_Silent(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_TheaterMode(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_TheaterMode(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_AddressBar(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_AddressBar(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP get_Resizable(VARIANT_BOOL* value) override { return Flag(value, false); }
    STDMETHODIMP put_Resizable(VARIANT_BOOL) override { return S_OK; }

protected:
    IDispatch* ControlDispatch() override { return static_cast<IWebBrowser2*>(this); }
    void OnDraw(HDC dc, const RECT& bounds) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnCreated() override;

private:
    // Where one word of the page stands in the window (before scrolling).
    struct PlacedWord
    {
        RECT rect;
        size_t word;
    };

    static HRESULT Flag(VARIANT_BOOL* value, bool set);
    // The window's left, top, width or height (right and bottom stand for
    // width and height) in its parent's client area.
    RECT Place() const;
    HRESULT GetPlace(LONG* value, LONG RECT::*side) const;
    HRESULT SetPlace(LONG value, LONG RECT::*side);
    static HRESULT NoObject(IDispatch** object);
    // Shows the page at the address; with remember, the page shown so far
    // goes into the back history.
    void Load(const std::string& address, bool remember);
    void LayOut(HDC dc, LONG width);
    void ShowText();
    // The link under a point of the window; -1 for none.
    int LinkAt(POINT point) const;
    void ScrollBy(LONG pixels);

    std::string m_address;
    Page m_page;
    std::vector<std::string> m_back;
    std::vector<std::string> m_forward;
    std::vector<PlacedWord> m_placed;
    LONG m_layoutWidth = -1;
    LONG m_pageHeight = 0;
    LONG m_scroll = 0;
};
