#include "plugins/DirectXTransform.h"

#include "EngineSupport.h"
#include "classlib/com/GuidString.h"
#include "plugins/PlugInError.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const TransformDescription kDirectXDescription = {
    &CLSID_DirectXTransform, "AudioCore.DirectXTransform.1", "AudioCore.DirectXTransform", "DirectX Plug-In",
    GUID_NULL, 0,
};

// A class registered on this machine, so a state's first bytes name a
// filter (asked of the registry: nothing of a plug-in runs for it).
bool IsRegisteredClass(const CLSID& clsid)
{
    const std::string key = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// The rest of the stream.
HRESULT ReadRest(IStream* stream, FilterSettings& bytes)
{
    bytes.clear();
    std::uint8_t chunk[4096];
    for (;;) {
        ULONG read = 0;
        const HRESULT result = stream->Read(chunk, sizeof chunk, &read);
        if (FAILED(result))
            return result;
        bytes.insert(bytes.end(), chunk, chunk + read);
        if (read < sizeof chunk)
            return S_OK;
    }
}

} // namespace

CDirectXTransform::CDirectXTransform(CDirectXEffect* effect)
    : CTransformBase(std::unique_ptr<audiocore::Effect>(effect), kDirectXDescription), m_effect(effect)
{
}

HRESULT CDirectXTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IDirectXTransformSetup)
        return Answer(static_cast<IDirectXTransformSetup*>(this), object);
    if (iid == IID_IDirectXPageHost)
        return Answer(static_cast<IDirectXPageHost*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

HRESULT CDirectXTransform::Report(HRESULT result)
{
    if (SUCCEEDED(result))
        return result;
    // Whatever failed once the plug-in was given up failed for that.
    if (m_effect->Host().Abandoned())
        result = E_ABORT;
    try {
        return ReportPlugInFailure(result, m_effect->Host().Error(), IID_IAudioTransform);
    } catch (...) {
        return result;   // the result alone then
    }
}

STDMETHODIMP CDirectXTransform::Init(LONG rate, SHORT channels)
{
    return Report(CTransformBase::Init(rate, channels));
}

STDMETHODIMP CDirectXTransform::Process(SAFEARRAY** block, SAFEARRAY** result)
{
    return Report(CTransformBase::Process(block, result));
}

STDMETHODIMP CDirectXTransform::Flush(SAFEARRAY** result)
{
    return Report(CTransformBase::Flush(result));
}

STDMETHODIMP CDirectXTransform::Reset()
{
    return Report(CTransformBase::Reset());
}

STDMETHODIMP CDirectXTransform::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

template <class SetUp>
HRESULT CDirectXTransform::Replace(SetUp&& setUp)
{
    return Locked([&] {
        HRESULT result = setUp();
        // A filter set on a running transform takes over its format.
        if (SUCCEEDED(result) && Runner().IsInitialised())
            result = Runner().Init(Runner().Rate(), Runner().Channels()) == audiocore::RunStatus::Ok ? S_OK : E_FAIL;
        return result;
    });
}

template <class Body>
HRESULT CDirectXTransform::IntoHost(Body&& body)
{
    return Report(Locked([&] { return body(m_effect->Host()); }));
}

STDMETHODIMP CDirectXTransform::SetFilter(IBaseFilter* filter, CLSID clsid)
{
    CRemoteFilterHost& host = m_effect->Host();
    return Report(Replace([&] { return filter ? host.SetFilter(filter, clsid) : host.MakeFilter(clsid); }));
}

STDMETHODIMP CDirectXTransform::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    *pages = {};
    long count = 0;
    const HRESULT result = IntoHost([&](CRemoteFilterHost& host) {
        return host.HasFilter() ? host.PageCount(count) : S_OK;
    });
    if (FAILED(result) || count == 0)
        return result;
    const ULONG shown = ULONG(std::min<long>(count, kDirectXPageCount));
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(shown * sizeof(GUID)));
    if (!pages->pElems)
        return E_OUTOFMEMORY;
    for (ULONG page = 0; page < shown; ++page)
        pages->pElems[page] = DirectXPageClass(int(page));
    pages->cElems = shown;
    return S_OK;
}

STDMETHODIMP CDirectXTransform::GetPageInfo(LONG page, LPOLESTR* title, SIZE* size)
{
    if (!title || !size)
        return E_POINTER;
    *title = nullptr;
    *size = {};
    std::wstring text;
    const HRESULT result = IntoHost([&](CRemoteFilterHost& host) { return host.PageInfo(page, text, *size); });
    if (FAILED(result))
        return result;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *title = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (!*title)
        return E_OUTOFMEMORY;
    std::memcpy(*title, text.c_str(), bytes);
    return S_OK;
}

STDMETHODIMP CDirectXTransform::OpenPage(LONG page, HWND parent, SIZE size)
{
    return IntoHost([&](CRemoteFilterHost& host) { return host.OpenPage(page, parent, size); });
}

STDMETHODIMP CDirectXTransform::ApplyPage()
{
    return IntoHost([](CRemoteFilterHost& host) { return host.ApplyPage(); });
}

STDMETHODIMP CDirectXTransform::ClosePage()
{
    return IntoHost([](CRemoteFilterHost& host) { return host.ClosePage(); });
}

STDMETHODIMP CDirectXTransform::GetName(BSTR* name)
{
    const std::string registered = m_effect->Host().Name();
    return registered.empty() ? CTransformBase::GetName(name) : NameToBstr(registered, name);
}

STDMETHODIMP CDirectXTransform::SaveState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    CLSID clsid{};
    FilterSettings settings;
    HRESULT result = IntoHost([&](CRemoteFilterHost& host) {
        clsid = host.FilterClass();
        return host.HasFilter() ? host.SaveSettings(settings) : E_UNEXPECTED;
    });
    if (FAILED(result))
        return result;
    ULONG written = 0;
    if (FAILED(result = stream->Write(&clsid, sizeof clsid, &written)))
        return result;
    if (written != sizeof clsid)
        return STG_E_MEDIUMFULL;
    if (settings.empty())
        return S_OK;
    if (FAILED(result = stream->Write(settings.data(), ULONG(settings.size()), &written)))
        return result;
    return written == settings.size() ? S_OK : STG_E_MEDIUMFULL;
}

STDMETHODIMP CDirectXTransform::LoadState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    LARGE_INTEGER here{};
    ULARGE_INTEGER start{};
    HRESULT result = stream->Seek(here, STREAM_SEEK_CUR, &start);
    if (FAILED(result))
        return result;
    CLSID clsid;
    ULONG read = 0;
    if (FAILED(result = stream->Read(&clsid, sizeof clsid, &read)))
        return result;
    const bool namesClass = read == sizeof clsid && clsid != GUID_NULL;
    CRemoteFilterHost& host = m_effect->Host();
    if (host.HasFilter() && clsid != host.FilterClass() && !(namesClass && IsRegisteredClass(clsid))) {
        // Settings saved from the plug-in itself, before its class led them:
        // the whole stream is the filter's own.
        LARGE_INTEGER back{};
        back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
        if (FAILED(result = stream->Seek(back, STREAM_SEEK_SET, nullptr)))
            return result;
        return LoadFilterSettings(stream);
    }
    if (!namesClass)
        return E_INVALIDARG;
    if (clsid != host.FilterClass() && FAILED(result = Report(Replace([&] {
            host.SetClass(clsid);
            return S_OK;
        }))))
        return result;
    return LoadFilterSettings(stream);
}

HRESULT CDirectXTransform::LoadFilterSettings(IStream* stream)
{
    FilterSettings settings;
    const HRESULT result = ReadRest(stream, settings);
    if (FAILED(result))
        return result;
    return IntoHost([&](CRemoteFilterHost& host) { return host.LoadSettings(settings); });
}
