#include "dshow/TransformFilter.h"

#include "EngineSupport.h"

#include <cstring>

CTransformFilter::CTransformFilter() : CBaseFilter(CLSID_TransformFilter), m_input(this), m_output(this)
{
    AddPin(&m_input);
    AddPin(&m_output);
}

HRESULT CTransformFilter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ITransformFilterConfig)
        return Answer(static_cast<ITransformFilterConfig*>(this), object);
    return FindFilterInterface(iid, object);
}

STDMETHODIMP CTransformFilter::SetTransform(IAudioTransform* transform)
{
    if (!transform)
        return E_POINTER;
    std::lock_guard guard(FilterLock());
    if (State() != State_Stopped)
        return VFW_E_WRONG_STATE;
    m_transform = transform;
    if (m_input.IsConnected())
        return m_transform->Init(m_input.Rate(), SHORT(m_input.Channels()));
    return S_OK;
}

HRESULT CTransformFilter::InputPin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate = 0;
    int channels = 0;
    return ReadFloatAudio(type, &rate, &channels) ? S_OK : S_FALSE;
}

HRESULT CTransformFilter::InputPin::CompleteConnect(IPin*)
{
    if (!m_owner->m_transform)
        return S_OK;
    return m_owner->m_transform->Init(Rate(), SHORT(Channels()));
}

HRESULT CTransformFilter::OutputPin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate = 0;
    int channels = 0;
    const CBasePin& input = m_owner->m_input;
    return input.IsConnected() && ReadFloatAudio(type, &rate, &channels) && rate == input.Rate() &&
                   channels == input.Channels()
               ? S_OK
               : S_FALSE;
}

bool CTransformFilter::OutputPin::GetMediaType(int index, CMediaType& type)
{
    const CBasePin& input = m_owner->m_input;
    return index == 0 && input.IsConnected() && CMediaType::MakeFloatAudio(type, input.Rate(), input.Channels());
}

HRESULT CTransformFilter::OnActivate()
{
    if (!m_transform)
        return E_UNEXPECTED;
    if (!m_output.IsConnected())
        return VFW_E_NOT_CONNECTED;
    m_outputPosition = 0;
    return m_transform->Reset();
}

HRESULT CTransformFilter::Transform(IMediaSample* sample)
{
    std::lock_guard guard(m_streamLock);
    BYTE* buffer = nullptr;
    HRESULT result = sample->GetPointer(&buffer);
    if (FAILED(result))
        return result;
    const int channels = m_input.Channels();
    const size_t frames = size_t(sample->GetActualDataLength()) / (sizeof(float) * size_t(channels));
    if (frames == 0)
        return S_OK;
    LONGLONG mediaStart = 0, mediaEnd = 0;
    if (sample->GetMediaTime(&mediaStart, &mediaEnd) == S_OK)
        m_outputPosition = mediaStart;

    SAFEARRAY* block = CreateFloatArray(LONG64(frames) * channels);
    if (!block)
        return E_OUTOFMEMORY;
    {
        FloatArray in;
        if (FAILED(result = in.Open(block))) {
            SafeArrayDestroy(block);
            return result;
        }
        std::memcpy(in.data(), buffer, frames * channels * sizeof(float));
    }
    SAFEARRAY* replaced = nullptr;
    result = m_transform->Process(&block, &replaced);
    if (FAILED(result)) {
        SafeArrayDestroy(block);
        if (replaced)
            SafeArrayDestroy(replaced);
        return result;
    }
    if (replaced) {
        SafeArrayDestroy(block);
        return DeliverResult(replaced);
    }
    return DeliverResult(block);
}

HRESULT CTransformFilter::DeliverResult(SAFEARRAY* result)
{
    HRESULT delivered = S_OK;
    // Only a one-dimensional block carries audio on.
    if (SafeArrayGetDim(result) == 1) {
        FloatArray samples;
        if (SUCCEEDED(samples.Open(result))) {
            const size_t frames = size_t(samples.size()) / size_t(m_input.Channels());
            if (frames > 0)
                delivered = m_output.Deliver(samples.data(), frames, m_outputPosition);
            m_outputPosition += LONGLONG(frames);
        }
    }
    SafeArrayDestroy(result);
    return delivered;
}

HRESULT CTransformFilter::EndStream()
{
    {
        std::lock_guard guard(m_streamLock);
        SAFEARRAY* tail = nullptr;
        if (SUCCEEDED(m_transform->Flush(&tail)) && tail)
            DeliverResult(tail);
    }
    return m_output.DeliverEndOfStream();
}
