#include "effects/ModulatedDelay.h"

#include "effects/DenormalGuard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

ModulatedDelay::ModulatedDelay(std::span<const ParameterInfo> parameters, std::span<const FactoryPreset> presets,
                               double longestMs)
    : Effect(parameters, presets), m_longestMs(longestMs)
{
}

bool ModulatedDelay::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_lines.assign(std::size_t(channels), {});
    for (DelayLine& line : m_lines)
        line.Allocate(std::size_t(m_longestMs * rate / 1000.0) + 2 + kBlock);
    m_sin.assign(kBlock, 0.0);
    m_cos.assign(kBlock, 0.0);
    m_whole.assign(kMaxVoices * kBlock, 1);
    m_fraction.assign(kMaxVoices * kBlock, 0.0f);
    m_sum.assign(kBlock, 0.0f);
    Reset();
    return true;
}

void ModulatedDelay::Reset()
{
    for (DelayLine& line : m_lines)
        line.Clear();
    m_fedBack.assign(std::size_t(m_channels), 0.0f);
    m_lfo.Reset();
}

std::size_t ModulatedDelay::TailFrames() const
{
    const Sweep sweep = CurrentSweep();
    const double longest = (sweep.delayMs + sweep.depthMs) * m_rate / 1000.0 + 2.0;
    const double feedback = std::abs(double(sweep.feedback));
    // Fed back, each pass is feedback times quieter: until -80 dB.
    const double passes = feedback > 0.0 ? 1.0 + std::ceil(std::log(1e-4) / std::log(feedback)) : 1.0;
    return std::size_t(longest * passes);
}

// Without feedback no frame waits for the one before: the block goes into
// the line at once and each voice is read for all its frames in one pass,
// frame i then lying n - 1 - i pushes further back.
void ModulatedDelay::MixUnfed(DelayLine& line, float* x, std::size_t n, std::size_t voices, float dry, float wet)
{
    const std::size_t stride = std::size_t(m_channels);
    for (std::size_t i = 0; i < n; ++i)
        line.Push(x[i * stride]);
    std::fill_n(m_sum.begin(), n, 0.0f);
    for (std::size_t v = 0; v < voices; ++v) {
        const int* whole = &m_whole[v * kBlock];
        const float* fraction = &m_fraction[v * kBlock];
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            std::size_t back[4];
            for (std::size_t j = 0; j < 4; ++j)
                back[j] = std::size_t(whole[i + j]) + (n - 1 - i - j);
            Store4(&m_sum[i], Load4(&m_sum[i]) + line.Between4(back, Load4(fraction + i)));
        }
        for (; i < n; ++i)
            m_sum[i] += line.Between(std::size_t(whole[i]) + (n - 1 - i), fraction[i]);
    }
    for (std::size_t i = 0; i < n; ++i)
        x[i * stride] = dry * x[i * stride] + wet * m_sum[i];
}

void ModulatedDelay::Process(float* samples, std::size_t frames)
{
    const DenormalGuard flushSubnormals;
    const Sweep sweep = CurrentSweep();
    const std::size_t channels = std::size_t(m_channels), voices = std::size_t(sweep.voices);
    const double base = std::max(sweep.delayMs * m_rate / 1000.0, 1.0);
    const double depth = sweep.depthMs * m_rate / 1000.0;
    const double spacing = 2.0 * std::numbers::pi / double(voices);
    const float wet = sweep.mix / float(voices), dry = 1.0f - sweep.mix;
    const float feedback = sweep.feedback, perVoice = 1.0f / float(voices);
    m_lfo.SetRate(sweep.rateHz, m_rate);
    for (std::size_t done = 0; done < frames; done += kBlock) {
        const std::size_t n = std::min(kBlock, frames - done);
        float* block = samples + done * channels;
        for (std::size_t i = 0; i < n; ++i) {
            m_sin[i] = m_lfo.Sin();
            m_cos[i] = m_lfo.Cos();
            m_lfo.Advance();
        }
        for (std::size_t c = 0; c < channels; ++c) {
            // Each voice's sweep is the common sweep shifted by a fixed
            // angle: sin(p + a) from sin p and cos p.
            for (std::size_t v = 0; v < voices; ++v) {
                const double angle = double(v) * spacing + (c % 2 == 1 ? sweep.oddChannelShift : 0.0);
                const double shiftSin = std::sin(angle), shiftCos = std::cos(angle);
                int* whole = &m_whole[v * kBlock];
                float* fraction = &m_fraction[v * kBlock];
                for (std::size_t i = 0; i < n; ++i) {
                    const double delay = base + depth * (0.5 + 0.5 * (m_sin[i] * shiftCos + m_cos[i] * shiftSin));
                    whole[i] = int(delay);
                    fraction[i] = float(delay - double(whole[i]));
                }
            }
            DelayLine& line = m_lines[c];
            if (feedback == 0.0f) {
                MixUnfed(line, block + c, n, voices, dry, wet);
                m_fedBack[c] = m_sum[n - 1] * perVoice;
                continue;
            }
            float fedBack = m_fedBack[c];
            for (std::size_t i = 0; i < n; ++i) {
                float& x = block[i * channels + c];
                line.Push(x + feedback * fedBack);
                float sum = 0.0f;
                for (std::size_t v = 0; v < voices; ++v)
                    sum += line.Between(std::size_t(m_whole[v * kBlock + i]), m_fraction[v * kBlock + i]);
                fedBack = sum * perVoice;
                x = dry * x + wet * sum;
            }
            m_fedBack[c] = fedBack;
        }
    }
}

} // namespace audiocore
