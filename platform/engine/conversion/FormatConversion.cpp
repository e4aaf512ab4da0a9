#include "conversion/FormatConversion.h"
#include "conversion/ChannelMixer.h"

#include <algorithm>
#include <stdexcept>

namespace audiocore {

namespace {

// Each output channel dithers with a noise of its own.
std::uint32_t DitherSeed(std::size_t channel)
{
    return 0x12345678u + 0x9E3779B9u * std::uint32_t(channel);
}

} // namespace

FormatConversion::FormatConversion(long inRate, long outRate, int inChannels, int outChannels, Latency latency)
    : m_inRate(inRate), m_outRate(outRate), m_inChannels(inChannels), m_outChannels(outChannels), m_latency(latency),
      m_lanes(std::size_t(std::max(outChannels, 0)))
{
    if (inRate < 1 || outRate < 1 || inChannels < 1 || inChannels > 8 || outChannels < 1 || outChannels > 8)
        throw std::invalid_argument("unsupported conversion format");
    // Going down, the input is mixed to the output's channels first, so that
    // no more channels than needed are resampled; going up, each new channel
    // is what mixChannels makes of it: mono everywhere, otherwise silence.
    for (int channel = 0; channel < outChannels; ++channel) {
        Lane& lane = m_lanes[std::size_t(channel)];
        if (inChannels >= outChannels)
            lane.source = channel;
        else
            lane.source = inChannels == 1 ? 0 : channel < inChannels ? channel : -1;
        if (inRate != outRate && lane.source >= 0)
            lane.resampler = std::make_unique<Resampler>(inRate, outRate, 1, latency);
    }
}

FormatConversion::~FormatConversion() = default;

void FormatConversion::setResolution(int bits, int dither)
{
    CheckResolution(bits, dither);
    for (std::size_t channel = 0; channel < m_lanes.size(); ++channel) {
        if (bits == 32)
            m_lanes[channel].quantizer.reset();
        else
            m_lanes[channel].quantizer.emplace(bits, dither, 1, DitherSeed(channel));
    }
}

bool FormatConversion::worksOnLanes() const
{
    return m_inRate != m_outRate || m_lanes.front().quantizer.has_value();
}

void FormatConversion::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    const std::size_t start = out.size();
    if (!worksOnLanes()) {
        out.resize(start + frames * std::size_t(m_outChannels));
        mixChannels(in, m_inChannels, out.data() + start, m_outChannels, frames);
        return;
    }
    const float* stage = in;
    int stageChannels = m_inChannels;
    if (m_inChannels > m_outChannels) {
        m_mixed.resize(frames * std::size_t(m_outChannels));
        mixChannels(in, m_inChannels, m_mixed.data(), m_outChannels, frames);
        stage = m_mixed.data();
        stageChannels = m_outChannels;
    }
    // The frames due for this block, as every resampler without latency
    // gives them.
    const std::uint64_t rate = std::uint64_t(m_outRate), sourceRate = std::uint64_t(m_inRate);
    const std::size_t due =
        std::size_t((m_inputFrames + frames) * rate / sourceRate - m_inputFrames * rate / sourceRate);
    m_inputFrames += frames;

    m_pool.Run(m_lanes.size(), [&](std::size_t, std::size_t channel) {
        Lane& lane = m_lanes[channel];
        if (lane.source >= 0)
            runLane(lane, stage, stageChannels, frames, due);
    });
    interleave(due, out);
}

void FormatConversion::finish(std::vector<float>& out)
{
    if (m_latency == Latency::None || m_inRate == m_outRate)
        return;
    m_pool.Run(m_lanes.size(), [&](std::size_t, std::size_t channel) {
        Lane& lane = m_lanes[channel];
        if (lane.source < 0)
            return;
        lane.output.clear();
        lane.resampler->finish(lane.output);
        reduce(lane);
    });
    interleave(0, out);
}

void FormatConversion::runLane(Lane& lane, const float* stage, int stageChannels, std::size_t frames, std::size_t due)
{
    lane.input.resize(frames);
    const std::size_t step = std::size_t(stageChannels);
    for (std::size_t frame = 0; frame < frames; ++frame)
        lane.input[frame] = stage[frame * step + std::size_t(lane.source)];
    if (lane.resampler) {
        lane.output.clear();
        lane.resampler->process(lane.input.data(), frames, lane.output);
    } else {
        lane.output.swap(lane.input);
    }
    // Never read past what the lane holds, whatever the resampler gave.
    if (m_latency == Latency::None || !lane.resampler)
        lane.output.resize(due);
    reduce(lane);
}

void FormatConversion::reduce(Lane& lane)
{
    if (lane.quantizer)
        lane.quantizer->Process(lane.output.data(), std::int64_t(lane.output.size()));
}

void FormatConversion::interleave(std::size_t due, std::vector<float>& out)
{
    // With latency every resampler gives the same frames for the same input.
    std::size_t frames = due;
    if (m_latency == Latency::Allowed && m_inRate != m_outRate) {
        const auto sourced =
            std::find_if(m_lanes.begin(), m_lanes.end(), [](const Lane& lane) { return lane.source >= 0; });
        frames = sourced->output.size();
    }
    for (Lane& lane : m_lanes) {
        if (lane.source >= 0)
            continue;
        // Silence, dithered like the other channels.
        lane.output.assign(frames, 0.0f);
        reduce(lane);
    }
    const std::size_t channels = m_lanes.size();
    const std::size_t start = out.size();
    out.resize(start + frames * channels);
    float* target = out.data() + start;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        const float* samples = m_lanes[channel].output.data();
        for (std::size_t frame = 0; frame < frames; ++frame)
            target[frame * channels + channel] = samples[frame];
    }
}

} // namespace audiocore
