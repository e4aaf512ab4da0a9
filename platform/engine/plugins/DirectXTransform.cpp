#include "plugins/DirectXTransform.h"

#include "EngineSupport.h"
#include "plugins/GuardedCall.h"
#include "plugins/PlugInError.h"

namespace {

const TransformDescription kDirectXDescription = {
    &CLSID_DirectXTransform, "AudioCore.DirectXTransform.1", "AudioCore.DirectXTransform", "DirectX Plug-In",
    GUID_NULL, 0,
};

// A call into the foreign filter; a fault in it fails the call.
template <class Body>
HRESULT IntoFilter(Body&& body)
{
    HRESULT result = E_ABORT;
    return CallGuarded([&] { result = body(); }) ? E_ABORT : result;
}

// A class that COM can make, so a state's first bytes name a filter.
bool IsKnownClass(const CLSID& clsid)
{
    CComPtr<IClassFactory> factory;
    return SUCCEEDED(IntoFilter([&] {
        return CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory));
    }));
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
    if (iid == IID_IPropertyPageTarget)
        return Answer(static_cast<IPropertyPageTarget*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

HRESULT CDirectXTransform::Report(HRESULT result)
{
    if (SUCCEEDED(result))
        return result;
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
    HRESULT processed = CTransformBase::Process(block, result);
    if (FAILED(processed) && m_effect->Host().Abandoned())
        processed = E_ABORT;
    return Report(processed);
}

STDMETHODIMP CDirectXTransform::Flush(SAFEARRAY** result)
{
    HRESULT flushed = CTransformBase::Flush(result);
    if (FAILED(flushed) && m_effect->Host().Abandoned())
        flushed = E_ABORT;
    return Report(flushed);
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

HRESULT CDirectXTransform::UseFilter(IBaseFilter* filter, const CLSID& clsid)
{
    return Locked([&] {
        HRESULT result = m_effect->Host().SetFilter(filter, clsid);
        // A filter set on a running transform takes over its format.
        if (SUCCEEDED(result) && Runner().IsInitialised())
            result = Runner().Init(Runner().Rate(), Runner().Channels()) == audiocore::RunStatus::Ok ? S_OK : E_FAIL;
        return result;
    });
}

STDMETHODIMP CDirectXTransform::SetFilter(IBaseFilter* filter, CLSID clsid)
{
    if (!filter)
        return E_POINTER;
    return UseFilter(filter, clsid);
}

STDMETHODIMP CDirectXTransform::GetTarget(IUnknown** target)
{
    if (!target)
        return E_POINTER;
    *target = m_effect->Host().Filter();
    if (!*target)
        return E_UNEXPECTED;
    (*target)->AddRef();
    return S_OK;
}

STDMETHODIMP CDirectXTransform::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    *pages = {};
    CComPtr<ISpecifyPropertyPages> specify;
    IBaseFilter* filter = m_effect->Host().Filter();
    if (!filter || FAILED(filter->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&specify))))
        return S_OK;
    return IntoFilter([&] { return specify->GetPages(pages); });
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
    IBaseFilter* filter = m_effect->Host().Filter();
    if (!filter)
        return E_UNEXPECTED;
    const CLSID clsid = m_effect->Host().FilterClass();
    ULONG written = 0;
    HRESULT result = stream->Write(&clsid, sizeof clsid, &written);
    if (FAILED(result))
        return result;
    if (written != sizeof clsid)
        return STG_E_MEDIUMFULL;
    CComPtr<IPersistStream> persist;
    if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;
    return IntoFilter([&] { return persist->Save(stream, TRUE); });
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
    CComPtr<IBaseFilter> filter = m_effect->Host().Filter();
    if (filter && clsid != m_effect->Host().FilterClass() && !(namesClass && IsKnownClass(clsid))) {
        // Settings saved from the plug-in itself, before its class led them:
        // the whole stream is the filter's own.
        LARGE_INTEGER back{};
        back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
        if (FAILED(result = stream->Seek(back, STREAM_SEEK_SET, nullptr)))
            return result;
        return LoadFilterSettings(filter, stream);
    }
    if (!namesClass)
        return E_INVALIDARG;
    if (!filter || clsid != m_effect->Host().FilterClass()) {
        filter.Release();
        if (FAILED(result = IntoFilter([&] {
                return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                        reinterpret_cast<void**>(&filter));
            })))
            return result;
        if (FAILED(result = UseFilter(filter, clsid)))
            return result;
    }
    return LoadFilterSettings(filter, stream);
}

// The filter's own settings follow, when it keeps any.
HRESULT CDirectXTransform::LoadFilterSettings(IBaseFilter* filter, IStream* stream)
{
    CComPtr<IPersistStream> persist;
    if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;
    STATSTG status{};
    LARGE_INTEGER here{};
    ULARGE_INTEGER position{};
    if (SUCCEEDED(stream->Stat(&status, STATFLAG_NONAME)) &&
        SUCCEEDED(stream->Seek(here, STREAM_SEEK_CUR, &position)) && position.QuadPart >= status.cbSize.QuadPart)
        return S_OK;
    return IntoFilter([&] { return persist->Load(stream); });
}
