#include "effects/Chorus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Voices", 1.0f, 4.0f, 2.0f, "", 1.0f},
    {"Delay", 5.0f, 50.0f, 20.0f, "ms", 0.5f},
    {"Depth", 0.0f, 20.0f, 4.0f, "ms", 0.1f},
    {"Rate", 0.01f, 10.0f, 0.8f, "Hz", 0.01f},
    {"Mix", 0.0f, 1.0f, 0.5f, "%", 0.01f},
};

const FactoryPreset kPresets[] = {
    {"Warm", {2.0f, 20.0f, 4.0f, 0.8f, 0.5f}},
    {"Ensemble", {4.0f, 25.0f, 6.0f, 0.5f, 0.6f}},
    {"Shimmer", {3.0f, 12.0f, 2.0f, 3.0f, 0.4f}},
    {"Doubler", {1.0f, 30.0f, 1.5f, 0.3f, 0.5f}},
};

constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace

Chorus::Chorus() : Effect(kParameters, kPresets) {}

std::span<const ParameterInfo> Chorus::ParameterTable()
{
    return kParameters;
}

bool Chorus::Configure(int rate, int channels)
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

void Chorus::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_lfo.Reset();
}

std::size_t Chorus::TailFrames() const
{
    return std::size_t(double(Parameter(Delay) + Parameter(Depth)) * m_rate / 1000.0) + 2;
}

void Chorus::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const int voices = int(std::lround(Parameter(Voices)));
    const double base = Parameter(Delay) * m_rate / 1000.0;
    const double depth = Parameter(Depth) * m_rate / 1000.0;
    m_lfo.SetRate(Parameter(Rate), m_rate);
    const double spacing = kTwoPi / voices;
    const float wet = Parameter(Mix) / float(voices), dry = 1.0f - Parameter(Mix);
    // Each voice's sweep is the common sweep shifted by a fixed angle (odd
    // channels half a spacing further): sin(p + a) from sin p and cos p.
    double shiftSin[2][kMaxVoices], shiftCos[2][kMaxVoices];
    for (int odd = 0; odd < 2; ++odd)
        for (int v = 0; v < voices; ++v) {
            const double angle = v * spacing + (odd ? spacing / 2.0 : 0.0);
            shiftSin[odd][v] = std::sin(angle);
            shiftCos[odd][v] = std::cos(angle);
        }
    for (std::size_t i = 0; i < frames; ++i) {
        const double s = m_lfo.Sin(), c = m_lfo.Cos();
        for (std::size_t ch = 0; ch < channels; ++ch) {
            float& x = samples[i * channels + ch];
            DelayLine& line = m_lines[ch];
            line.Push(x);
            const int odd = int(ch % 2);
            float sum = 0.0f;
            for (int v = 0; v < voices; ++v) {
                const double sweep = s * shiftCos[odd][v] + c * shiftSin[odd][v];
                sum += line.Fractional(base + depth * (0.5 + 0.5 * sweep));
            }
            x = dry * x + wet * sum;
        }
        m_lfo.Advance();
    }
}

} // namespace audiocore
