#include "effects/Limiter.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kLimiterParameters[] = {
    {"Ceiling", -30.0f, 0.0f, -1.0f, "dB", 0.1f},
    {"Release", 1.0f, 2000.0f, 100.0f, "ms"},
    {"Look-ahead", 0.5f, 20.0f, 5.0f, "ms", 0.1f},
};

const FactoryPreset kLimiterPresets[] = {
    {"Mastering", {-0.3f, 150.0f, 5.0f}},
    {"Broadcast", {-1.0f, 80.0f, 5.0f}},
    {"Transparent", {-1.0f, 500.0f, 10.0f}},
    {"Loud", {-0.1f, 30.0f, 2.0f}},
};

} // namespace

Limiter::Limiter() : Effect(kLimiterParameters, kLimiterPresets) {}

std::span<const ParameterInfo> Limiter::ParameterTable()
{
    return kLimiterParameters;
}

bool Limiter::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_truePeak.SetChannels(channels, kBlock);
    m_channelPeaks.assign(kBlock, 0.0f);
    m_peaks.assign(kBlock, 0.0f);
    m_gains.assign(kBlock * std::size_t(channels), 1.0f);
    m_window = 0; // new delay lines for the new format
    ParametersChanged();
    return true;
}

void Limiter::ParametersChanged()
{
    m_ceiling = float(DbToGain(Parameter(Ceiling)));
    m_release = std::exp(-1000.0 / (Parameter(Release) * m_rate));
    // A new window needs new delay lines; the ceiling and release change
    // while a preview runs without a break in the sound.
    const std::size_t window = std::max<std::size_t>(1, std::size_t(Parameter(LookAhead) * m_rate / 1000.0));
    if (m_channels > 0 && window != m_window) {
        m_window = window;
        Reset();
    }
}

void Limiter::Reset()
{
    m_truePeak.Reset();
    m_delay.assign(Latency() * std::size_t(m_channels), 0.0f);
    m_delayPos = 0;
    std::size_t ring = 2;
    while (ring < m_window + 1)
        ring *= 2;
    m_minimaFrame.assign(ring, 0);
    m_minimaGain.assign(ring, 1.0f);
    m_minimaMask = ring - 1;
    m_minimaHead = m_minimaTail = 0;
    m_recent.assign(m_window, 1.0);
    m_recentPos = 0;
    m_recentSum = double(m_window);
    m_envelope = 1.0;
    m_unity = m_window;
    m_count = 0;
}

// The gain of each frame of a block, expanded to each of its samples. The
// state is kept in locals over the block: every frame depends on the frame
// before, and this loop is what the limiter's speed rests on.
void Limiter::ComputeGains(const float* peaks, std::size_t n, float* gains)
{
    const std::size_t channels = std::size_t(m_channels), mask = m_minimaMask, window = m_window;
    const double release = m_release, perFrame = 1.0 / double(window);
    std::size_t head = m_minimaHead, tail = m_minimaTail, count = m_count, recentPos = m_recentPos, unity = m_unity;
    double envelope = m_envelope, recentSum = m_recentSum;
    for (std::size_t i = 0; i < n; ++i, ++count) {
        // Branch-free, like the envelope below: which way a comparison goes
        // changes from frame to frame and cannot be predicted. A silent frame
        // divides by zero into infinity, which the minimum turns into 1.
        const float needed = std::min(1.0f, m_ceiling / peaks[i]);
        // Gains no smaller than the new one can never be the smallest again.
        while (tail != head && m_minimaGain[(tail - 1) & mask] >= needed)
            --tail;
        m_minimaFrame[tail & mask] = count;
        m_minimaGain[tail & mask] = needed;
        ++tail;
        // One frame leaves the window per step.
        if (m_minimaFrame[head & mask] + window <= count)
            ++head;

        const double held = m_minimaGain[head & mask];
        // Falls at once to a smaller gain, rises by the release towards a larger one.
        envelope = std::min(held, held + release * (envelope - held));
        unity = (unity + 1) * std::size_t(envelope == 1.0);
        recentSum += envelope - m_recent[recentPos];
        m_recent[recentPos] = envelope;
        if (++recentPos == window)
            recentPos = 0;
        std::fill_n(gains + i * channels, channels, float(std::min(1.0, recentSum * perFrame)));
    }
    m_minimaHead = head;
    m_minimaTail = tail;
    m_count = count;
    m_recentPos = recentPos;
    m_envelope = envelope;
    m_recentSum = recentSum;
    m_unity = unity;
}

// What ComputeGains gives for a block whose needed gains are all 1 once the
// whole window's released gains are 1: the queue collapses to the newest
// frame, the sum and the envelope stay as they are.
void Limiter::SkipGains(std::size_t n, float* gains)
{
    m_minimaFrame[m_minimaHead & m_minimaMask] = m_count + n - 1;
    m_minimaGain[m_minimaHead & m_minimaMask] = 1.0f;
    m_minimaTail = m_minimaHead + 1;
    m_count += n;
    m_recentPos = (m_recentPos + n) % m_window;
    m_unity += n;
    std::fill_n(gains, n * std::size_t(m_channels), float(std::min(1.0, m_recentSum * (1.0 / double(m_window)))));
}

bool Limiter::StaysUnder(const float* block, std::size_t n)
{
    const std::size_t channels = std::size_t(m_channels);
    bool under = true;
    for (std::size_t c = 0; c < channels; ++c) {
        // The first channel that reaches sets the peaks, the others raise them.
        float* peaks = under ? m_peaks.data() : m_channelPeaks.data();
        if (!m_truePeak.MeasureReaching(int(c), block + c, channels, n, m_ceiling, peaks))
            continue;
        if (!under)
            for (std::size_t i = 0; i < n; ++i)
                m_peaks[i] = std::max(m_peaks[i], peaks[i]);
        under = false;
    }
    return under;
}

void Limiter::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t slots = m_delay.size() / channels;
    for (std::size_t done = 0; done < frames; done += kBlock) {
        const std::size_t n = std::min(kBlock, frames - done);
        float* block = samples + done * channels;
        if (!StaysUnder(block, n))
            ComputeGains(m_peaks.data(), n, m_gains.data());
        else if (m_unity >= m_window)
            SkipGains(n, m_gains.data());
        else {
            // Under the ceiling every needed gain is 1 (a peak of 0 asks for no less).
            std::fill_n(m_peaks.data(), n, 0.0f);
            ComputeGains(m_peaks.data(), n, m_gains.data());
        }
        // The frames that leave are Latency() frames older than those that
        // came in; each gain was computed for the peaks of its frame's
        // window. The ring is taken in at most two runs without a wrap.
        for (std::size_t i = 0; i < n;) {
            const std::size_t run = std::min(n - i, slots - m_delayPos);
            float* slot = &m_delay[m_delayPos * channels];
            float* f = block + i * channels;
            const float* gain = &m_gains[i * channels];
            for (std::size_t j = 0; j < run * channels; ++j) {
                const float out = std::min(std::max(slot[j] * gain[j], -m_ceiling), m_ceiling);
                slot[j] = f[j];
                f[j] = out;
            }
            m_delayPos = (m_delayPos + run) % slots;
            i += run;
        }
    }
}
} // namespace audiocore
