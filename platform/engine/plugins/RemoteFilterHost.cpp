#include "plugins/RemoteFilterHost.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/SafeArray.h"
#include "plugins/GuardedCall.h"

#include <cstring>

namespace {

// Appends the samples of a float safe array that the caller handed over.
HRESULT TakeSamples(SAFEARRAY* delivered, std::vector<float>& out)
{
    CComSafeArray owned(delivered);
    if (!owned.Get())
        return E_UNEXPECTED;
    if (owned.GetCount() == 0)
        return S_OK;
    SafeArrayData<float> data(owned, VT_R4);
    if (!data)
        return E_UNEXPECTED;
    out.insert(out.end(), data.Data(), data.Data() + data.Size());
    return S_OK;
}

HRESULT MakeBytes(const std::vector<std::uint8_t>& bytes, CComSafeArray& array)
{
    HRESULT result = array.Create(VT_UI1, ULONG(bytes.size()));
    if (FAILED(result) || bytes.empty())
        return result;
    SafeArrayData<std::uint8_t> data(array);
    if (!data)
        return E_OUTOFMEMORY;
    std::memcpy(data.Data(), bytes.data(), bytes.size());
    return S_OK;
}

} // namespace

template <class Body>
HRESULT CRemoteFilterHost::Call(Body&& body)
{
    if (m_abandoned)
        return E_ABORT;
    if (!m_process)
        return E_UNEXPECTED;
    const HRESULT result = m_process->Call<IFilterHostProcess>(body);
    // The host answers E_ABORT once it gave up a filter that faulted.
    if (result == E_ABORT)
        m_abandoned = true;
    if (FAILED(result))
        NoteFailure();
    return result;
}

void CRemoteFilterHost::NoteFailure()
{
    std::string name = Name();
    if (name.empty())
        name = GuidToString(m_clsid);
    m_error = m_process->LossText(name);
    if (!m_error.empty())
        return;
    CComBSTR text;
    if (SUCCEEDED(m_process->Call<IFilterHostProcess>([&](IFilterHostProcess* host) { return host->GetError(&text); })) &&
        text.Length())
        m_error = text.ToAnsi();
}

HRESULT CRemoteFilterHost::SetFilter(IBaseFilter* filter, const CLSID& clsid)
{
    if (!filter)
        return E_POINTER;
    // The host runs a filter of the class it was made with.
    m_process.reset();
    m_filter = filter;
    m_clsid = clsid;
    m_channels = 0;
    m_abandoned = false;
    m_error.clear();
    return S_OK;
}

std::string CRemoteFilterHost::Name() const
{
    const std::string key = "CLSID\\" + GuidToString(m_clsid);
    char text[256] = {};
    DWORD size = sizeof text - 1;
    if (!m_filter ||
        RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

HRESULT CRemoteFilterHost::Launch()
{
    m_process = std::make_unique<CPlugInProcess>(IID_IFilterHostProcess);
    HRESULT result = m_process->Start();
    if (FAILED(result)) {
        m_error = "The plug-in host for " + GuidToString(m_clsid) + " could not be started.";
        return result;
    }
    const CComBSTR clsid(GuidToString(m_clsid).c_str());
    return Call([&](IFilterHostProcess* host) { return host->Create(clsid); });
}

HRESULT CRemoteFilterHost::SaveSettings(std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    CComPtr<IPersistStream> persist;
    if (FAILED(m_filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;   // a filter without settings
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result))
        return result;
    if (CallGuarded([&] { result = persist->Save(stream, FALSE); })) {
        m_error = "The DirectX plug-in crashed while it saved its settings.";
        return E_ABORT;
    }
    STATSTG status{};
    if (FAILED(result) || FAILED(result = stream->Stat(&status, STATFLAG_NONAME)) ||
        FAILED(result = stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        return result;
    bytes.resize(std::size_t(status.cbSize.QuadPart));
    ULONG read = 0;
    if (!bytes.empty() && (FAILED(result = stream->Read(bytes.data(), ULONG(bytes.size()), &read)) ||
                           read != bytes.size()))
        return FAILED(result) ? result : E_UNEXPECTED;
    return S_OK;
}

HRESULT CRemoteFilterHost::Start(long rate, int channels)
{
    if (!m_filter)
        return E_UNEXPECTED;
    if (m_abandoned)
        return E_ABORT;
    std::vector<std::uint8_t> bytes;
    CComSafeArray settings;
    HRESULT result = SaveSettings(bytes);
    if (FAILED(result) || FAILED(result = MakeBytes(bytes, settings)))
        return result;
    if (!m_process && FAILED(result = Launch()))
        return result;
    if (FAILED(result = Call([&](IFilterHostProcess* host) { return host->Start(rate, channels, settings.Get()); })))
        return result;
    m_channels = channels;
    return S_OK;
}

HRESULT CRemoteFilterHost::Process(const float* samples, std::size_t frames, std::vector<float>& out)
{
    if (m_abandoned)
        return E_ABORT;
    if (!m_process || m_channels <= 0)
        return E_UNEXPECTED;
    const std::size_t count = frames * std::size_t(m_channels);
    if (count == 0)
        return S_OK;
    CComSafeArray block;
    HRESULT result = block.AssignFloats(samples, count);
    if (FAILED(result))
        return result;
    SAFEARRAY* delivered = nullptr;
    if (FAILED(result = Call([&](IFilterHostProcess* host) { return host->Process(block.Get(), &delivered); })))
        return result;
    return TakeSamples(delivered, out);
}

HRESULT CRemoteFilterHost::Finish(std::vector<float>& out)
{
    if (m_abandoned)
        return E_ABORT;
    if (!m_process || m_channels <= 0)
        return S_OK;   // nothing started
    SAFEARRAY* delivered = nullptr;
    const HRESULT result = Call([&](IFilterHostProcess* host) { return host->Finish(&delivered); });
    return FAILED(result) ? result : TakeSamples(delivered, out);
}
