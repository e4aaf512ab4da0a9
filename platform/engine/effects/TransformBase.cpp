#include "effects/TransformBase.h"
#include "effects/EffectState.h"

#include "EngineSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using audiocore::EffectStateCodec;
using audiocore::RunStatus;

namespace {

HRESULT ResultOf(RunStatus status)
{
    switch (status) {
    case RunStatus::Ok:
        return S_OK;
    case RunStatus::NotInitialised:
        return E_UNEXPECTED;
    case RunStatus::BadFormat:
    case RunStatus::BadBlock:
    case RunStatus::BadSamples:
        break;
    }
    return E_INVALIDARG;
}

// A new one-dimensional float array holding the samples.
HRESULT ArrayOf(const std::vector<float>& samples, SAFEARRAY** result)
{
    CComSafeArray array;
    const HRESULT status = array.AssignFloats(samples.data(), samples.size());
    if (SUCCEEDED(status))
        *result = array.Detach();
    return status;
}

HRESULT ReadExactly(IStream* stream, std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ULONG chunk = ULONG(std::min<std::size_t>(count, 1 << 20));
        ULONG read = 0;
        const HRESULT result = stream->Read(bytes, chunk, &read);
        if (FAILED(result))
            return result;
        if (read == 0)
            return E_INVALIDARG;   // the state ends early: damaged
        bytes += read;
        count -= read;
    }
    return S_OK;
}

} // namespace

CTransformBase::CTransformBase(std::unique_ptr<audiocore::Effect> effect, const TransformDescription& description)
    : m_description(description), m_runner(std::move(effect))
{
}

HRESULT CTransformBase::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CTransformBase::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioTransform)
        return Answer(static_cast<IAudioTransform*>(this), object);
    if (iid == IID_IEffectBypass)
        return Answer(static_cast<IEffectBypass*>(this), object);
    if (iid == IID_IEffectParameters)
        return Answer(static_cast<IEffectParameters*>(this), object);
    if (iid == IID_ISpecifyPropertyPages)
        return Answer(static_cast<ISpecifyPropertyPages*>(this), object);
    if (iid == IID_IFactoryPresets)
        return Answer(static_cast<IFactoryPresets*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CTransformBase::Process(SAFEARRAY** block, SAFEARRAY** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!block || !*block)
        return E_POINTER;
    return Locked([&] {
        SafeArrayData<float> samples;
        HRESULT status = samples.Open(*block, VT_R4);
        if (FAILED(status))
            return status;
        bool replaced = false;
        status = ResultOf(m_runner.Process({samples.Data(), samples.Size()}, m_output, replaced));
        if (FAILED(status) || !replaced)
            return status;
        return ArrayOf(m_output, result);
    });
}

STDMETHODIMP CTransformBase::Flush(SAFEARRAY** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Locked([&] {
        const HRESULT status = ResultOf(m_runner.Flush(m_output));
        if (FAILED(status) || m_output.empty())
            return status;
        return ArrayOf(m_output, result);
    });
}

STDMETHODIMP CTransformBase::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    pages->cElems = 0;
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
    if (!pages->pElems)
        return E_OUTOFMEMORY;
    pages->pElems[0] = m_description.pageClsid;
    pages->cElems = 1;
    return S_OK;
}

STDMETHODIMP CTransformBase::Reset()
{
    return Locked([&] {
        m_runner.Reset();
        return S_OK;
    });
}

STDMETHODIMP CTransformBase::Init(LONG rate, SHORT channels)
{
    return Locked([&] { return ResultOf(m_runner.Init(int(rate), int(channels))); });
}

STDMETHODIMP CTransformBase::SaveState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    std::vector<std::uint8_t> bytes;
    const HRESULT status = Locked([&] {
        bytes = m_runner.SaveState();
        return S_OK;
    });
    if (FAILED(status))
        return status;
    ULONG written = 0;
    const HRESULT result = stream->Write(bytes.data(), ULONG(bytes.size()), &written);
    if (FAILED(result))
        return result;
    return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

STDMETHODIMP CTransformBase::LoadState(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    try {
        std::vector<std::uint8_t> bytes(EffectStateCodec::kHeaderSize);
        HRESULT result = ReadExactly(stream, bytes.data(), bytes.size());
        if (FAILED(result))
            return result;
        const auto remaining = EffectStateCodec::RemainingAfterHeader(bytes);
        if (!remaining)
            return E_INVALIDARG;
        bytes.resize(bytes.size() + *remaining);
        result = ReadExactly(stream, bytes.data() + EffectStateCodec::kHeaderSize, *remaining);
        if (FAILED(result))
            return result;
        return Locked([&] { return m_runner.LoadState(bytes) ? S_OK : E_INVALIDARG; });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP CTransformBase::GetName(BSTR* name)
{
    return NameToBstr(m_description.name, name);
}

STDMETHODIMP CTransformBase::SetRange(LONGLONG start, LONGLONG end)
{
    if (end < start)
        return E_INVALIDARG;
    return Locked([&] {
        m_runner.GetEffect().SetRange(start, end);
        return S_OK;
    });
}

STDMETHODIMP CTransformBase::SetBypass(LONG bypass)
{
    return Locked([&] {
        m_runner.SetBypass(bypass != 0);
        return S_OK;
    });
}

STDMETHODIMP CTransformBase::GetParameter(LONG index, FLOAT* value)
{
    if (!value)
        return E_POINTER;
    return Locked([&] {
        const auto& effect = m_runner.GetEffect();
        if (index < 0 || std::size_t(index) >= effect.Parameters().size())
            return E_INVALIDARG;
        *value = effect.Parameter(std::size_t(index));
        return S_OK;
    });
}

// A number outside the parameter's range is brought to its nearest end (a
// page or a caller then reads back the value in force); no number at all,
// or no such parameter, is refused.
STDMETHODIMP CTransformBase::SetParameter(LONG index, FLOAT value)
{
    return Locked([&] {
        audiocore::Effect& effect = m_runner.GetEffect();
        if (index < 0 || std::size_t(index) >= effect.Parameters().size() || !std::isfinite(value))
            return E_INVALIDARG;
        const audiocore::ParameterInfo& info = effect.Parameters()[std::size_t(index)];
        return effect.SetParameter(std::size_t(index), std::clamp(value, info.minimum, info.maximum)) ? S_OK
                                                                                                       : E_INVALIDARG;
    });
}

STDMETHODIMP CTransformBase::GetCount(int* count)
{
    if (!count)
        return E_POINTER;
    return Locked([&] {
        *count = int(m_runner.GetEffect().Presets().size());
        return S_OK;
    });
}

STDMETHODIMP CTransformBase::GetName(int index, char* buffer, int size)
{
    if (!buffer)
        return E_POINTER;
    if (size <= 0)
        return E_INVALIDARG;
    return Locked([&] {
        const auto presets = m_runner.GetEffect().Presets();
        if (index < 0 || std::size_t(index) >= presets.size())
            return E_INVALIDARG;
        const char* name = presets[std::size_t(index)].name;
        const std::size_t length = std::min(std::strlen(name), std::size_t(size - 1));
        std::memcpy(buffer, name, length);
        buffer[length] = '\0';
        return S_OK;
    });
}

STDMETHODIMP CTransformBase::Select(int index)
{
    return Locked([&] {
        return index >= 0 && m_runner.GetEffect().SelectPreset(std::size_t(index)) ? S_OK : E_INVALIDARG;
    });
}
