#include "effects/TimeStretch.h"

#include "effects/EffectMath.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace audiocore {

TimeStretch::TimeStretch() : m_touch(std::make_unique<soundtouch::SoundTouch>()) {}
TimeStretch::~TimeStretch() = default;

void TimeStretch::SetSettings(const Settings& s)
{
    m_settings.factor = ClampSetting(s.factor, 0.25, 4.0, 1.0);
    if (m_channels > 0)
        Reset();
}

bool TimeStretch::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Reset();
    return true;
}

void TimeStretch::Reset()
{
    m_touch->clear();
    m_touch->setSampleRate(unsigned(m_rate));
    m_touch->setChannels(unsigned(m_channels));
    m_touch->setTempo(1.0 / m_settings.factor);
    m_framesIn = m_framesOut = 0;
}

void TimeStretch::Receive(std::vector<float>& out)
{
    const std::size_t channels = std::size_t(m_channels);
    m_receive.resize(8192 * channels);
    while (unsigned got = m_touch->receiveSamples(m_receive.data(), 8192)) {
        out.insert(out.end(), m_receive.begin(), m_receive.begin() + std::ptrdiff_t(got * channels));
        m_framesOut += got;
    }
}

void TimeStretch::Process(const float* samples, std::size_t frames, std::vector<float>& out)
{
    m_touch->putSamples(samples, unsigned(frames));
    m_framesIn += std::int64_t(frames);
    Receive(out);
}

void TimeStretch::Flush(std::vector<float>& out)
{
    const std::size_t start = out.size();
    const std::int64_t before = m_framesOut;
    m_touch->flush();
    Receive(out);
    // SoundTouch pads its last piece with silence; the run's length is the
    // input's times the factor, no more and no less.
    const std::int64_t total = std::llround(double(m_framesIn) * m_settings.factor);
    const std::int64_t rest = std::max<std::int64_t>(0, total - before);
    out.resize(start + std::size_t(rest) * std::size_t(m_channels), 0.0f);
    Reset();
}

} // namespace audiocore
