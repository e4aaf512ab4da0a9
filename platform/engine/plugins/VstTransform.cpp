#include "plugins/VstTransform.h"

#include "EngineSupport.h"
#include "classlib/com/Conversion.h"
#include "plugins/PlugInError.h"

#include <cstring>

namespace {

const TransformDescription kVstDescription = {
    &CLSID_VstTransform, "AudioCore.VstTransform.1", "AudioCore.VstTransform", "VST Plug-In", CLSID_VstEditorPage, 0,
};

// A bank is read from a state only as far as its own length says; more than
// this is no bank of ours.
constexpr ULONG kMaxStateBank = 64u << 20;

HRESULT ReadBytes(IStream* stream, void* data, ULONG size)
{
    ULONG read = 0;
    const HRESULT result = stream->Read(data, size, &read);
    if (FAILED(result))
        return result;
    return read == size ? S_OK : E_INVALIDARG;
}

bool PathFromBstr(BSTR text, std::string& path)
{
    try {
        path = WideToAnsi(text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view());
        return !path.empty();
    } catch (...) {
        return false;
    }
}

} // namespace

CVstTransform::CVstTransform(CVstEffect* effect)
    : CTransformBase(std::unique_ptr<audiocore::Effect>(effect), kVstDescription), m_effect(effect)
{
}

HRESULT CVstTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IVstPlugIn || iid == IID_IDispatch)
        return Answer(static_cast<IVstPlugIn*>(this), object);
    if (iid == IID_IVstEditorHost)
        return Answer(static_cast<IVstEditorHost*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

HRESULT CVstTransform::Report(HRESULT result)
{
    if (SUCCEEDED(result))
        return result;
    try {
        return ReportPlugInFailure(result, m_effect->Host().Error(), IID_IVstPlugIn);
    } catch (...) {
        return result;   // the result alone then
    }
}

STDMETHODIMP CVstTransform::Process(SAFEARRAY** block, SAFEARRAY** result)
{
    HRESULT processed = CTransformBase::Process(block, result);
    if (FAILED(processed) && !m_effect->Host().IsLoaded())
        processed = E_ABORT;
    return Report(processed);
}

STDMETHODIMP CVstTransform::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    *pages = {};
    if (!m_effect->Host().HasEditor())
        return S_OK;
    return CTransformBase::GetPages(pages);
}

STDMETHODIMP CVstTransform::GetName(BSTR* name)
{
    std::string effectName;
    Locked([&] {
        effectName = m_effect->Host().EffectName();
        return S_OK;
    });
    if (effectName.empty())
        return CTransformBase::GetName(name);
    return NameToBstr(effectName, name);
}

HRESULT CVstTransform::LoadLibraryAt(const std::string& path)
{
    return Report(Locked([&] {
        CRemoteVstHost& host = m_effect->Host();
        if (host.IsLoaded())
            return host.Path() == path ? S_OK : E_UNEXPECTED;
        return host.Load(path);
    }));
}

STDMETHODIMP CVstTransform::LoadPlugIn(BSTR path)
{
    std::string file;
    if (!PathFromBstr(path, file) || file.size() >= kPathField)
        return E_INVALIDARG;
    return LoadLibraryAt(file);
}

STDMETHODIMP CVstTransform::SaveState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    std::vector<std::uint8_t> bytes(kPathField, 0);
    const HRESULT result = Locked([&] {
        CRemoteVstHost& host = m_effect->Host();
        if (!host.IsLoaded())
            return E_UNEXPECTED;
        std::memcpy(bytes.data(), host.Path().data(), std::min(host.Path().size(), kPathField - 1));
        std::vector<std::uint8_t> bank;
        const HRESULT saved = host.SaveBank(bank);
        bytes.insert(bytes.end(), bank.begin(), bank.end());
        return saved;
    });
    if (FAILED(result))
        return Report(result);
    ULONG written = 0;
    const HRESULT wrote = stream->Write(bytes.data(), ULONG(bytes.size()), &written);
    if (FAILED(wrote))
        return wrote;
    return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

STDMETHODIMP CVstTransform::LoadState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    char field[kPathField];
    HRESULT result = ReadBytes(stream, field, kPathField);
    if (FAILED(result))
        return result;
    const size_t length = strnlen(field, kPathField);
    if (length == 0 || length == kPathField)
        return E_INVALIDARG;
    // The bank that follows, as far as its header says; a state may also
    // end right after the path.
    std::vector<std::uint8_t> bank(8);
    ULONG read = 0;
    if (FAILED(result = stream->Read(bank.data(), 8, &read)))
        return result;
    if (read != 0) {
        if (read != 8 || std::memcmp(bank.data(), "CcnK", 4) != 0)
            return E_INVALIDARG;
        const ULONG size = ULONG(bank[4]) << 24 | ULONG(bank[5]) << 16 | ULONG(bank[6]) << 8 | bank[7];
        if (size > kMaxStateBank)
            return E_INVALIDARG;
        try {
            bank.resize(8 + size_t(size));
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        if (FAILED(result = ReadBytes(stream, bank.data() + 8, size)))
            return result;
    }
    if (FAILED(result = LoadLibraryAt(std::string(field, length))))
        return result;
    if (read == 0)
        return S_OK;
    return Report(Locked([&] { return m_effect->Host().LoadBank(bank); }));
}

STDMETHODIMP CVstTransform::GetProgramCount(int* count)
{
    if (!count)
        return E_POINTER;
    return Locked([&] {
        *count = m_effect->Host().ProgramCount();
        return S_OK;
    });
}

STDMETHODIMP CVstTransform::GetProgramName(int index, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    std::string text;
    const HRESULT result = Locked([&] {
        if (index < 0 || index >= m_effect->Host().ProgramCount())
            return E_INVALIDARG;
        text = m_effect->Host().ProgramName(index);
        return S_OK;
    });
    if (FAILED(result))
        return Report(result);
    try {
        *name = SysAllocString(AnsiToWide(text).c_str());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CVstTransform::SetProgramName(BSTR name)
{
    std::string text;
    try {
        text = WideToAnsi(name ? std::wstring_view(name, SysStringLen(name)) : std::wstring_view());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return Report(Locked([&] { return m_effect->Host().SetProgramName(text); }));
}

template <class Call>
HRESULT CVstTransform::WithFile(BSTR path, Call&& call)
{
    std::string file;
    if (!PathFromBstr(path, file))
        return E_INVALIDARG;
    return Report(Locked([&] { return call(m_effect->Host(), file); }));
}

STDMETHODIMP CVstTransform::SaveProgram(BSTR path)
{
    return WithFile(path, [](CRemoteVstHost& host, const std::string& file) { return host.SaveProgramFile(file); });
}

STDMETHODIMP CVstTransform::LoadProgram(BSTR path)
{
    return WithFile(path, [](CRemoteVstHost& host, const std::string& file) { return host.LoadProgramFile(file); });
}

STDMETHODIMP CVstTransform::SaveBank(BSTR path)
{
    return WithFile(path, [](CRemoteVstHost& host, const std::string& file) { return host.SaveBankFile(file); });
}

STDMETHODIMP CVstTransform::LoadBank(BSTR path)
{
    return WithFile(path, [](CRemoteVstHost& host, const std::string& file) { return host.LoadBankFile(file); });
}

STDMETHODIMP CVstTransform::SetProgram(int index)
{
    return Report(Locked([&] { return m_effect->Host().SetProgram(index); }));
}

// The editor is called beside processing, without the processing lock; the
// host process takes one call at a time.
STDMETHODIMP CVstTransform::GetEditorSize(SIZE* size)
{
    return Guarded([&] { return m_effect->Host().EditorSize(size); });
}

STDMETHODIMP CVstTransform::OpenEditor(HWND parent)
{
    return Report(Guarded([&] { return m_effect->Host().OpenEditor(parent); }));
}

STDMETHODIMP CVstTransform::IdleEditor()
{
    return Guarded([&] {
        m_effect->Host().IdleEditor();
        return S_OK;
    });
}

STDMETHODIMP CVstTransform::CloseEditor()
{
    return Guarded([&] {
        m_effect->Host().CloseEditor();
        return S_OK;
    });
}
