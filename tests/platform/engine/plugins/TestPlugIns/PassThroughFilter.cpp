#include "PassThroughFilter.h"

CPassThroughFilter::CPassThroughFilter(const CLSID& clsid) : CBaseFilter(clsid), m_input(this), m_output(this)
{
    AddPin(&m_input);
    AddPin(&m_output);
}

HRESULT CPassThroughFilter::InputPin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate;
    int channels;
    return ReadFloatAudio(type, &rate, &channels) ? S_OK : S_FALSE;
}

HRESULT CPassThroughFilter::InputPin::OnReceive(IMediaSample* sample)
{
    const HRESULT result = m_owner->Process(sample);
    return FAILED(result) ? result : m_owner->m_output.DeliverSample(sample);
}

// The output keeps the input's format: it is offered only that, and accepts
// nothing else.
HRESULT CPassThroughFilter::OutputPin::CheckMediaType(const AM_MEDIA_TYPE& type)
{
    long rate;
    int channels;
    const CBasePin& input = m_owner->m_input;
    return input.IsConnected() && ReadFloatAudio(type, &rate, &channels) && rate == input.Rate() &&
                   channels == input.Channels()
               ? S_OK
               : S_FALSE;
}

bool CPassThroughFilter::OutputPin::GetMediaType(int index, CMediaType& type)
{
    const CBasePin& input = m_owner->m_input;
    return index == 0 && input.IsConnected() && type.CopyFrom(input.ConnectionType().Get());
}
