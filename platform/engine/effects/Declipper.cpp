#include "effects/Declipper.h"

#include "effects/SimdMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace audiocore {

namespace {

const ParameterInfo kDeclipperParameters[] = {
    {"Declipping", 0.0f, 1.0f, 0.5f, "%"},
};

constexpr std::size_t kDeclipHop = 1024;
// x the clip level. A run rebuilt higher than kHighest is lowered as a
// whole about its clip level, keeping its round shape: clamped at a bound, it
// would come out flat on top, clipped anew. The sparsest spectrum overshoots
// runs of dense music and the long runs of deep clipping, where such a run
// is rarely right; kRunawayHeight only keeps a rebuild that runs away finite.
// Noise-like stretches overshoot sooner: their expected values spread wider
// than the peaks of real recordings reach, while the peaks of tones
// rebuilt from their spectrum stay right up to kHighest.
constexpr float kHighest = 3.0f;
constexpr float kHighestNoiseLike = 2.5f;
constexpr float kRunawayHeight = 5.0f;
// The sparsest spectrum rebuilds tones well beyond the clip level; where it
// leaves more than this share of the clipped samples on it, the segment
// holds noise-like sound (an attack), which their expected values under a
// local AR model rebuild better.
constexpr double kNoiseLike = 0.05;
// Where most of a segment is clipped and its frames' sparse and consistent
// signals still differ by more than this share of their energy, the
// waveform spends most of its time flat and no sparse spectrum explains
// it: music flattened before it was clipped (saturated, limited), whose
// flat tops the clipping only lowered. Rebuilt round, such tops come out
// further from the music than the clipping left them; the segment stays as
// it is, and so do the other channels' segments over the same frames that
// no sparse spectrum fits either (see RepairSegments). Deeply clipped
// tones fit to within a hundredth (a tenth where they start out of
// silence), such music leaves more than half unfitted.
constexpr double kUnfit = 0.3;
// How far apart (x the extreme) the samples of a clipped run may lie, and
// how long the run must last: the clipping repeats one value, which a low
// tone's round peak comes close to over 68 microseconds (three samples at
// 44.1 kHz) only below about 31 Hz. At higher rates the run is as long in
// time, so that the peaks of tones the same number of samples long stay
// round.
constexpr double kFlatness = 1e-5;
constexpr double kFlatSeconds = 3.0 / 44100.0;

// How close to the extreme a sample must be to count as clipped: hard
// digital clipping sits exactly on it, worn analogue clipping a little
// below; the amount allows more.
double Tolerance(float amount)
{
    return 0.0005 + 0.02 * double(amount);
}

// The least and the largest sample, four lanes at a time.
std::pair<float, float> Extremes(std::span<const float> samples)
{
    Vector4 low = Splat4(samples[0]), high = low;
    std::size_t i = 0;
    for (; i + 4 <= samples.size(); i += 4) {
        const Vector4 v = Load4(samples.data() + i);
        low = _mm_min_ps(low, v);
        high = _mm_max_ps(high, v);
    }
    float least = std::min({low[0], low[1], low[2], low[3]}), most = std::max({high[0], high[1], high[2], high[3]});
    for (; i < samples.size(); ++i) {
        least = std::min(least, samples[i]);
        most = std::max(most, samples[i]);
    }
    return {least, most};
}

} // namespace

Declipper::Declipper() : Effect(kDeclipperParameters) {}

std::span<const ParameterInfo> Declipper::ParameterTable()
{
    return kDeclipperParameters;
}

bool Declipper::Configure(int rate, int channels)
{
    // About 46 ms: long enough to resolve the partials of low notes, short
    // enough for them to hold still. Where most of a loud passage is
    // clipped, frames twice as long hold enough unclipped samples.
    const std::size_t frame = std::clamp<std::size_t>(std::bit_floor(std::size_t(rate) / 21), 256, 8192);
    m_frameLength = frame;
    m_flatRun = std::max<std::size_t>(3, std::size_t(std::lround(kFlatSeconds * rate)));
    m_channels = std::vector<Channel>(std::size_t(channels));
    m_isFlattened = false;
    for (Channel& channel : m_channels)
        channel.stream.Configure(kDeclipHop, 2 * frame, 2 * frame);
    return true;
}

void Declipper::Reset()
{
    m_isFlattened = false;
    for (Channel& channel : m_channels)
        channel.stream.Reset();
}

std::size_t Declipper::Latency() const
{
    return m_channels.empty() ? 0 : m_channels.front().stream.Latency();
}

void Declipper::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = m_channels.size();
    m_rows.resize(channels);
    m_rowData.resize(channels);
    m_streams.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        m_rows[c].resize(frames);
        m_rowData[c] = m_rows[c].data();
        m_streams[c] = &m_channels[c].stream;
    }
    Deinterleave(samples, frames, m_rows);
    SegmentStream::ProcessInStep(m_streams, m_rowData, frames,
                                 [&](std::span<const std::span<float>> windows, std::size_t start) {
                                     RepairSegments(windows, start);
                                 });
    Interleave(m_rows, frames, samples);
}

// The share of the segment's clipped samples whose rebuilt value stays
// within 2 % of the clip level.
double Declipper::OnLevelShare(std::span<const float> window, const Channel& channel, std::size_t start,
                               std::size_t count)
{
    std::size_t onLevel = 0;
    for (std::size_t i = start; i < start + kDeclipHop; ++i)
        if (channel.clipped[i] != 0 && std::fabs(window[i]) < 1.02f * channel.levels[i])
            ++onLevel;
    return double(onLevel) / double(count);
}

// Whether the samples hold a run of m_flatRun at or beyond the level (on the
// sign's side) that lie within `flat` of each other. Four samples are
// compared at a time: almost none of them reach the level.
bool Declipper::HasFlatRun(std::span<const float> samples, float level, int sign, double flat) const
{
    const auto side = float(sign);
    const float threshold = side * level;
    std::size_t atLevel = 0;
    const auto ends = [&](std::size_t i) {
        atLevel = side * samples[i] >= threshold ? atLevel + 1 : 0;
        if (atLevel < m_flatRun)
            return false;
        const auto [least, most] = std::minmax_element(samples.begin() + std::ptrdiff_t(i + 1 - m_flatRun),
                                                       samples.begin() + std::ptrdiff_t(i + 1));
        return *most - *least <= flat;
    };
    std::size_t i = 0;
    for (; i + 4 <= samples.size(); i += 4) {
        if (_mm_movemask_ps(_mm_cmpge_ps(Load4(samples.data() + i) * side, Splat4(threshold))) == 0) {
            atLevel = 0;
            continue;
        }
        for (std::size_t lane = i; lane < i + 4; ++lane)
            if (ends(lane))
                return true;
    }
    for (; i < samples.size(); ++i)
        if (ends(i))
            return true;
    return false;
}

// The extremes are those of the segment and the samples ahead: the context
// behind holds samples already rebuilt beyond the clip level. A polarity
// counts as clipped where a flat run sits at its extreme; then every sample
// there is clipped.
bool Declipper::FindClipped(Channel& channel, std::span<const float> window, std::size_t start) const
{
    const std::size_t n = window.size();
    const auto [low, high] = Extremes(window.subspan(start));
    const double tolerance = Tolerance(Parameter(Amount));
    bool any = false;
    for (const int sign : {1, -1}) {
        const float extreme = sign > 0 ? high : low;
        if (!(extreme * float(sign) > 1e-6f))
            continue;
        const auto level = float(extreme * (1.0 - tolerance));
        // Clipping leaves a run of samples at one value.
        if (!HasFlatRun(window.subspan(start), level, sign, kFlatness * std::fabs(extreme)))
            continue;
        if (!any)
            channel.clipped.assign(n, 0);
        for (std::size_t i = start; i < n; ++i)
            if (sign > 0 ? window[i] >= level : window[i] <= level)
                channel.clipped[i] = std::int8_t(sign);
        any = true;
    }
    return any;
}

// The channels' segments over the same frames are repaired together: music
// flattened before it was clipped is flat in every channel and lasts, also
// where one channel's flat tops sit so near the clip level that under half
// of its segment is clipped, or the clipped share of the segments after
// wavers about a half. Where one channel's segment is flattened music, or
// where the segment before was, the channels' segments that no sparse
// spectrum fits are left as they are.
void Declipper::RepairSegments(std::span<const std::span<float>> windows, std::size_t start)
{
    const bool followsFlattened = std::exchange(m_isFlattened, false);
    if (Parameter(Amount) <= 0.0f)
        return;
    // Few segments hold clipping, and looking for it is quick: only those
    // that do wake the workers.
    m_clippedChannels.clear();
    for (std::size_t c = 0; c < m_channels.size(); ++c)
        if (CountClipped(m_channels[c], windows[c], start) > 0)
            m_clippedChannels.push_back(c);
    m_pool.Run(m_clippedChannels.size(), [&](std::size_t, std::size_t index) {
        const std::size_t c = m_clippedChannels[index];
        m_channels[c].isUnfit = RebuildFrames(m_channels[c], windows[c], start) > kUnfit;
    });
    const auto isUnfit = [&](std::size_t c) { return m_channels[c].isUnfit; };
    m_isFlattened = std::any_of(m_clippedChannels.begin(), m_clippedChannels.end(), [&](std::size_t c) {
        return isUnfit(c) && (followsFlattened || m_channels[c].isMostlyClipped);
    });
    if (m_isFlattened)
        std::erase_if(m_clippedChannels, isUnfit);
    m_pool.Run(m_clippedChannels.size(), [&](std::size_t, std::size_t index) {
        const std::size_t c = m_clippedChannels[index];
        PutRepair(m_channels[c], windows[c], start);
    });
}

std::size_t Declipper::CountClipped(Channel& channel, std::span<const float> window, std::size_t start) const
{
    channel.count = 0;
    if (!FindClipped(channel, window, start))
        return 0;
    const auto segment = std::span(channel.clipped).subspan(start, kDeclipHop);
    channel.count = std::size_t(std::count_if(segment.begin(), segment.end(), [](std::int8_t c) { return c != 0; }));
    // Digital silence, such as the stream's before the first samples, takes
    // no part in what share of the sound is clipped.
    const auto sound = window.subspan(start, kDeclipHop);
    const auto silent = std::size_t(std::count(sound.begin(), sound.end(), 0.0f));
    channel.isMostlyClipped = 2 * channel.count > kDeclipHop - silent;
    return channel.count;
}

void Declipper::PutRepair(Channel& channel, std::span<float> window, std::size_t start)
{
    PutRebuilt(channel, window, start);
    const bool isNoiseLike = OnLevelShare(window, channel, start, channel.count) >= kNoiseLike;
    if (isNoiseLike)
        RebuildExpected(channel, window, start);
    LowerHighRuns(channel, window, start, isNoiseLike ? kHighestNoiseLike : kHighest);
}

void Declipper::LowerHighRuns(const Channel& channel, std::span<float> window, std::size_t start, float height) const
{
    const std::size_t end = start + kDeclipHop;
    for (std::size_t first = start; first < end;) {
        const std::int8_t sign = channel.clipped[first];
        std::size_t stop = first + 1;
        if (sign == 0) {
            first = stop;
            continue;
        }
        float highest = std::fabs(window[first]) / channel.levels[first];
        for (; stop < end && channel.clipped[stop] == sign; ++stop)
            highest = std::max(highest, std::fabs(window[stop]) / channel.levels[stop]);
        if (highest > height) {
            const float scale = (height - 1.0f) / (highest - 1.0f);
            for (std::size_t i = first; i < stop; ++i) {
                const float level = float(sign) * channel.levels[i];
                window[i] = level + scale * (window[i] - level);
            }
        }
        first = stop;
    }
}

double Declipper::RebuildFrames(Channel& channel, std::span<const float> window, std::size_t start)
{
    const std::size_t count = channel.count;
    channel.levels.resize(window.size());
    for (std::size_t i = 0; i < window.size(); ++i)
        channel.levels[i] = std::fabs(window[i]);
    const auto clipped = std::span<const std::int8_t>(channel.clipped);
    const bool isLong = 2 * count > kDeclipHop;
    const std::size_t length = isLong ? 2 * m_frameLength : m_frameLength, step = length / 4;
    // Every frame that covers a sample of the segment; those without a
    // clipped sample in the segment add nothing that is kept.
    channel.firsts.clear();
    for (std::size_t first = start + step - length; first < start + kDeclipHop; first += step) {
        const std::size_t from = std::max(first, start), to = std::min(first + length, start + kDeclipHop);
        if (std::any_of(clipped.begin() + std::ptrdiff_t(from), clipped.begin() + std::ptrdiff_t(to),
                        [](std::int8_t c) { return c != 0; }))
            channel.firsts.push_back(first);
    }
    // The frames are independent of each other: each is rebuilt on its own
    // into a place of its own, and they are added up in order after.
    const std::size_t threads = std::min(m_pool.ThreadCount(), channel.firsts.size());
    while (channel.rebuilders.size() < threads) {
        Rebuilder& rebuilder = channel.rebuilders.emplace_back();
        rebuilder.frame.Configure(m_frameLength);
        rebuilder.longFrame.Configure(2 * m_frameLength);
    }
    channel.rebuilt.resize(channel.firsts.size() * length);
    channel.misfits.resize(channel.firsts.size());
    m_pool.Run(channel.firsts.size(), [&](std::size_t thread, std::size_t index) {
        Rebuilder& rebuilder = channel.rebuilders[thread];
        const std::size_t first = channel.firsts[index];
        channel.misfits[index] = (isLong ? rebuilder.longFrame : rebuilder.frame)
                                     .Rebuild(window.subspan(first, length), clipped.subspan(first, length),
                                              std::span(channel.rebuilt).subspan(index * length, length));
    });
    channel.sum.assign(kDeclipHop, 0.0f);
    for (std::size_t index = 0; index < channel.firsts.size(); ++index) {
        const std::size_t first = channel.firsts[index];
        const std::size_t from = std::max(first, start), to = std::min(first + length, start + kDeclipHop);
        for (std::size_t i = from; i < to; ++i)
            channel.sum[i - start] += channel.rebuilt[index * length + i - first];
    }
    return channel.misfits.empty() ? 0.0 : *std::max_element(channel.misfits.begin(), channel.misfits.end());
}

void Declipper::PutRebuilt(const Channel& channel, std::span<float> window, std::size_t start) const
{
    // Hann windows a quarter apart add up to 2.
    for (std::size_t i = start; i < start + kDeclipHop; ++i) {
        const float runaway = kRunawayHeight * channel.levels[i];
        if (channel.clipped[i] != 0)
            window[i] = std::clamp(0.5f * channel.sum[i - start], -runaway, runaway);
    }
}

// The stretch reaches a segment ahead, whose clipped samples take part as
// unknowns at their clip level but keep their input for the frames that
// rebuild them later.
void Declipper::RebuildExpected(Channel& channel, std::span<float> window, std::size_t start)
{
    const std::size_t from = start - std::min(start, kDeclipHop), to = std::min(window.size(), start + 2 * kDeclipHop);
    channel.stretch.assign(window.begin() + std::ptrdiff_t(from), window.begin() + std::ptrdiff_t(to));
    channel.expectation.Refine(channel.stretch, std::span(channel.clipped).subspan(from, to - from),
                               std::span(channel.levels).subspan(from, to - from), kRunawayHeight);
    for (std::size_t i = start; i < start + kDeclipHop; ++i)
        if (channel.clipped[i] != 0)
            window[i] = channel.stretch[i - from];
}

} // namespace audiocore
