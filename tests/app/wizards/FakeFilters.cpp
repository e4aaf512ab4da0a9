#include "FakeFilters.h"
#include "classlib/core/RegistryKey.h"

#include "classlib/com/ComBSTR.h"

#include <atomic>

namespace {

const char kValuePrefix[] = "Tarnwick Tests ";

std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// IDispatch is not used by the program's calls: the dual interfaces' own
// methods are called through the vtable.
template <class Interface>
class FakeBase : public Interface
{
public:
    explicit FakeBase(const FakeFilterAnswers& answers) : m_answers(answers) {}
    virtual ~FakeBase() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(Interface)) {
            *object = static_cast<Interface*>(this);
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
        if (refs == 0)
            delete this;
        return refs;
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

protected:
    HRESULT Texts(BSTR* entry, BSTR* patterns)
    {
        *entry = CComBSTR(m_answers.entry.c_str()).Detach();
        *patterns = CComBSTR(m_answers.patterns.c_str()).Detach();
        return S_OK;
    }
    HRESULT Priority(short* priority)
    {
        *priority = m_answers.priority;
        return m_answers.priorityResult;
    }

    FakeFilterAnswers m_answers;

private:
    std::atomic<ULONG> m_refs{1};
};

class FakeExportFilter : public FakeBase<IExportFilter>
{
public:
    using FakeBase::FakeBase;
    // Answers as set for the extensions of its own patterns.
    STDMETHODIMP SupportsExtension(BSTR extension, VARIANT_BOOL* supported) override
    {
        const std::string wanted = ";*." + CComBSTR(extension ? extension : L"").ToAnsi() + ";";
        const bool own = Lower(";" + m_answers.patterns + ";").find(Lower(wanted)) != std::string::npos;
        *supported = own ? m_answers.supports : VARIANT_FALSE;
        return S_OK;
    }
    STDMETHODIMP Open(BSTR, IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSampleFormat(LONG bits) override
    {
        TheFakeFilterLog().sampleFormats.push_back(bits);
        return m_answers.sampleFormatResult;
    }
    STDMETHODIMP GetFilterString(BSTR* entry, BSTR* pattern) override { return Texts(entry, pattern); }
    STDMETHODIMP HasOptions(BSTR, VARIANT_BOOL* hasOptions) override
    {
        *hasOptions = m_answers.hasOptions;
        return S_OK;
    }
    STDMETHODIMP ShowOptions(BSTR, HWND) override
    {
        ++TheFakeFilterLog().optionsShown;
        return S_OK;
    }
    STDMETHODIMP GetPriority(SHORT* priority) override { return Priority(priority); }
    STDMETHODIMP IsLossy(VARIANT_BOOL* lossy) override
    {
        *lossy = m_answers.lossy;
        return S_OK;
    }
};

class FakeImportFilter : public FakeBase<IImportFilter>
{
public:
    using FakeBase::FakeBase;
    STDMETHODIMP CanOpen(BSTR) override { return m_answers.canOpen; }
    STDMETHODIMP Open(BSTR, IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFilterString(BSTR* entry, BSTR* patterns) override { return Texts(entry, patterns); }
    STDMETHODIMP GetLength(LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPriority(SHORT* priority) override { return Priority(priority); }
};

class FakeFactory : public IClassFactory
{
public:
    FakeFactory(bool bExport, const FakeFilterAnswers& answers) : m_bExport(bExport), m_answers(answers) {}
    virtual ~FakeFactory() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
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
        if (refs == 0)
            delete this;
        return refs;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IUnknown* filter = m_bExport ? static_cast<IUnknown*>(new FakeExportFilter(m_answers))
                                     : static_cast<IUnknown*>(new FakeImportFilter(m_answers));
        const HRESULT result = filter->QueryInterface(iid, object);
        filter->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    bool m_bExport;
    FakeFilterAnswers m_answers;
    std::atomic<ULONG> m_refs{1};
};

} // namespace

FakeFilterLog& TheFakeFilterLog()
{
    static FakeFilterLog log;
    return log;
}

const char* FilterListKey(bool bExport)
{
    return bExport ? "Software\\V-EKO\\Tarnwick 5\\Export Filters" : "Software\\V-EKO\\Tarnwick 5\\Import Filters";
}

void RemoveLeftoverFakeValues()
{
    for (bool bExport : {false, true}) {
        RegistryKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, FilterListKey(bExport), KEY_ALL_ACCESS) != ERROR_SUCCESS)
            continue;
        std::vector<std::string> leftovers;
        char name[256];
        for (DWORD index = 0;; ++index) {
            DWORD size = sizeof name;
            if (RegEnumValueA(key.Get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (std::string(name).rfind(kValuePrefix, 0) == 0)
                leftovers.push_back(name);
        }
        for (const std::string& leftover : leftovers)
            RegDeleteValueA(key.Get(), leftover.c_str());
    }
}

FakeFilterList::FakeFilterList(bool bExport) : m_bExport(bExport)
{
    m_key.Create(HKEY_LOCAL_MACHINE, FilterListKey(bExport), KEY_ALL_ACCESS);
}

FakeFilterList::~FakeFilterList()
{
    for (const std::string& name : m_names)
        RegDeleteValueA(m_key.Get(), name.c_str());
    for (DWORD cookie : m_cookies)
        CoRevokeClassObject(cookie);
}

std::string FakeFilterList::NextName()
{
    // Lists are read in value order, which Wine keeps by name: numbers of a
    // fixed width keep the fakes in the order they were added.
    static int counter = 0;
    char number[16];
    wsprintfA(number, "%06d", ++counter);
    m_names.push_back(kValuePrefix + std::string(number));
    return m_names.back();
}

CLSID FakeFilterList::Add(const FakeFilterAnswers& answers)
{
    CLSID clsid{};
    CoCreateGuid(&clsid);
    auto* factory = new FakeFactory(m_bExport, answers);
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        m_cookies.push_back(cookie);
    factory->Release();
    wchar_t wide[64] = {};
    StringFromGUID2(clsid, wide, 64);
    char text[64] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    AddText(text);
    return clsid;
}

void FakeFilterList::AddValue(DWORD type, const void* data, DWORD size)
{
    const std::string name = NextName();
    RegSetValueExA(m_key.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}
