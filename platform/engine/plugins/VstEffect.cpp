#include "plugins/VstEffect.h"

#include <stdexcept>

namespace {

void CheckPlugIn(HRESULT result, const CRemoteVstHost& host)
{
    if (FAILED(result)) {
        const std::string error = host.Error();
        throw std::runtime_error(error.empty() ? "The VST plug-in failed." : error);
    }
}

} // namespace

bool CVstEffect::Configure(int rate, int channels)
{
    if (!m_host.IsLoaded())
        return false;
    CheckPlugIn(m_host.Prepare(rate, channels, kMaxBlock), m_host);
    m_rate = rate;
    m_channels = channels;
    m_processed = 0;
    return true;
}

void CVstEffect::Reset()
{
    // Suspending and resuming the plug-in makes it forget its history.
    if (m_rate > 0)
        CheckPlugIn(m_host.Prepare(m_rate, m_channels, kMaxBlock), m_host);
    m_processed = 0;
}

void CVstEffect::SetRange(std::int64_t start, std::int64_t)
{
    m_rangeStart = start;
}

void CVstEffect::Process(float* samples, std::size_t frames)
{
    CheckPlugIn(m_host.Process(samples, frames, m_rangeStart + m_processed), m_host);
    m_processed += std::int64_t(frames);
}
