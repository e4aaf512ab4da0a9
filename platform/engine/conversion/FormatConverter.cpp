#include "conversion/FormatConverter.h"

#include "EngineSupport.h"

#include <cstring>

using namespace audiocore;

HRESULT CFormatConverter::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CFormatConverter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IFormatConverter)
        return Answer(static_cast<IFormatConverter*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CFormatConverter::Init(LONG inRate, LONG outRate, SHORT inChannels, SHORT outChannels, LONG)
{
    if (inRate < 1 || outRate < 1 || inChannels < 1 || inChannels > 8 || outChannels < 1 || outChannels > 8)
        return E_INVALIDARG;
    return Guarded([&] {
        auto conversion = std::make_unique<FormatConversion>(inRate, outRate, inChannels, outChannels);
        std::lock_guard guard(m_lock);
        m_conversion = std::move(conversion);
        m_output.clear();
        return S_OK;
    });
}

STDMETHODIMP CFormatConverter::Push(SAFEARRAY* block)
{
    return Guarded([&] {
        SafeArrayData<float> in;
        const HRESULT result = in.Open(block, VT_R4);
        if (FAILED(result))
            return result;
        std::lock_guard guard(m_lock);
        if (!m_conversion)
            return E_UNEXPECTED;
        m_conversion->process(in.Data(), in.Size() / size_t(m_conversion->inChannels()), m_output);
        return S_OK;
    });
}

STDMETHODIMP CFormatConverter::Pull(SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    *block = nullptr;
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (!m_conversion)
            return E_UNEXPECTED;
        CComSafeArray out;
        HRESULT result = CreateFloatArray(LONG64(m_output.size()), out);
        if (FAILED(result))
            return result;
        if (!m_output.empty()) {
            SafeArrayData<float> data;
            result = data.Open(out.Get(), VT_R4);
            if (FAILED(result))
                return result;
            std::memcpy(data.Data(), m_output.data(), m_output.size() * sizeof(float));
        }
        m_output.clear();
        *block = out.Detach();
        return S_OK;
    });
}
