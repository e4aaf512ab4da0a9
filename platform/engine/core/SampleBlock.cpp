#include "SampleBlock.h"

#include <algorithm>

namespace audiocore {

void MeasurePeaks(const float* samples, int64_t count, int channels, MinMax* out)
{
    for (int c = 0; c < channels; ++c)
        out[c] = {0.0f, 0.0f};
    if (count <= 0)
        return;
    for (int c = 0; c < channels; ++c)
        out[c] = {samples[c], samples[c]};
    for (int64_t f = 1; f < count; ++f) {
        const float* frame = samples + f * channels;
        for (int c = 0; c < channels; ++c) {
            out[c].min = std::min(out[c].min, frame[c]);
            out[c].max = std::max(out[c].max, frame[c]);
        }
    }
}

SampleBlock::SampleBlock(std::shared_ptr<SampleStore> store, const float* samples, int64_t frames, int channels)
    : m_store(std::move(store)), m_frames(frames), m_channels(channels)
{
    m_summary.resize(static_cast<size_t>(granuleCount() * channels));
    for (int64_t g = 0; g < granuleCount(); ++g) {
        int64_t first = g * kGranuleFrames;
        int64_t count = std::min(kGranuleFrames, frames - first);
        MeasurePeaks(samples + first * channels, count, channels, &m_summary[static_cast<size_t>(g * channels)]);
    }
    m_offset = m_store->Write(samples, static_cast<size_t>(frames * channels));
}

SampleBlock::~SampleBlock()
{
    m_store->Release(m_offset, static_cast<size_t>(m_frames * m_channels));
}

void SampleBlock::Read(int64_t first, int64_t count, float* out) const
{
    m_store->Read(m_offset + static_cast<uint64_t>(first * m_channels), out, static_cast<size_t>(count * m_channels));
}

} // namespace audiocore
