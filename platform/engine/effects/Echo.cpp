#include "effects/Echo.h"

#include "effects/DenormalGuard.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kEchoParameters[] = {
    {"Delay", 1.0f, 5000.0f, 300.0f, "ms", 1.0f},
    {"Feedback", 0.0f, 0.95f, 0.4f, "%", 0.01f},
    {"Mix", 0.0f, 1.0f, 0.35f, "%", 0.01f},
    {"High-cut", 500.0f, 20000.0f, 20000.0f, "Hz", 10.0f},
};

const FactoryPreset kEchoPresets[] = {
    {"Slapback", {90.0f, 0.1f, 0.35f, 20000.0f}},
    {"Canyon", {650.0f, 0.5f, 0.4f, 20000.0f}},
    {"Tape echo", {350.0f, 0.55f, 0.35f, 3000.0f}},
    {"Doubling", {30.0f, 0.0f, 0.4f, 20000.0f}},
};

} // namespace

Echo::Echo() : Effect(kEchoParameters, kEchoPresets) {}

std::span<const ParameterInfo> Echo::ParameterTable()
{
    return kEchoParameters;
}

bool Echo::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    // Room for the longest delay, so that the delay changes while a preview runs.
    m_lines.assign(std::size_t(channels), {});
    for (DelayLine& line : m_lines)
        line.Allocate(std::size_t(kEchoParameters[Delay].maximum * rate / 1000.0f) + 1);
    m_highCut.SetChannels(channels);
    ParametersChanged();
    Reset();
    return true;
}

void Echo::ParametersChanged()
{
    m_delay = std::max<std::size_t>(1, std::size_t(std::lround(Parameter(Delay) * m_rate / 1000.0)));
    const double highCut = Parameter(HighCut);
    m_filtered = highCut < kEchoParameters[HighCut].maximum && highCut < 0.45 * m_rate;
    m_highCut.SetCoefficients(BiquadCoefficients::LowPass(highCut, 0.70710678, m_rate));
}

void Echo::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_highCut.Reset();
}

std::size_t Echo::TailFrames() const
{
    std::size_t repeats = 1;
    const double feedback = Parameter(Feedback);
    if (feedback > 0.0)
        repeats += std::size_t(std::ceil(std::log(1e-4) / std::log(feedback)));
    return std::min(m_delay * repeats, std::size_t(m_rate) * 60);
}

void Echo::Process(float* samples, std::size_t frames)
{
    const DenormalGuard flushSubnormals;
    const std::size_t channels = std::size_t(m_channels);
    const float feedback = Parameter(Feedback);
    const float wet = Parameter(Mix), dry = 1.0f - wet;
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c) {
            float& x = samples[i * channels + c];
            DelayLine& line = m_lines[c];
            // The sample pushed m_delay frames ago comes back now.
            float echo = line.At(m_delay - 1);
            if (m_filtered)
                echo = float(m_highCut.Run(echo, int(c)));
            line.Push(x + feedback * echo);
            x = dry * x + wet * echo;
        }
}

} // namespace audiocore
