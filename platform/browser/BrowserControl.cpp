#include "BrowserControl.h"

#include <wininet.h>
#include <windowsx.h>

#include <algorithm>

#include "PageFetch.h"
#include "classlib/gdi/GdiHandle.h"

namespace {

const LONG kMargin = 8;
const COLORREF kLinkColor = RGB(0, 0, 238);
const char kBlankPage[] = "about:blank";

// A link's address made absolute against the page it stands on. Inside a
// compiled help file ("...chm::/page.htm") the path after "::" is the
// page's, which WinINet does not know how to combine.
std::string Resolve(const std::string& base, const std::string& link)
{
    const size_t inside = base.find("::/");
    if (inside != std::string::npos && link.find(':') == std::string::npos) {
        const size_t folder = link.rfind('/', 0) == 0 ? inside + 2 : base.rfind('/') + 1;
        return base.substr(0, folder) + link;
    }
    char combined[INTERNET_MAX_URL_LENGTH] = {};
    DWORD size = sizeof combined;
    if (base.empty() || base == kBlankPage ||
        !InternetCombineUrlA(base.c_str(), link.c_str(), combined, &size, ICU_BROWSER_MODE))
        return link;
    return combined;
}

BSTR Text(const std::string& text) { return AnsiToBstr(text); }

} // namespace

CBrowserControl::CBrowserControl() : CControlBase(CLSID_WebBrowser, DIID_DWebBrowserEvents2, SIZE{300, 200}) {}

HRESULT CBrowserControl::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IWebBrowser2 || iid == IID_IWebBrowserApp || iid == IID_IWebBrowser)
        return Answer(static_cast<IWebBrowser2*>(this), object);
    if (iid == IID_IPersistStorage)
        return Answer(static_cast<IPersistStorage*>(this), object);
    return FindControlInterface(iid, object);
}

RECT CBrowserControl::Place() const
{
    RECT place = {};
    HWND window = Window();
    if (!window || !GetWindowRect(window, &place))
        return place;
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    place.right -= place.left;
    place.bottom -= place.top;
    return place;
}

HRESULT CBrowserControl::GetPlace(LONG* value, LONG RECT::*side) const
{
    if (!value)
        return E_POINTER;
    *value = Place().*side;
    return S_OK;
}

HRESULT CBrowserControl::SetPlace(LONG value, LONG RECT::*side)
{
    HWND window = Window();
    if (!window)
        return E_FAIL;
    RECT place = Place();
    place.*side = value;
    return MoveWindow(window, place.left, place.top, place.right, place.bottom, TRUE) ? S_OK : E_FAIL;
}

HRESULT CBrowserControl::Flag(VARIANT_BOOL* value, bool set)
{
    if (!value)
        return E_POINTER;
    *value = set ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CBrowserControl::NoObject(IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CBrowserControl::Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*)
{
    Load(BstrToAnsi(url), true);
    return S_OK;
}

STDMETHODIMP CBrowserControl::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                                        VARIANT* headers)
{
    if (!url)
        return E_POINTER;
    VARIANT text;
    VariantInit(&text);
    const HRESULT result = VariantChangeType(&text, url, 0, VT_BSTR);
    if (FAILED(result))
        return result;
    Navigate(text.bstrVal, flags, targetFrame, postData, headers);
    VariantClear(&text);
    return S_OK;
}

STDMETHODIMP CBrowserControl::GoBack()
{
    if (m_back.empty())
        return E_FAIL;
    m_forward.push_back(m_address);
    const std::string address = m_back.back();
    m_back.pop_back();
    Load(address, false);
    return S_OK;
}

STDMETHODIMP CBrowserControl::GoForward()
{
    if (m_forward.empty())
        return E_FAIL;
    m_back.push_back(m_address);
    const std::string address = m_forward.back();
    m_forward.pop_back();
    Load(address, false);
    return S_OK;
}

STDMETHODIMP CBrowserControl::Refresh()
{
    Load(m_address, false);
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_Application(IDispatch** application)
{
    if (!application)
        return E_POINTER;
    return ControllingUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(application));
}

STDMETHODIMP CBrowserControl::get_Type(BSTR* type)
{
    if (!type)
        return E_POINTER;
    *type = Text(m_page.words.empty() && m_address == kBlankPage ? "" : "HTML Document");
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_LocationName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = Text(m_page.title.empty() ? m_address : m_page.title);
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_LocationURL(BSTR* url)
{
    if (!url)
        return E_POINTER;
    *url = Text(m_address);
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_Name(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = Text("Microsoft Web Browser Control");
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_ToolBar(int* value)
{
    if (!value)
        return E_POINTER;
    *value = 0;
    return S_OK;
}

STDMETHODIMP CBrowserControl::get_ReadyState(READYSTATE* state)
{
    if (!state)
        return E_POINTER;
    *state = READYSTATE_COMPLETE;
    return S_OK;
}

void CBrowserControl::Load(const std::string& address, bool remember)
{
    if (remember && !m_address.empty()) {
        m_back.push_back(m_address);
        m_forward.clear();
    }
    m_address = address.empty() ? kBlankPage : address;
    m_page = Page();
    if (m_address != kBlankPage) {
        const FetchedPage fetched = FetchPage(m_address);
        m_page = fetched.ok ? ParsePage(fetched.body, fetched.html)
                            : ParsePage("The page cannot be displayed.\n" + m_address + "\n" + fetched.error, false);
    }
    m_layoutWidth = -1;
    m_scroll = 0;
    ShowText();
    Redraw();
}

void CBrowserControl::ShowText()
{
    if (Window())
        SetWindowTextA(Window(), m_page.PlainText().c_str());
}

void CBrowserControl::OnCreated()
{
    ShowText();
}

void CBrowserControl::LayOut(HDC dc, LONG width)
{
    m_placed.clear();
    SIZE space = {};
    GetTextExtentPoint32A(dc, " ", 1, &space);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const LONG lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    LONG x = kMargin;
    LONG y = kMargin;
    for (size_t i = 0; i < m_page.words.size(); ++i) {
        const PageWord& word = m_page.words[i];
        SIZE extent = {};
        GetTextExtentPoint32A(dc, word.text.c_str(), static_cast<int>(word.text.size()), &extent);
        const bool wraps = x > kMargin && x + extent.cx > width - kMargin;
        if (word.paragraphStart || wraps) {
            x = kMargin;
            y += word.paragraphStart ? lineHeight * 3 / 2 : lineHeight;
        }
        m_placed.push_back({RECT{x, y, x + extent.cx, y + lineHeight}, i});
        x += extent.cx + space.cx;
    }
    m_pageHeight = y + lineHeight + kMargin;
    m_layoutWidth = width;
}

void CBrowserControl::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, RGB(255, 255, 255));
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    const LONG width = bounds.right - bounds.left;
    if (width != m_layoutWidth)
        LayOut(dc, width);
    LOGFONTA description = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfUnderline = TRUE;
    const FontHandle linkFont(CreateFontIndirectA(&description));
    SetBkMode(dc, TRANSPARENT);
    for (const PlacedWord& placed : m_placed) {
        const PageWord& word = m_page.words[placed.word];
        const LONG top = bounds.top + placed.rect.top - m_scroll;
        if (top + (placed.rect.bottom - placed.rect.top) < bounds.top || top > bounds.bottom)
            continue;
        const bool link = word.link >= 0;
        const SelectedObject wordFont(dc, link && linkFont ? static_cast<HGDIOBJ>(linkFont.Get())
                                                           : GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, link ? kLinkColor : RGB(0, 0, 0));
        TextOutA(dc, bounds.left + placed.rect.left, top, word.text.c_str(), static_cast<int>(word.text.size()));
    }
}

int CBrowserControl::LinkAt(POINT point) const
{
    point.y += m_scroll;
    for (const PlacedWord& placed : m_placed)
        if (PtInRect(&placed.rect, point))
            return m_page.words[placed.word].link;
    return -1;
}

void CBrowserControl::ScrollBy(LONG pixels)
{
    const RECT client = ClientRect();
    const LONG most = std::max<LONG>(0, m_pageHeight - (client.bottom - client.top));
    m_scroll = std::clamp<LONG>(m_scroll + pixels, 0, most);
    Redraw();
}

LRESULT CBrowserControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_LBUTTONUP: {
        const int link = LinkAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (link >= 0)
            Load(Resolve(m_address, m_page.links[static_cast<size_t>(link)]), true);
        return 0;
    }
    case WM_SETCURSOR: {
        POINT point = {};
        GetCursorPos(&point);
        ScreenToClient(Window(), &point);
        if (LOWORD(lParam) != HTCLIENT || LinkAt(point) < 0)
            break;
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
    }
    case WM_MOUSEWHEEL:
        ScrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * 16);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP || wParam == VK_NEXT || wParam == VK_PRIOR) {
            const RECT client = ClientRect();
            const LONG page = client.bottom - client.top - 16;
            const LONG step = wParam == VK_DOWN ? 16 : wParam == VK_UP ? -16 : wParam == VK_NEXT ? page : -page;
            ScrollBy(step);
            return 0;
        }
        break;
    default:
        break;
    }
    handled = false;
    return 0;
}
