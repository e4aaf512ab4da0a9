#include "pluginhost/VstHostObject.h"
#include "pluginhost/HostReply.h"

#include "classlib/com/Conversion.h"
#include "classlib/com/SafeArray.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

CVstHostObject::~CVstHostObject()
{
    // The engine has let go: the host's work is done.
    PostQuitMessage(0);
}

HRESULT CVstHostObject::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IVstHostProcess)
        return Answer(static_cast<IVstHostProcess*>(this), object);
    return E_NOINTERFACE;
}

template <class Body>
HRESULT CVstHostObject::Reply(Body&& body) noexcept
{
    return HostReply(m_error, m_host, body);
}

STDMETHODIMP CVstHostObject::Load(BSTR path)
{
    return Reply([&] { return m_host.Load(TextOf(path)); });
}

STDMETHODIMP CVstHostObject::GetError(BSTR* text)
{
    try {
        return ToBstr(m_error, text);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP CVstHostObject::Describe(LONG* programs, LONG* uniqueId, LONG* flags)
{
    if (!programs || !uniqueId || !flags)
        return E_POINTER;
    if (!m_host.IsLoaded())
        return E_ABORT;
    *programs = m_host.ProgramCount();
    *uniqueId = m_host.UniqueId();
    *flags = m_host.HasEditor() ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CVstHostObject::GetEffectName(BSTR* name)
{
    return Reply([&] { return ToBstr(m_host.EffectName(), name); });
}

STDMETHODIMP CVstHostObject::Prepare(LONG rate, LONG channels, LONG maxFrames, LONG* latency)
{
    if (!latency)
        return E_POINTER;
    return Reply([&] {
        const HRESULT result = m_host.Prepare(rate, channels, maxFrames);
        *latency = LONG(m_host.Latency());
        return result;
    });
}

STDMETHODIMP CVstHostObject::Suspend()
{
    return Reply([&] { return m_host.Suspend(); });
}

STDMETHODIMP CVstHostObject::Process(LONGLONG position, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    return Reply([&] {
        SafeArrayData<float> samples(*block, VT_R4);
        if (!samples)
            return E_INVALIDARG;
        const std::size_t channels = std::size_t(std::max(1, m_host.Channels()));
        if (samples.Size() % channels)
            return E_INVALIDARG;
        return m_host.Process(samples.Data(), samples.Size() / channels, position);
    });
}

STDMETHODIMP CVstHostObject::GetCurrentProgram(LONG* index)
{
    if (!index)
        return E_POINTER;
    return Reply([&] {
        *index = m_host.CurrentProgram();
        return m_host.IsLoaded() ? S_OK : E_ABORT;
    });
}

STDMETHODIMP CVstHostObject::SetProgram(LONG index)
{
    return Reply([&] { return m_host.SetProgram(index); });
}

STDMETHODIMP CVstHostObject::GetProgramName(LONG index, BSTR* name)
{
    return Reply([&] {
        if (index < 0 || index >= m_host.ProgramCount())
            return E_INVALIDARG;
        const std::string text = m_host.ProgramName(index);
        return m_host.IsLoaded() ? ToBstr(text, name) : E_ABORT;
    });
}

STDMETHODIMP CVstHostObject::SetProgramName(BSTR name)
{
    return Reply([&] { return m_host.SetProgramName(TextOf(name)); });
}

STDMETHODIMP CVstHostObject::SaveSettings(VARIANT_BOOL bank, SAFEARRAY** bytes)
{
    if (!bytes)
        return E_POINTER;
    *bytes = nullptr;
    return Reply([&] {
        std::vector<std::uint8_t> saved;
        HRESULT result = bank ? m_host.SaveBank(saved) : m_host.SaveProgram(saved);
        if (FAILED(result))
            return result;
        CComSafeArray array;
        if (FAILED(result = array.Create(VT_UI1, ULONG(saved.size()))))
            return result;
        if (!saved.empty()) {
            SafeArrayData<std::uint8_t> data(array);
            if (!data)
                return E_OUTOFMEMORY;
            std::memcpy(data.Data(), saved.data(), saved.size());
        }
        *bytes = array.Detach();
        return S_OK;
    });
}

STDMETHODIMP CVstHostObject::LoadSettings(VARIANT_BOOL bank, SAFEARRAY* bytes)
{
    return Reply([&] {
        SafeArrayData<std::uint8_t> data(bytes, VT_UI1);
        if (!data)
            return E_INVALIDARG;
        const std::vector<std::uint8_t> loaded(data.Data(), data.Data() + data.Size());
        return bank ? m_host.LoadBank(loaded) : m_host.LoadProgram(loaded);
    });
}

STDMETHODIMP CVstHostObject::GetEditorSize(LONG* width, LONG* height)
{
    if (!width || !height)
        return E_POINTER;
    return Reply([&] {
        SIZE size{};
        const HRESULT result = m_host.EditorSize(&size);
        *width = size.cx;
        *height = size.cy;
        return result;
    });
}

STDMETHODIMP CVstHostObject::OpenEditor(LONGLONG parent)
{
    return Reply([&] { return m_host.OpenEditor(reinterpret_cast<HWND>(static_cast<INT_PTR>(parent)), nullptr); });
}

STDMETHODIMP CVstHostObject::IdleEditor()
{
    m_host.IdleEditor();
    return m_host.IsLoaded() ? S_OK : E_ABORT;
}

STDMETHODIMP CVstHostObject::CloseEditor()
{
    m_host.CloseEditor();
    return S_OK;
}
