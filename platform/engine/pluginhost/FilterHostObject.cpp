#include "pluginhost/FilterHostObject.h"
#include "pluginhost/HostReply.h"

#include "classlib/com/ComPtr.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/SafeArray.h"
#include "plugins/GuardedCall.h"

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
        HRESULT result = E_ABORT;
        if (CallGuarded([&] {
                result = CoCreateInstance(*filterClass, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                          reinterpret_cast<void**>(&filter));
            })) {
            filter.Detach();   // never called again, not even Release
            m_error = "The DirectX plug-in crashed while it was made.";
            return E_ABORT;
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

HRESULT CFilterHostObject::LoadSettings(SAFEARRAY* settings)
{
    SafeArrayData<std::uint8_t> data;
    if (!settings || FAILED(data.Open(settings, VT_UI1)) || data.Size() == 0)
        return S_OK;   // the filter keeps its own
    CComPtr<IPersistStream> persist;
    if (FAILED(m_host.Filter()->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result) || FAILED(result = stream->Write(data.Data(), ULONG(data.Size()), nullptr)) ||
        FAILED(result = stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        return result;
    if (CallGuarded([&] { result = persist->Load(stream); })) {
        m_error = "The DirectX plug-in crashed while it took its settings.";
        return E_ABORT;
    }
    return result;
}

STDMETHODIMP CFilterHostObject::Start(LONG rate, LONG channels, SAFEARRAY* settings)
{
    return Reply([&] {
        if (!m_host.Filter())
            return E_UNEXPECTED;
        // Settings go to a stopped filter.
        m_host.Stop();
        const HRESULT result = LoadSettings(settings);
        return FAILED(result) ? result : m_host.Start(rate, int(channels));
    });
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
