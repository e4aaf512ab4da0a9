#include "plugins/RemoteFilterHost.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/SafeArray.h"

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

} // namespace

template <class Body>
HRESULT CRemoteFilterHost::Call(Body&& body)
{
    if (m_abandoned)
        return E_ABORT;
    if (!HasFilter())
        return E_UNEXPECTED;
    if (!m_process) {
        const HRESULT launched = Launch();
        if (FAILED(launched))
            return launched;
    }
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
    SetClass(clsid);
    FilterSettings settings;
    const HRESULT result = SaveFilterSettings(filter, settings, m_error);
    if (FAILED(result)) {
        m_clsid = GUID_NULL;
        return result;
    }
    m_settings = std::move(settings);
    return S_OK;
}

void CRemoteFilterHost::SetClass(const CLSID& clsid)
{
    // The host runs a filter of the class it was made with.
    m_process.reset();
    m_clsid = clsid;
    m_settings.clear();
    m_channels = 0;
    m_abandoned = false;
    m_error.clear();
}

HRESULT CRemoteFilterHost::MakeFilter(const CLSID& clsid)
{
    SetClass(clsid);
    const HRESULT result = Launch();
    // Given up, the plug-in keeps its class: its name tells the user which.
    if (FAILED(result) && !m_abandoned)
        m_clsid = GUID_NULL;
    return result;
}

std::string CRemoteFilterHost::Name() const
{
    const std::string key = "CLSID\\" + GuidToString(m_clsid);
    char text[256] = {};
    DWORD size = sizeof text - 1;
    if (!HasFilter() ||
        RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

HRESULT CRemoteFilterHost::Launch()
{
    auto process = std::make_unique<CPlugInProcess>(IID_IFilterHostProcess);
    HRESULT result = process->Start();
    if (FAILED(result)) {
        m_error = "The plug-in host for " + GuidToString(m_clsid) + " could not be started.";
        return result;
    }
    m_process = std::move(process);
    const CComBSTR clsid(GuidToString(m_clsid).c_str());
    result = Call([&](IFilterHostProcess* host) { return host->Create(clsid); });
    if (SUCCEEDED(result))
        result = LoadSettings(m_settings);
    // A plug-in that merely refused is tried again by the next request.
    if (FAILED(result) && !m_abandoned)
        m_process.reset();
    return result;
}

HRESULT CRemoteFilterHost::SaveSettings(FilterSettings& settings)
{
    settings = m_settings;
    if (!HasFilter())
        return E_UNEXPECTED;
    if (!m_process || m_abandoned)
        return S_OK;
    SAFEARRAY* saved = nullptr;
    HRESULT result = Call([&](IFilterHostProcess* host) { return host->SaveSettings(&saved); });
    if (m_abandoned)
        return S_OK;   // what was last seen is all there is now
    const CComSafeArray owned(saved);
    if (FAILED(result) || FAILED(result = SettingsFromArray(owned.Get(), settings)))
        return result;
    m_settings = settings;
    return S_OK;
}

HRESULT CRemoteFilterHost::LoadSettings(const FilterSettings& settings)
{
    if (settings.empty())
        return HasFilter() ? S_OK : E_UNEXPECTED;   // the filter keeps its own
    CComSafeArray array;
    HRESULT result = SettingsToArray(settings, array);
    if (SUCCEEDED(result))
        result = Call([&](IFilterHostProcess* host) { return host->LoadSettings(array.Get()); });
    // Settings a plug-in failed on are still the user's: saved as they came.
    if (SUCCEEDED(result) || m_abandoned)
        m_settings = settings;
    return result;
}

HRESULT CRemoteFilterHost::PageCount(long& count)
{
    count = 0;
    LONG pages = 0;
    const HRESULT result = Call([&](IFilterHostProcess* host) { return host->GetPageCount(&pages); });
    if (SUCCEEDED(result))
        count = pages;
    return result;
}

HRESULT CRemoteFilterHost::PageInfo(long page, std::wstring& title, SIZE& size)
{
    CComBSTR text;
    LONG width = 0, height = 0;
    const HRESULT result =
        Call([&](IFilterHostProcess* host) { return host->GetPageInfo(page, &text, &width, &height); });
    if (FAILED(result))
        return result;
    title.assign(text.View());
    size = {width, height};
    return S_OK;
}

HRESULT CRemoteFilterHost::OpenPage(long page, HWND parent, SIZE size)
{
    const LONGLONG window = LONGLONG(reinterpret_cast<INT_PTR>(parent));
    return Call([&](IFilterHostProcess* host) { return host->OpenPage(page, window, size.cx, size.cy); });
}

HRESULT CRemoteFilterHost::ApplyPage()
{
    return m_process ? Call([](IFilterHostProcess* host) { return host->ApplyPage(); }) : S_OK;
}

HRESULT CRemoteFilterHost::ClosePage()
{
    return m_process && !m_abandoned ? Call([](IFilterHostProcess* host) { return host->ClosePage(); }) : S_OK;
}

HRESULT CRemoteFilterHost::Start(long rate, int channels)
{
    const HRESULT result = Call([&](IFilterHostProcess* host) { return host->Start(rate, channels); });
    if (SUCCEEDED(result))
        m_channels = channels;
    return result;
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
