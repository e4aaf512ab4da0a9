#include "pluginhost/FilterHostObject.h"
#include "pluginhost/HostReply.h"

#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/SafeArray.h"
#include "plugins/FilterSettings.h"
#include "plugins/GuardedCall.h"
#include "pluginhost/PageSite.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The samples as a new float safe array for the caller.
HRESULT HandOutSamples(const std::vector<float>& samples, SAFEARRAY** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    CComSafeArray array;
    const HRESULT result = array.AssignFloats(samples.data(), samples.size());
    if (SUCCEEDED(result))
        *out = array.Detach();
    return result;
}

} // namespace

CFilterHostObject::~CFilterHostObject()
{
    // The engine has let go: the host's work is done.
    PostQuitMessage(0);
}

HRESULT CFilterHostObject::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IFilterHostProcess)
        return Answer(static_cast<IFilterHostProcess*>(this), object);
    return E_NOINTERFACE;
}

template <class Body>
HRESULT CFilterHostObject::Reply(Body&& body) noexcept
{
    return HostReply(m_error, m_host, body);
}

template <class Body>
HRESULT CFilterHostObject::IntoPlugIn(const char* doing, Body&& body)
{
    HRESULT result = E_ABORT;
    if (CallGuarded([&] { result = body(); })) {
        m_error = std::string("The DirectX plug-in crashed while it ") + doing + ".";
        return E_ABORT;
    }
    return result;
}

STDMETHODIMP CFilterHostObject::Create(BSTR clsid)
{
    return Reply([&] {
        if (m_host.Filter())
            return E_UNEXPECTED;
        const auto filterClass = GuidFromString(TextOf(clsid));
        if (!filterClass)
            return E_INVALIDARG;
        // Making the filter runs the plug-in's own code.
        CComPtr<IBaseFilter> filter;
        const HRESULT result = IntoPlugIn("was made", [&] {
            return CoCreateInstance(*filterClass, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                    reinterpret_cast<void**>(&filter));
        });
        if (result == E_ABORT) {
            filter.Detach();   // never called again, not even Release
            return result;
        }
        if (FAILED(result)) {
            m_error = "The DirectX plug-in " + TextOf(clsid) + " could not be made.";
            return result;
        }
        return m_host.SetFilter(filter, *filterClass);
    });
}

STDMETHODIMP CFilterHostObject::GetError(BSTR* text)
{
    try {
        return ToBstr(m_error, text);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP CFilterHostObject::Start(LONG rate, LONG channels)
{
    return Reply([&] { return m_host.Filter() ? m_host.Start(rate, int(channels)) : E_UNEXPECTED; });
}

STDMETHODIMP CFilterHostObject::Process(SAFEARRAY* block, SAFEARRAY** delivered)
{
    if (!delivered)
        return E_POINTER;
    *delivered = nullptr;
    return Reply([&] {
        SafeArrayData<float> samples(block, VT_R4);
        if (!samples)
            return E_INVALIDARG;
        const std::size_t channels = std::size_t(std::max(1, m_host.Channels()));
        if (samples.Size() % channels)
            return E_INVALIDARG;
        std::vector<float> out;
        const HRESULT result = m_host.Process(samples.Data(), samples.Size() / channels, out);
        return FAILED(result) ? result : HandOutSamples(out, delivered);
    });
}

STDMETHODIMP CFilterHostObject::Finish(SAFEARRAY** delivered)
{
    if (!delivered)
        return E_POINTER;
    *delivered = nullptr;
    return Reply([&] {
        std::vector<float> out;
        const HRESULT result = m_host.Finish(out);
        return FAILED(result) ? result : HandOutSamples(out, delivered);
    });
}

STDMETHODIMP CFilterHostObject::SaveSettings(SAFEARRAY** settings)
{
    if (!settings)
        return E_POINTER;
    *settings = nullptr;
    return Reply([&] {
        FilterSettings bytes;
        CComSafeArray array;
        HRESULT result = SaveFilterSettings(m_host.Filter(), bytes, m_error);
        if (SUCCEEDED(result) && SUCCEEDED(result = SettingsToArray(bytes, array)))
            *settings = array.Detach();
        return result;
    });
}

STDMETHODIMP CFilterHostObject::LoadSettings(SAFEARRAY* settings)
{
    return Reply([&] {
        FilterSettings bytes;
        const HRESULT result = SettingsFromArray(settings, bytes);
        return FAILED(result) ? result : LoadFilterSettings(m_host.Filter(), bytes, m_error);
    });
}

HRESULT CFilterHostObject::ReadPageClasses()
{
    if (!m_host.Filter())
        return E_UNEXPECTED;
    if (m_pagesRead)
        return S_OK;
    CComPtr<ISpecifyPropertyPages> specify;
    if (SUCCEEDED(m_host.Filter()->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&specify)))) {
        CAUUID pages{};
        const HRESULT result = IntoPlugIn("named its property pages", [&] { return specify->GetPages(&pages); });
        if (result == E_ABORT)
            return result;
        if (SUCCEEDED(result) && pages.pElems)
            m_pageClasses.assign(pages.pElems, pages.pElems + pages.cElems);
        CoTaskMemFree(pages.pElems);
    }
    m_pagesRead = true;
    return S_OK;
}

HRESULT CFilterHostObject::MakePage(LONG index, CComPtr<IPropertyPage>& page)
{
    HRESULT result = ReadPageClasses();
    if (FAILED(result))
        return result;
    if (index < 0 || std::size_t(index) >= m_pageClasses.size())
        return E_INVALIDARG;
    if (!m_site && FAILED(result = ComObject<CPageSite>::CreateStandalone(nullptr, IID_IPropertyPageSite,
                                                                           reinterpret_cast<void**>(&m_site))))
        return result;
    const CLSID pageClass = m_pageClasses[std::size_t(index)];
    IPropertyPage* made = nullptr;
    result = IntoPlugIn("made its property page", [&] {
        HRESULT step = CoCreateInstance(pageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                        reinterpret_cast<void**>(&made));
        IUnknown* objects[] = {m_host.Filter()};
        if (SUCCEEDED(step) && SUCCEEDED(step = made->SetPageSite(m_site)))
            step = made->SetObjects(1, objects);
        return step;
    });
    if (result == E_ABORT)
        return result;   // the page is never called again, not even Release
    page.Attach(made);
    if (FAILED(result))
        DropPage(page);
    return result;
}

HRESULT CFilterHostObject::DropPage(CComPtr<IPropertyPage>& page)
{
    if (!page)
        return S_OK;
    const HRESULT result = IntoPlugIn("closed its property page", [&] {
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
        return S_OK;
    });
    if (result == E_ABORT)
        page.Detach();
    page.Release();
    return result;
}

STDMETHODIMP CFilterHostObject::GetPageCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return Reply([&] {
        const HRESULT result = ReadPageClasses();
        *count = LONG(m_pageClasses.size());
        return result;
    });
}

STDMETHODIMP CFilterHostObject::GetPageInfo(LONG page, BSTR* title, LONG* width, LONG* height)
{
    if (!title || !width || !height)
        return E_POINTER;
    *title = nullptr;
    *width = *height = 0;
    return Reply([&] {
        CComPtr<IPropertyPage> described;
        HRESULT result = MakePage(page, described);
        if (FAILED(result))
            return result;
        PROPPAGEINFO info{};
        info.cb = sizeof info;
        result = IntoPlugIn("described its property page", [&] { return described->GetPageInfo(&info); });
        if (result == E_ABORT) {
            described.Detach();
            return result;
        }
        if (SUCCEEDED(result)) {
            *title = SysAllocString(info.pszTitle ? info.pszTitle : L"");
            *width = info.size.cx;
            *height = info.size.cy;
            if (!*title)
                result = E_OUTOFMEMORY;
        }
        CoTaskMemFree(info.pszTitle);
        CoTaskMemFree(info.pszDocString);
        CoTaskMemFree(info.pszHelpFile);
        const HRESULT dropped = DropPage(described);
        return FAILED(result) ? result : dropped;
    });
}

STDMETHODIMP CFilterHostObject::OpenPage(LONG page, LONGLONG parent, LONG width, LONG height)
{
    return Reply([&] {
        HRESULT result = CloseOpenPage();
        if (FAILED(result))
            return result;
        const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(parent));
        if (!IsWindow(window))
            return E_INVALIDARG;
        CComPtr<IPropertyPage> opened;
        if (FAILED(result = MakePage(page, opened)))
            return result;
        const RECT area = {0, 0, width, height};
        result = IntoPlugIn("opened its property page", [&] {
            const HRESULT activated = opened->Activate(window, &area, TRUE);
            return FAILED(activated) ? activated : opened->Show(SW_SHOW);
        });
        if (result == E_ABORT) {
            opened.Detach();
            return result;
        }
        if (FAILED(result)) {
            DropPage(opened);
            return result;
        }
        m_page = opened;
        return S_OK;
    });
}

STDMETHODIMP CFilterHostObject::ApplyPage()
{
    return Reply([&] {
        if (!m_page)
            return S_OK;
        const HRESULT result = IntoPlugIn("applied its property page", [&] { return m_page->Apply(); });
        if (result == E_ABORT)
            m_page.Detach();
        return result;
    });
}

STDMETHODIMP CFilterHostObject::ClosePage()
{
    return Reply([&] { return CloseOpenPage(); });
}

HRESULT CFilterHostObject::CloseOpenPage()
{
    if (!m_page)
        return S_OK;
    const HRESULT result = IntoPlugIn("closed its property page", [&] { return m_page->Deactivate(); });
    if (result == E_ABORT) {
        m_page.Detach();
        return result;
    }
    const HRESULT dropped = DropPage(m_page);
    return FAILED(dropped) ? dropped : result;
}
