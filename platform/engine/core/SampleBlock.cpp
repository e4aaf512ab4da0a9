#include "SampleBlock.h"

#include <algorithm>

namespace audiocore {

void MeasurePeaks(const float* samples, int64_t count, int channels, MinMax* out)
{
    for (int c = 0; c < channels; ++c) {
        if (count <= 0) {
            out[c] = {0.0f, 0.0f};
            continue;
        }
        // Locals, not out[c]: out may alias samples as far as the compiler knows.
        float low = samples[c];
        float high = low;
        for (int64_t f = 1; f < count; ++f) {
            const float value = samples[f * channels + c];
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
        out[c] = {low, high};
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
