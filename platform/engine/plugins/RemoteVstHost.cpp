#include "plugins/RemoteVstHost.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"
#include "plugins/VstFolders.h"
#include "plugins/VstHost.h"

#include <algorithm>
#include <cstring>

template <class Body>
HRESULT CRemoteVstHost::Call(Body&& body)
{
    if (!m_process)
        return E_UNEXPECTED;
    const HRESULT result = m_process->Call<IVstHostProcess>(body);
    if (result == E_ABORT)
        m_loaded = false;
    if (FAILED(result))
        NoteFailure();
    return result;
}

void CRemoteVstHost::NoteFailure() noexcept
{
    // Called on the way out of COM methods that may not throw.
    try {
        DescribeFailure();
    } catch (...) {
        SetError({});
    }
}

void CRemoteVstHost::DescribeFailure()
{
    const std::string loss = m_process->LossText(m_path);
    if (!loss.empty()) {
        SetError(loss);
        return;
    }
    CComBSTR text;
    if (SUCCEEDED(m_process->Call<IVstHostProcess>([&](IVstHostProcess* host) { return host->GetError(&text); })) &&
        text.Length())
        SetError(text.ToAnsi());
}

void CRemoteVstHost::SetError(const std::string& text) noexcept
{
    std::lock_guard guard(m_errorLock);
    try {
        m_error = text;
    } catch (...) {
        m_error.clear();
    }
}

std::string CRemoteVstHost::Error() const
{
    std::lock_guard guard(m_errorLock);
    return m_error;
}

HRESULT CRemoteVstHost::Load(const std::string& path)
{
    m_loaded = false;
    m_path = path;
    SetError({});
    const std::string listed = vst_folders::Resolve(path);
    if (listed.empty()) {
        SetError("The plug-in " + path + " is not in one of the VST folders listed in the preferences and was not loaded.");
        return E_ACCESSDENIED;
    }
    m_process = std::make_unique<CPlugInProcess>(IID_IVstHostProcess);
    HRESULT result = m_process->Start();
    if (FAILED(result)) {
        SetError("The plug-in host for " + path + " could not be started.");
        return result;
    }
    // The library checked is the library loaded.
    const CComBSTR library(listed.c_str());
    LONG programs = 0, uniqueId = 0, flags = 0;
    if (FAILED(result = Call([&](IVstHostProcess* host) { return host->Load(library); })) ||
        FAILED(result = Call([&](IVstHostProcess* host) { return host->Describe(&programs, &uniqueId, &flags); })))
        return result;
    m_programs = programs;
    m_hasEditor = (flags & 1) != 0;
    m_loaded = true;
    return S_OK;
}

std::string CRemoteVstHost::EffectName()
{
    CComBSTR name;
    if (!IsLoaded() || FAILED(Call([&](IVstHostProcess* host) { return host->GetEffectName(&name); })))
        return {};
    return name.ToAnsi();
}

HRESULT CRemoteVstHost::Prepare(long rate, int channels, int maxFrames)
{
    if (!IsLoaded())
        return E_ABORT;
    LONG latency = 0;
    const HRESULT result =
        Call([&](IVstHostProcess* host) { return host->Prepare(rate, channels, maxFrames, &latency); });
    if (FAILED(result))
        return result;
    m_channels = channels;
    m_latency = std::size_t(std::max(0L, latency));
    return S_OK;
}

HRESULT CRemoteVstHost::Process(float* samples, std::size_t frames, std::int64_t position)
{
    if (!IsLoaded())
        return E_ABORT;
    if (m_channels <= 0)
        return E_UNEXPECTED;
    const std::size_t count = frames * std::size_t(m_channels);
    if (count == 0)
        return S_OK;
    // The samples change only once the plug-in has processed them all.
    CComSafeArray block;
    HRESULT result = block.AssignFloats(samples, count);
    if (FAILED(result))
        return result;
    if (FAILED(result = Call([&](IVstHostProcess* host) { return host->Process(position, block.GetAddress()); })))
        return result;
    SafeArrayData<float> data(block, VT_R4);
    if (!data || data.Size() != count)
        return E_UNEXPECTED;
    std::memcpy(samples, data.Data(), count * sizeof(float));
    return S_OK;
}

HRESULT CRemoteVstHost::SetProgram(int index)
{
    if (!IsLoaded())
        return E_ABORT;
    return Call([&](IVstHostProcess* host) { return host->SetProgram(index); });
}

std::string CRemoteVstHost::ProgramName(int index)
{
    CComBSTR name;
    if (!IsLoaded() || FAILED(Call([&](IVstHostProcess* host) { return host->GetProgramName(index, &name); })))
        return {};
    return name.ToAnsi();
}

HRESULT CRemoteVstHost::SetProgramName(const std::string& name)
{
    if (!IsLoaded())
        return E_ABORT;
    const CComBSTR text(name.c_str());
    return Call([&](IVstHostProcess* host) { return host->SetProgramName(text); });
}

HRESULT CRemoteVstHost::SaveSettings(bool bank, std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    CComSafeArray saved;
    const HRESULT result = Call([&](IVstHostProcess* host) {
        return host->SaveSettings(bank ? VARIANT_TRUE : VARIANT_FALSE, saved.GetAddress());
    });
    if (FAILED(result))
        return result;
    SafeArrayData<std::uint8_t> data(saved, VT_UI1);
    if (!data)
        return E_UNEXPECTED;
    bytes.assign(data.Data(), data.Data() + data.Size());
    return S_OK;
}

HRESULT CRemoteVstHost::LoadSettings(bool bank, const std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    if (bytes.empty())
        return E_INVALIDARG;
    CComSafeArray array;
    HRESULT result = array.Create(VT_UI1, ULONG(bytes.size()));
    if (FAILED(result))
        return result;
    {
        SafeArrayData<std::uint8_t> data(array);
        if (!data)
            return E_OUTOFMEMORY;
        std::memcpy(data.Data(), bytes.data(), bytes.size());
    }
    return Call([&](IVstHostProcess* host) {
        return host->LoadSettings(bank ? VARIANT_TRUE : VARIANT_FALSE, array.Get());
    });
}

HRESULT CRemoteVstHost::SaveFile(bool bank, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    HRESULT result = SaveSettings(bank, bytes);
    if (SUCCEEDED(result) && !WritePresetBytes(path, bytes))
        result = STG_E_WRITEFAULT;
    return result;
}

HRESULT CRemoteVstHost::LoadFile(bool bank, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    return ReadPresetBytes(path, bytes) ? LoadSettings(bank, bytes) : STG_E_READFAULT;
}

HRESULT CRemoteVstHost::EditorSize(SIZE* size)
{
    if (!size)
        return E_POINTER;
    if (!IsLoaded())
        return E_ABORT;
    if (!m_hasEditor)
        return E_NOTIMPL;
    LONG width = 0, height = 0;
    const HRESULT result = Call([&](IVstHostProcess* host) { return host->GetEditorSize(&width, &height); });
    if (SUCCEEDED(result))
        *size = {width, height};
    return result;
}

HRESULT CRemoteVstHost::OpenEditor(HWND parent)
{
    if (!IsLoaded())
        return E_ABORT;
    if (!m_hasEditor || !parent)
        return E_NOTIMPL;
    const LONGLONG window = LONGLONG(reinterpret_cast<INT_PTR>(parent));
    return Call([&](IVstHostProcess* host) { return host->OpenEditor(window); });
}

void CRemoteVstHost::IdleEditor()
{
    if (IsLoaded())
        Call([](IVstHostProcess* host) { return host->IdleEditor(); });
}

void CRemoteVstHost::CloseEditor()
{
    if (IsLoaded())
        Call([](IVstHostProcess* host) { return host->CloseEditor(); });
}
