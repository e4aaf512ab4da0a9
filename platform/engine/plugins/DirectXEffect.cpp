#include "plugins/DirectXEffect.h"

#include <stdexcept>

namespace {

void Check(HRESULT result, const CRemoteFilterHost& host)
{
    if (FAILED(result))
        throw std::runtime_error(host.Error().empty() ? "The DirectX plug-in failed." : host.Error());
}

} // namespace

bool CDirectXEffect::Configure(int rate, int channels)
{
    if (!m_host.HasFilter())
        return false;
    Check(m_host.Start(rate, channels), m_host);
    m_rate = rate;
    m_channels = channels;
    return true;
}

void CDirectXEffect::Reset()
{
    if (m_rate > 0)
        Check(m_host.Start(m_rate, m_channels), m_host);
}

void CDirectXEffect::Process(float*, std::size_t)
{
    // The runner hands this effect its blocks through ProcessResized.
    throw std::logic_error("DirectX effects change the block length");
}

void CDirectXEffect::ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out)
{
    Check(m_host.Process(samples, frames, out), m_host);
}

void CDirectXEffect::FlushResized(std::vector<float>& out)
{
    Check(m_host.Finish(out), m_host);
    Reset();
}
