#include "effects/Declipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Declipping", 0.0f, 1.0f, 0.5f, "%"},
};

constexpr std::size_t kHop = 1024;
constexpr std::size_t kContext = 1024;
constexpr float kHighest = 3.0f;   // x the clip level
// Rebuilds, each with a model of the one before.
constexpr int kPasses = 3;

// How close to the extreme a sample must be to count as clipped: hard
// digital clipping sits exactly on it, worn analogue clipping a little
// below; the amount allows more.
double Tolerance(float amount)
{
    return 0.0005 + 0.02 * double(amount);
}

} // namespace

Declipper::Declipper() : Effect(kParameters) {}

std::span<const ParameterInfo> Declipper::ParameterTable()
{
    return kParameters;
}

bool Declipper::Configure(int rate, int channels)
{
    m_order = std::clamp<std::size_t>(std::size_t(rate / 2800), 12, 32);
    m_channels = std::vector<Channel>(std::size_t(channels));
    for (Channel& channel : m_channels)
        channel.stream.Configure(kHop, kContext, kContext);
    return true;
}

void Declipper::Reset()
{
    for (Channel& channel : m_channels)
        channel.stream.Reset();
}

std::size_t Declipper::Latency() const
{
    return m_channels.empty() ? 0 : m_channels.front().stream.Latency();
}

void Declipper::Process(float* samples, std::size_t frames)
{
    m_runner.Run(samples, frames, m_channels.size(), [&](std::size_t c, float* data, std::size_t count) {
        Channel& channel = m_channels[c];
        channel.stream.Process(data, count, [&](std::span<float> window, std::size_t start) {
            RepairSegment(channel, window, start);
        });
    });
}

std::vector<Declipper::Run> Declipper::FindRuns(std::span<const float> window, std::size_t start,
                                                std::vector<float>& bounds) const
{
    std::vector<Run> runs;
    const std::size_t n = window.size(), p = m_order;
    const auto [low, high] = std::minmax_element(window.begin(), window.end());
    const double tolerance = Tolerance(Parameter(Amount));
    const double top = *high > 1e-6f ? *high * (1.0 - tolerance) : HUGE_VAL;
    const double bottom = *low < -1e-6f ? *low * (1.0 - tolerance) : -HUGE_VAL;
    // Between the runs the samples are known: NaN bounds.
    bounds.assign(n, std::numeric_limits<float>::quiet_NaN());
    const auto side = [&](float x) { return x >= top ? 1 : x <= bottom ? -1 : 0; };
    for (std::size_t i = start; i < n;) {
        const int sign = side(window[i]);
        if (sign == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && side(window[end]) == sign)
            ++end;
        // A single sample at the extreme is a peak; two or more are a flat
        // top. Runs closer than the model's order are solved together.
        if (end - i >= 2 && i >= p && end + p <= n) {
            if (!runs.empty() && i < runs.back().end + p)
                runs.back().end = end;
            else
                runs.push_back({i, end});
            for (std::size_t k = i; k < end; ++k)
                bounds[k] = window[k];
        }
        i = end;
    }
    return runs;
}

void Declipper::RepairSegment(Channel& channel, std::span<float> window, std::size_t start)
{
    if (Parameter(Amount) <= 0.0f)
        return;
    const std::vector<Run> runs = FindRuns(window, start, channel.bounds);
    if (runs.empty())
        return;
    channel.original.assign(window.begin(), window.end());
    if (!channel.model.Estimate(window, m_order))
        return;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const Run& run : runs)
            channel.model.InterpolateBeyond(window, run.first, run.end,
                                            std::span<const float>(channel.bounds).subspan(run.first));
        if (pass + 1 < kPasses) {
            // A model of the rebuilt waveform knows nothing of flat tops.
            if (!channel.model.Estimate(window, m_order))
                return;
            std::copy(channel.original.begin(), channel.original.end(), window.begin());
        }
    }
    // A peak rebuilt far beyond anything the clipping can have cut off is
    // the model running away over a long run: held at a plausible height.
    for (const Run& run : runs)
        for (std::size_t i = run.first; i < run.end; ++i) {
            const float bound = channel.bounds[i];
            if (!std::isnan(bound))
                window[i] = std::clamp(window[i], -kHighest * std::fabs(bound), kHighest * std::fabs(bound));
        }
}

} // namespace audiocore
