// The test DirectX plug-in's filter, property page and server entry points.
#include "TestGain.h"

#include "classlib/com/ComObject.h"
#include "classlib/com/ServerEntryPoints.h"
#include "PassThroughFilter.h"

#include <ocidl.h>
#include <olectl.h>
#include <uuids.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The DirectX audio plug-in category the program's scanner reads.
constexpr GUID kDirectXAudioEffects = {0xf3602b3f, 0x0592, 0x48df, {0xa4, 0xcd, 0x67, 0x47, 0x21, 0xe7, 0xeb, 0xeb}};
constexpr char kStateTag[4] = {'T', 'G', 'N', '1'};

enum class GainFault
{
    None,
    HangingPage,    // a second page, which never returns from Activate
    CrashingLoad,   // a write through a null pointer when handed settings
};

template <GainFault kFault>
class CTestGainFilter : public ComObjectRoot,
                        public CPassThroughFilter,
                        public ISpecifyPropertyPages,
                        public IPersistStream,
                        public ITestGain
{
public:
    CTestGainFilter() : CPassThroughFilter(ClassOf()) {}

    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_ISpecifyPropertyPages)
            return Answer(static_cast<ISpecifyPropertyPages*>(this), object);
        if (iid == IID_IPersistStream)
            return Answer(static_cast<IPersistStream*>(this), object);
        if (iid == IID_ITestGain)
            return Answer(static_cast<ITestGain*>(this), object);
        return FindFilterInterface(iid, object);
    }

    // IPersist is shared by IBaseFilter and IPersistStream.
    STDMETHODIMP GetClassID(CLSID* clsid) override { return CBaseFilter::GetClassID(clsid); }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override
    {
        if (!pages)
            return E_POINTER;
        const ULONG count = kFault == GainFault::HangingPage ? 2 : 1;
        pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(count * sizeof(GUID)));
        if (!pages->pElems)
            return E_OUTOFMEMORY;
        pages->cElems = count;
        pages->pElems[0] = CLSID_TestGainPage;
        if (count > 1)
            pages->pElems[1] = CLSID_TestHangPage;
        return S_OK;
    }

    // IPersistStream: "TGN1" and the gain as a little-endian float.
    STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override
    {
        if (!stream)
            return E_POINTER;
        if (kFault == GainFault::CrashingLoad)
            *static_cast<volatile int*>(m_nowhere) = 1;
        char tag[4];
        float gain;
        ULONG read = 0;
        if (FAILED(stream->Read(tag, 4, &read)) || read != 4 || std::memcmp(tag, kStateTag, 4) != 0)
            return E_FAIL;
        if (FAILED(stream->Read(&gain, sizeof gain, &read)) || read != sizeof gain || !(gain >= 0.0f && gain <= 16.0f))
            return E_FAIL;
        m_gain = gain;
        m_dirty = false;
        return S_OK;
    }
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override
    {
        if (!stream)
            return E_POINTER;
        const float gain = m_gain;
        HRESULT result = stream->Write(kStateTag, 4, nullptr);
        if (SUCCEEDED(result))
            result = stream->Write(&gain, sizeof gain, nullptr);
        if (SUCCEEDED(result) && clearDirty)
            m_dirty = false;
        return result;
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (!size)
            return E_POINTER;
        size->QuadPart = 8;
        return S_OK;
    }

    // ITestGain
    STDMETHODIMP SetGain(float gain) override
    {
        if (!(gain >= 0.0f && gain <= 16.0f))
            return E_INVALIDARG;
        m_gain = gain;
        m_dirty = true;
        return S_OK;
    }
    STDMETHODIMP GetGain(float* gain) override
    {
        if (!gain)
            return E_POINTER;
        *gain = m_gain;
        return S_OK;
    }

protected:
    HRESULT Process(IMediaSample* sample) override
    {
        BYTE* data = nullptr;
        if (FAILED(sample->GetPointer(&data)))
            return E_FAIL;
        auto* samples = reinterpret_cast<float*>(data);
        const long count = sample->GetActualDataLength() / long(sizeof(float));
        const float gain = m_gain;
        for (long i = 0; i < count; ++i)
            samples[i] *= gain;
        return S_OK;
    }

private:
    static const CLSID& ClassOf()
    {
        switch (kFault) {
        case GainFault::HangingPage:
            return CLSID_TestHangPageFilter;
        case GainFault::CrashingLoad:
            return CLSID_TestCrashLoadFilter;
        case GainFault::None:
            break;
        }
        return CLSID_TestGainFilter;
    }

    std::atomic<float> m_gain{1.0f};
    std::atomic<bool> m_dirty{false};
    void* volatile m_nowhere = nullptr;
};

// Filters that fail as plug-ins do: a write through a null pointer, or a
// wait that never ends, on the first sample they are handed or as they are
// made; or a write through a null pointer as they are started.
enum class FilterFault
{
    CrashProcessing,
    HangProcessing,
    CrashMaking,
    HangMaking,
    CrashStarting,
};

template <FilterFault kFault>
class CFaultyFilter : public ComObjectRoot, public CPassThroughFilter
{
public:
    CFaultyFilter() : CPassThroughFilter(ClassOf())
    {
        if (kFault == FilterFault::CrashMaking || kFault == FilterFault::HangMaking)
            Fail();
    }
    HRESULT FindInterface(REFIID iid, void** object) { return FindFilterInterface(iid, object); }

protected:
    HRESULT Process(IMediaSample*) override
    {
        Fail();
        return S_OK;
    }
    HRESULT OnActivate() override
    {
        if (kFault == FilterFault::CrashStarting)
            Fail();
        return S_OK;
    }

private:
    static const CLSID& ClassOf()
    {
        switch (kFault) {
        case FilterFault::HangProcessing:
            return CLSID_TestHangFilter;
        case FilterFault::CrashMaking:
            return CLSID_TestCrashMakeFilter;
        case FilterFault::HangMaking:
            return CLSID_TestHangMakeFilter;
        case FilterFault::CrashStarting:
            return CLSID_TestCrashStartFilter;
        case FilterFault::CrashProcessing:
            break;
        }
        return CLSID_TestCrashFilter;
    }

    void Fail()
    {
        if (kFault == FilterFault::HangProcessing || kFault == FilterFault::HangMaking)
            Sleep(INFINITE);
        *static_cast<volatile int*>(m_nowhere) = 1;
    }

    void* volatile m_nowhere = nullptr;
};

// The property page: one edit box with the gain factor, applied on Apply.
// The hanging page (titled "Hangs") never returns from being opened.
template <bool kHangs>
class CTestGainPage : public ComObjectRoot, public IPropertyPage
{
public:
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IPropertyPage)
            return Answer(static_cast<IPropertyPage*>(this), object);
        return E_NOINTERFACE;
    }
    ~CTestGainPage() override { Deactivate(); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override
    {
        m_site = site;
        return S_OK;
    }
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL) override
    {
        if (!rect)
            return E_POINTER;
        if (kHangs)
            Sleep(INFINITE);
        m_window = CreateWindowExA(0, "STATIC", "Gain:", WS_CHILD | SS_LEFT, rect->left, rect->top,
            rect->right - rect->left, rect->bottom - rect->top, parent, nullptr, nullptr, nullptr);
        if (!m_window)
            return E_FAIL;
        m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 60, 0, 100, 22,
                                 m_window, reinterpret_cast<HMENU>(100), nullptr, nullptr);
        ShowGain();
        return S_OK;
    }
    STDMETHODIMP Deactivate() override
    {
        if (m_window)
            DestroyWindow(m_window);
        m_window = m_edit = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override
    {
        if (!info)
            return E_POINTER;
        static const wchar_t title[] = L"Gain";
        static const wchar_t hangs[] = L"Hangs";
        *info = {};
        info->cb = sizeof(PROPPAGEINFO);
        const wchar_t* text = kHangs ? hangs : title;
        const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
        info->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
        if (info->pszTitle)
            std::memcpy(info->pszTitle, text, bytes);
        info->size = {170, 30};
        return S_OK;
    }
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override
    {
        m_gain.Release();
        if (count && objects && objects[0])
            objects[0]->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&m_gain));
        ShowGain();
        return S_OK;
    }
    STDMETHODIMP Show(UINT command) override
    {
        if (m_window)
            ShowWindow(m_window, int(command));
        return S_OK;
    }
    STDMETHODIMP Move(LPCRECT rect) override
    {
        if (m_window && rect)
            MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP IsPageDirty() override { return S_OK; }
    STDMETHODIMP Apply() override
    {
        if (!m_gain || !m_edit)
            return S_OK;
        char text[64] = {};
        GetWindowTextA(m_edit, text, sizeof text);
        char* end = nullptr;
        const float gain = std::strtof(text, &end);
        if (end == text)
            return E_INVALIDARG;
        return m_gain->SetGain(gain);
    }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

private:
    void ShowGain()
    {
        float gain = 0.0f;
        if (!m_edit || !m_gain || FAILED(m_gain->GetGain(&gain)))
            return;
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(gain));
        SetWindowTextA(m_edit, text);
    }

    CComPtr<IPropertyPageSite> m_site;
    CComPtr<ITestGain> m_gain;
    HWND m_window = nullptr;
    HWND m_edit = nullptr;
};

const ServerClass kClasses[] = {
    {&CLSID_TestGainFilter, nullptr, nullptr, kTestGainName, "Both",
     &ComObject<CTestGainFilter<GainFault::None>>::Create},
    {&CLSID_TestGainPage, nullptr, nullptr, "Tarnwick Test Gain Page", "Both",
     &ComObject<CTestGainPage<false>>::Create},
    {&CLSID_TestHangPageFilter, nullptr, nullptr, "Tarnwick Test Hanging Page", "Both",
     &ComObject<CTestGainFilter<GainFault::HangingPage>>::Create},
    {&CLSID_TestHangPage, nullptr, nullptr, "Tarnwick Test Page That Hangs", "Both",
     &ComObject<CTestGainPage<true>>::Create},
    {&CLSID_TestCrashLoadFilter, nullptr, nullptr, "Tarnwick Test Crashing Settings", "Both",
     &ComObject<CTestGainFilter<GainFault::CrashingLoad>>::Create},
    {&CLSID_TestCrashFilter, nullptr, nullptr, "Tarnwick Test Crash", "Both",
     &ComObject<CFaultyFilter<FilterFault::CrashProcessing>>::Create},
    {&CLSID_TestHangFilter, nullptr, nullptr, "Tarnwick Test Hang", "Both",
     &ComObject<CFaultyFilter<FilterFault::HangProcessing>>::Create},
    {&CLSID_TestCrashMakeFilter, nullptr, nullptr, "Tarnwick Test Crash When Made", "Both",
     &ComObject<CFaultyFilter<FilterFault::CrashMaking>>::Create},
    {&CLSID_TestHangMakeFilter, nullptr, nullptr, "Tarnwick Test Hang When Made", "Both",
     &ComObject<CFaultyFilter<FilterFault::HangMaking>>::Create},
    {&CLSID_TestCrashStartFilter, nullptr, nullptr, "Tarnwick Test Crash When Started", "Both",
     &ComObject<CFaultyFilter<FilterFault::CrashStarting>>::Create},
};

// Registration also lists the filter in the DirectX audio plug-in category
// through the system's filter mapper, as a plug-in's installer does.
class CTestGainModule : public CServerModule
{
public:
    using CServerModule::CServerModule;

    HRESULT RegisterServer()
    {
        HRESULT result = CServerModule::RegisterServer();
        if (FAILED(result))
            return result;
        const bool com = SUCCEEDED(CoInitialize(nullptr));
        {
            CComPtr<IFilterMapper2> mapper;
            result = mapper.CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER);
            if (SUCCEEDED(result)) {
                REGPINTYPES types = {&MEDIATYPE_Audio, &MEDIASUBTYPE_IEEE_FLOAT};
                REGFILTERPINS2 pins[2] = {};
                pins[0].nMediaTypes = pins[1].nMediaTypes = 1;
                pins[0].lpMediaType = pins[1].lpMediaType = &types;
                pins[1].dwFlags = REG_PINFLAG_B_OUTPUT;
                REGFILTER2 filter = {};
                filter.dwVersion = 2;
                filter.dwMerit = MERIT_DO_NOT_USE;
                filter.cPins2 = 2;
                filter.rgPins2 = pins;
                result = mapper->RegisterFilter(CLSID_TestGainFilter, L"Tarnwick Test Gain", nullptr,
                                                &kDirectXAudioEffects, nullptr, &filter);
            }
        }
        if (com)
            CoUninitialize();
        return result;
    }

    HRESULT UnregisterServer()
    {
        const bool com = SUCCEEDED(CoInitialize(nullptr));
        {
            CComPtr<IFilterMapper2> mapper;
            if (SUCCEEDED(mapper.CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER)))
                mapper->UnregisterFilter(&kDirectXAudioEffects, nullptr, CLSID_TestGainFilter);
        }
        if (com)
            CoUninitialize();
        return CServerModule::UnregisterServer();
    }
};

CTestGainModule g_module(kClasses);

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
