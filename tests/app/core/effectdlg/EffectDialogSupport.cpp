#include "EffectDialogSupport.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "classlib/com/GuidString.h"

namespace effectdlg_test {

CEffectTestApp& App()
{
    static CEffectTestApp app;
    return app;
}

// --- Test pages ----------------------------------------------------------------

namespace {

std::vector<std::string> g_pageLog;
CComPtr<IUnknown> g_lastObject;

class CTestPage final : public IPropertyPage
{
public:
    CTestPage(std::string title, SIZE size) : m_title(std::move(title)), m_size(size) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPropertyPage) {
            *object = static_cast<IPropertyPage*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG refs = --m_refs;
        if (!refs)
            delete this;
        return refs;
    }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override
    {
        m_site = site;
        return S_OK;
    }
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL) override
    {
        g_pageLog.push_back(m_title + ":Activate");
        m_window = CreateWindowExA(0, "STATIC", m_title.c_str(), WS_CHILD | WS_VISIBLE, rect->left, rect->top,
                                   m_size.cx, m_size.cy, parent, nullptr, nullptr, nullptr);
        return m_window ? S_OK : E_FAIL;
    }
    STDMETHODIMP Deactivate() override
    {
        g_pageLog.push_back(m_title + ":Deactivate");
        if (m_window && IsWindow(m_window))
            DestroyWindow(m_window);
        m_window = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override
    {
        std::wstring title(m_title.begin(), m_title.end());
        info->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc((title.size() + 1) * sizeof(OLECHAR)));
        std::copy(title.c_str(), title.c_str() + title.size() + 1, info->pszTitle);
        info->size = m_size;
        info->pszDocString = nullptr;
        info->pszHelpFile = nullptr;
        info->dwHelpContext = 0;
        return S_OK;
    }
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override
    {
        g_pageLog.push_back(m_title + ":SetObjects(" + std::to_string(count) + ")");
        if (count)
            g_lastObject = objects[0];
        return S_OK;
    }
    STDMETHODIMP Show(UINT command) override
    {
        g_pageLog.push_back(m_title + ":Show");
        if (m_window)
            ShowWindow(m_window, command);
        return S_OK;
    }
    STDMETHODIMP Move(LPCRECT) override { return S_OK; }
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return S_OK; }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

private:
    ULONG m_refs = 1;
    std::string m_title;
    SIZE m_size;
    HWND m_window = nullptr;
    CComPtr<IPropertyPageSite> m_site;
};

class CTestPageFactory : public IClassFactory
{
public:
    explicit CTestPageFactory(const TestPageClass& pageClass) : m_class(pageClass) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* page = new CTestPage(m_class.title, m_class.size);
        const HRESULT result = page->QueryInterface(iid, object);
        page->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    const TestPageClass& m_class;
};

std::map<const TestPageClass*, std::unique_ptr<CTestPageFactory>> g_factories;

} // namespace

TestPageClass::TestPageClass(const CLSID& id, std::string pageTitle, SIZE pageSize)
    : clsid(id), title(std::move(pageTitle)), size(pageSize)
{
    auto& factory = g_factories[this];
    factory = std::make_unique<CTestPageFactory>(*this);
    CoRegisterClassObject(clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
}

TestPageClass::~TestPageClass()
{
    CoRevokeClassObject(cookie);
    g_factories.erase(this);
}

std::vector<std::string>& PageLog()
{
    return g_pageLog;
}

IUnknown* LastPageObject()
{
    return g_lastObject;
}

// --- The stand-in effect ---------------------------------------------------------

namespace {

HRESULT ListPages(const std::vector<CLSID>& classes, CAUUID* pages)
{
    pages->cElems = static_cast<ULONG>(classes.size());
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * std::max<size_t>(1, classes.size())));
    std::copy(classes.begin(), classes.end(), pages->pElems);
    return S_OK;
}

HRESULT WriteBytes(IStream* stream, const std::vector<BYTE>& bytes)
{
    ULONG written = 0;
    return bytes.empty() ? S_OK : stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
}

HRESULT ReadBytes(IStream* stream, std::vector<BYTE>& bytes)
{
    ULONG read = 0;
    return bytes.empty() ? S_OK : stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
}

class CStandIn final : public IAudioTransform, public IPersistStream, public IPropertyPageTarget
{
public:
    explicit CStandIn(StandInEffect& description) : m_d(description), m_specify(*this) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown)
            *object = static_cast<IAudioTransform*>(this);
        else if (iid == IID_IAudioTransform && m_d.transform)
            *object = static_cast<IAudioTransform*>(this);
        else if (iid == IID_ISpecifyPropertyPages && !m_d.specifiedPages.empty())
            *object = static_cast<ISpecifyPropertyPages*>(&m_specify);
        else if ((iid == IID_IPersistStream || iid == IID_IPersist) && m_d.persist)
            *object = static_cast<IPersistStream*>(this);
        else if (iid == IID_IPropertyPageTarget && m_d.target)
            *object = static_cast<IPropertyPageTarget*>(this);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG refs = --m_refs;
        if (!refs)
            delete this;
        return refs;
    }

    // IAudioTransform
    STDMETHODIMP Process(SAFEARRAY**, SAFEARRAY** result) override
    {
        *result = nullptr;
        return S_OK;
    }
    STDMETHODIMP Flush(SAFEARRAY** result) override
    {
        *result = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetPages(CAUUID* pages) override { return ListPages(m_d.transformPages, pages); }
    STDMETHODIMP Reset() override { return S_OK; }
    STDMETHODIMP Init(LONG, SHORT) override { return S_OK; }
    STDMETHODIMP SaveState(IStream* stream) override { return WriteBytes(stream, m_d.state); }
    STDMETHODIMP LoadState(IStream* stream) override { return ReadBytes(stream, m_d.state); }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP GetName(BSTR* name) override
    {
        *name = SysAllocString(L"Stand-in");
        return S_OK;
    }
    STDMETHODIMP SetRange(LONGLONG, LONGLONG) override { return S_OK; }

    // IPersistStream
    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override { return ReadBytes(stream, m_d.persisted); }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return WriteBytes(stream, m_d.persisted); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    // IPropertyPageTarget
    STDMETHODIMP GetTarget(IUnknown** target) override { return m_d.target.CopyTo(target); }

private:
    // ISpecifyPropertyPages::GetPages has the signature of IAudioTransform's,
    // so it is answered by a part of its own.
    class CSpecifyPart : public ISpecifyPropertyPages
    {
    public:
        explicit CSpecifyPart(CStandIn& outer) : m_outer(outer) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_outer.QueryInterface(iid, object); }
        STDMETHODIMP_(ULONG) AddRef() override { return m_outer.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_outer.Release(); }
        STDMETHODIMP GetPages(CAUUID* pages) override { return ListPages(m_outer.m_d.specifiedPages, pages); }

    private:
        CStandIn& m_outer;
    };

    StandInEffect& m_d;
    ULONG m_refs = 1;
    CSpecifyPart m_specify;
};

} // namespace

CComPtr<IUnknown> MakeStandIn(StandInEffect& description)
{
    CComPtr<IUnknown> effect;
    effect.Attach(static_cast<IAudioTransform*>(new CStandIn(description)));
    return effect;
}

std::string ClsidText(const CLSID& clsid)
{
    return GuidToString(clsid);
}

std::vector<BYTE> StateOf(IUnknown* effect)
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    CComQIPtr<IAudioTransform> transform(effect);
    transform->SaveState(stream);
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    if (!bytes.empty())
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

} // namespace effectdlg_test
