#include "SampleBlock.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void MeasurePeaks(const float* samples, int64_t count, int channels, MinMax* out)
{
    // Several running extremes over the interleaved samples rather than one
    // per channel, so that they do not wait for each other: lane j sees
    // channel j % channels. Sequences hold at most eight channels.
    constexpr int kMaxLanes = 8;
    const int lanes = channels * std::max(1, kMaxLanes / channels);
    float low[kMaxLanes], high[kMaxLanes];
    std::fill_n(low, kMaxLanes, INFINITY);
    std::fill_n(high, kMaxLanes, -INFINITY);
    const int64_t total = count * channels;
    int64_t i = 0;
    for (; i + lanes <= total; i += lanes) {
        for (int j = 0; j < lanes; ++j) {
            const float value = samples[i + j];
            low[j] = value < low[j] ? value : low[j];
            high[j] = value > high[j] ? value : high[j];
        }
    }
    for (int j = 0; i < total; ++i, ++j) {
        low[j] = samples[i] < low[j] ? samples[i] : low[j];
        high[j] = samples[i] > high[j] ? samples[i] : high[j];
    }
    for (int c = 0; c < channels; ++c) {
        float channelLow = INFINITY;
        float channelHigh = -INFINITY;
        for (int j = c; j < lanes; j += channels) {
            channelLow = std::min(channelLow, low[j]);
            channelHigh = std::max(channelHigh, high[j]);
        }
        // No sample, or none that is a number.
        out[c] = channelLow <= channelHigh ? MinMax{channelLow, channelHigh} : MinMax{0.0f, 0.0f};
    }
}

SampleBlock::SampleBlock(std::shared_ptr<SampleStore> store, const float* samples, int64_t frames, int channels,
                         SampleEncoding encoding)
    : m_store(std::move(store)), m_encoding(encoding), m_frames(frames), m_channels(channels)
{
    m_summary.resize(static_cast<size_t>(granuleCount() * channels));
    for (int64_t g = 0; g < granuleCount(); ++g) {
        int64_t first = g * kGranuleFrames;
        int64_t count = std::min(kGranuleFrames, frames - first);
        MeasurePeaks(samples + first * channels, count, channels, &m_summary[static_cast<size_t>(g * channels)]);
    }
    if (encoding == SampleEncoding::Float32) {
        m_offset = m_store->Write(samples, StoredBytes());
        return;
    }
    thread_local std::vector<int16_t> integers;
    integers.resize(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < integers.size(); ++i)
        integers[i] = static_cast<int16_t>(samples[i] * 32768.0f);
    m_offset = m_store->Write(integers.data(), StoredBytes());
}

SampleBlock::~SampleBlock()
{
    m_store->Release(m_offset, StoredBytes());
}

void SampleBlock::Read(int64_t first, int64_t count, float* out) const
{
    const size_t samples = static_cast<size_t>(count * m_channels);
    const uint64_t offset = m_offset + static_cast<uint64_t>(first * m_channels) * BytesPerSample();
    if (m_encoding == SampleEncoding::Float32) {
        m_store->Read(offset, out, samples * sizeof(float));
        return;
    }
    thread_local std::vector<int16_t> integers;
    integers.resize(samples);
    m_store->Read(offset, integers.data(), samples * sizeof(int16_t));
    for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<float>(integers[i]) * (1.0f / 32768.0f);
}

} // namespace audiocore
