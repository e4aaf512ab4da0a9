#include "plugins/VstEffect.h"

#include <stdexcept>

namespace {

void CheckPlugIn(HRESULT result, const CVstHost& host)
{
    if (FAILED(result))
        throw std::runtime_error(host.Error().empty() ? "The VST plug-in failed." : host.Error());
}

} // namespace

bool CVstEffect::Configure(int rate, int channels)
{
    if (!m_host.IsLoaded())
        return false;
    CheckPlugIn(m_host.Prepare(rate, channels, kMaxBlock), m_host);
    m_rate = rate;
    m_channels = channels;
    return true;
}

void CVstEffect::Reset()
{
    // Suspending and resuming the plug-in makes it forget its history.
    if (m_rate > 0)
        CheckPlugIn(m_host.Prepare(m_rate, m_channels, kMaxBlock), m_host);
}

void CVstEffect::Process(float* samples, std::size_t frames)
{
    CheckPlugIn(m_host.Process(samples, frames), m_host);
}
