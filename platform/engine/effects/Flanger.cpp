#include "effects/Flanger.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Delay", 0.1f, 10.0f, 1.0f, "ms", 0.1f},
    {"Depth", 0.0f, 10.0f, 2.0f, "ms", 0.1f},
    {"Rate", 0.01f, 10.0f, 0.25f, "Hz", 0.01f},
    {"Feedback", -0.95f, 0.95f, 0.5f, "%", 0.01f},
    {"Mix", 0.0f, 1.0f, 0.5f, "%", 0.01f},
};

const FactoryPreset kPresets[] = {
    {"Classic", {1.0f, 2.0f, 0.25f, 0.5f, 0.5f}},
    {"Jet plane", {0.5f, 4.0f, 0.1f, 0.85f, 0.5f}},
    {"Subtle", {2.0f, 1.0f, 0.5f, 0.2f, 0.35f}},
    {"Metallic", {0.3f, 1.0f, 1.5f, -0.8f, 0.5f}},
};

} // namespace

Flanger::Flanger() : Effect(kParameters, kPresets) {}

std::span<const ParameterInfo> Flanger::ParameterTable()
{
    return kParameters;
}

bool Flanger::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    const double longest = double(kParameters[Delay].maximum + kParameters[Depth].maximum) * rate / 1000.0;
    m_lines.assign(std::size_t(channels), {});
    for (DelayLine& line : m_lines)
        line.Allocate(std::size_t(longest) + 2);
    Reset();
    return true;
}

void Flanger::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_last.assign(std::size_t(m_channels), 0.0f);
    m_lfo.Reset();
}

std::size_t Flanger::TailFrames() const
{
    const double longest = double(Parameter(Delay) + Parameter(Depth)) * m_rate / 1000.0 + 2.0;
    const double feedback = std::abs(Parameter(Feedback));
    const double repeats = feedback > 0.0 ? 1.0 + std::ceil(std::log(1e-4) / std::log(feedback)) : 1.0;
    return std::size_t(longest * repeats);
}

void Flanger::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const double base = std::max(Parameter(Delay) * m_rate / 1000.0, 1.0);
    const double depth = Parameter(Depth) * m_rate / 1000.0;
    m_lfo.SetRate(Parameter(Rate), m_rate);
    const float feedback = Parameter(Feedback);
    const float wet = Parameter(Mix), dry = 1.0f - wet;
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            // The second channel runs a quarter period ahead: its sine is the cosine.
            const double sweep = c % 2 == 1 ? m_lfo.Cos() : m_lfo.Sin();
            const double delay = base + depth * (0.5 + 0.5 * sweep);
            float& x = samples[i * channels + c];
            DelayLine& line = m_lines[c];
            line.Push(x + feedback * m_last[c]);
            const float delayed = line.Fractional(delay);
            m_last[c] = delayed;
            x = dry * x + wet * delayed;
        }
        m_lfo.Advance();
    }
}

} // namespace audiocore
