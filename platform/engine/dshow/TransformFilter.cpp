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
    m_positioned = false;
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
    // The transform keeps its output in step with its input, so the output's
    // positions count on from the first frame of the run, across any loop.
    LONGLONG mediaStart = 0, mediaEnd = 0;
    if (!m_positioned && sample->GetMediaTime(&mediaStart, &mediaEnd) == S_OK)
        m_outputPosition = mediaStart;
    m_positioned = true;

    CComSafeArray block;
    if (FAILED(CreateFloatArray(LONG64(frames) * channels, block)))
        return E_OUTOFMEMORY;
    {
        SafeArrayData<float> in;
        if (FAILED(result = in.Open(block.Get(), VT_R4)))
            return result;
        std::memcpy(in.Data(), buffer, frames * channels * sizeof(float));
    }
    CComSafeArray replaced;
    result = m_transform->Process(block.GetAddress(), replaced.GetAddress());
    if (FAILED(result))
        return result;
    return DeliverResult(replaced.Get() ? replaced.Get() : block.Get());
}

HRESULT CTransformFilter::DeliverResult(SAFEARRAY* result)
{
    HRESULT delivered = S_OK;
    // Only a one-dimensional block carries audio on.
    if (SafeArrayGetDim(result) == 1) {
        SafeArrayData<float> samples;
        if (SUCCEEDED(samples.Open(result, VT_R4))) {
            const size_t frames = samples.Size() / size_t(m_input.Channels());
            if (frames > 0)
                delivered = m_output.Deliver(samples.Data(), frames, m_outputPosition);
            m_outputPosition += LONGLONG(frames);
        }
    }
    return delivered;
}

HRESULT CTransformFilter::EndStream()
{
    {
        std::lock_guard guard(m_streamLock);
        CComSafeArray tail;
        if (SUCCEEDED(m_transform->Flush(tail.GetAddress())) && tail.Get())
            DeliverResult(tail.Get());
    }
    return m_output.DeliverEndOfStream();
}
