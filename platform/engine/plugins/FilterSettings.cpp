#include "plugins/FilterSettings.h"

#include "classlib/com/ComPtr.h"
#include "plugins/GuardedCall.h"

#include <cstring>

HRESULT SaveFilterSettings(IBaseFilter* filter, FilterSettings& settings, std::string& reason)
{
    settings.clear();
    if (!filter)
        return E_POINTER;
    CComPtr<IPersistStream> persist;
    if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;   // a filter without settings
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result))
        return result;
    if (CallGuarded([&] { result = persist->Save(stream, TRUE); })) {
        persist.Detach();   // never called again, not even Release
        reason = "The DirectX plug-in crashed while it saved its settings.";
        return E_ABORT;
    }
    STATSTG status{};
    if (FAILED(result) || FAILED(result = stream->Stat(&status, STATFLAG_NONAME)) ||
        FAILED(result = stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        return result;
    settings.resize(std::size_t(status.cbSize.QuadPart));
    ULONG read = 0;
    if (!settings.empty() && (FAILED(result = stream->Read(settings.data(), ULONG(settings.size()), &read)) ||
                              read != settings.size())) {
        settings.clear();
        return FAILED(result) ? result : E_UNEXPECTED;
    }
    return S_OK;
}

HRESULT LoadFilterSettings(IBaseFilter* filter, const FilterSettings& settings, std::string& reason)
{
    if (!filter)
        return E_POINTER;
    if (settings.empty())
        return S_OK;
    CComPtr<IPersistStream> persist;
    if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))))
        return S_OK;   // settings the filter cannot take are none of its own
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result) || FAILED(result = stream->Write(settings.data(), ULONG(settings.size()), nullptr)) ||
        FAILED(result = stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        return result;
    if (CallGuarded([&] { result = persist->Load(stream); })) {
        persist.Detach();
        reason = "The DirectX plug-in crashed while it took its settings.";
        return E_ABORT;
    }
    return result;
}

HRESULT SettingsToArray(const FilterSettings& settings, CComSafeArray& array)
{
    HRESULT result = array.Create(VT_UI1, ULONG(settings.size()));
    if (FAILED(result) || settings.empty())
        return result;
    SafeArrayData<std::uint8_t> data(array);
    if (!data)
        return E_OUTOFMEMORY;
    std::memcpy(data.Data(), settings.data(), settings.size());
    return S_OK;
}

HRESULT SettingsFromArray(SAFEARRAY* array, FilterSettings& settings)
{
    settings.clear();
    if (!array)
        return S_OK;   // none
    SafeArrayData<std::uint8_t> data;
    const HRESULT result = data.Open(array, VT_UI1);
    if (FAILED(result))
        return result;
    settings.assign(data.Data(), data.Data() + data.Size());
    return S_OK;
}
