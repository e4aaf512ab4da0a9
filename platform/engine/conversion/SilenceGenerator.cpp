#include "conversion/SilenceGenerator.h"

#include "EngineSupport.h"

#include <algorithm>

HRESULT CSilenceGenerator::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CSilenceGenerator::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ISilenceGenerator || iid == IID_IDispatch)
        return Answer(static_cast<ISilenceGenerator*>(this), object);
    if (iid == IID_IAudioReader)
        return Answer(static_cast<IAudioReader*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CSilenceGenerator::Prepare(LONGLONG length, LONG rate, SHORT channels)
{
    if (length < 0 || rate < 1 || channels < 1 || channels > 8)
        return E_INVALIDARG;
    m_length = length;
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

STDMETHODIMP CSilenceGenerator::ReadBlock(LONGLONG pos, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    if (pos < 0)
        return E_INVALIDARG;
    SafeArrayData<float> samples;
    const HRESULT result = samples.Open(*block, VT_R4);
    if (SUCCEEDED(result))
        std::fill(samples.Data(), samples.Data() + samples.Size(), 0.0f);
    return result;
}

STDMETHODIMP CSilenceGenerator::GetFormat(LONG* rate, SHORT* channels)
{
    if (!rate || !channels)
        return E_POINTER;
    *rate = m_rate;
    *channels = m_channels;
    return S_OK;
}

STDMETHODIMP CSilenceGenerator::GetLength(LONGLONG* frames)
{
    if (!frames)
        return E_POINTER;
    *frames = m_length;
    return S_OK;
}
