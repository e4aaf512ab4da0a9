#pragma once
// An immutable run of interleaved frames in a sample store, with its peak
// summary: per granule of kGranuleFrames frames and per channel the minimum
// and the maximum, so that peaks of long ranges need no sample reads.
// Samples on the grid of 16 bits or less are kept as 16-bit integers, which
// halves the disk work of the common case; they read back exactly.

#include "SampleStore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace audiocore {

constexpr int64_t kGranuleFrames = 256;
constexpr int64_t kBlockFrames = 65536;

enum class SampleEncoding { Float32, Int16 };

struct MinMax
{
    float min;
    float max;
};

class SampleBlock
{
public:
    // Writes frames interleaved frames of channels channels to store. With
    // Int16 every sample must be a multiple of 1/32768 within [-1, 1).
    SampleBlock(std::shared_ptr<SampleStore> store, const float* samples, int64_t frames, int channels,
                SampleEncoding encoding = SampleEncoding::Float32);
    ~SampleBlock();
    SampleBlock(const SampleBlock&) = delete;
    SampleBlock& operator=(const SampleBlock&) = delete;

    int64_t frames() const { return m_frames; }
    int channels() const { return m_channels; }

    void Read(int64_t first, int64_t count, float* out) const;
    int64_t granuleCount() const { return (m_frames + kGranuleFrames - 1) / kGranuleFrames; }
    // Summary of granule g, channel c.
    MinMax Granule(int64_t g, int c) const { return m_summary[static_cast<size_t>(g * m_channels + c)]; }

private:
    size_t BytesPerSample() const { return m_encoding == SampleEncoding::Int16 ? 2 : 4; }
    size_t StoredBytes() const { return static_cast<size_t>(m_frames * m_channels) * BytesPerSample(); }

    std::shared_ptr<SampleStore> m_store;
    SampleEncoding m_encoding;
    uint64_t m_offset;
    int64_t m_frames;
    int m_channels;
    std::vector<MinMax> m_summary;
};

// Exact peaks of count interleaved frames, one entry per channel.
void MeasurePeaks(const float* samples, int64_t count, int channels, MinMax* out);

} // namespace audiocore
