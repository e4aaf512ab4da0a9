#include "effects/TimeStretch.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

// The new length as a share of the old one.
const ParameterInfo kTimeStretchParameters[] = {
    {"Length", 0.25f, 4.0f, 1.0f, "%", 0.01f},
};

const FactoryPreset kTimeStretchPresets[] = {
    {"Twice as long", {2.0f}},
    {"Half as long", {0.5f}},
    {"Ten percent longer", {1.1f}},
    {"Ten percent shorter", {0.9f}},
};

} // namespace

TimeStretch::TimeStretch() : Effect(kTimeStretchParameters, kTimeStretchPresets), m_touch(std::make_unique<soundtouch::SoundTouch>()) {}
TimeStretch::~TimeStretch() = default;

std::span<const ParameterInfo> TimeStretch::ParameterTable()
{
    return kTimeStretchParameters;
}

// A new length counts from the next run.
void TimeStretch::ParametersChanged()
{
    if (m_channels > 0 && m_framesIn == 0)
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
    m_factor = Parameter(Factor);
    m_touch->setTempo(1.0 / m_factor);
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

void TimeStretch::ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out)
{
    m_touch->putSamples(samples, unsigned(frames));
    m_framesIn += std::int64_t(frames);
    Receive(out);
}

void TimeStretch::FlushResized(std::vector<float>& out)
{
    const std::size_t start = out.size();
    const std::int64_t before = m_framesOut;
    m_touch->flush();
    Receive(out);
    // SoundTouch pads its last piece with silence; the run's length is the
    // input's times the factor, no more and no less.
    const std::int64_t total = std::llround(double(m_framesIn) * m_factor);
    const std::int64_t rest = std::max<std::int64_t>(0, total - before);
    out.resize(start + std::size_t(rest) * std::size_t(m_channels), 0.0f);
    Reset();
}

} // namespace audiocore
