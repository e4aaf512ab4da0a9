#pragma once
// Everything an audio object holds: format, samples and markers, as one
// value. Copies share the sample blocks, so a copy is an undo snapshot.

#include "Markers.h"
#include "SampleSequence.h"

#include <cstdint>

namespace audiocore {

struct AudioFormat
{
    int32_t rate = 44100;
    int channels = 2;
    int bits = 16;     // 8, 16, 24 or 32 (float)
    bool operator==(const AudioFormat&) const = default;
};

// Throws CoreError (InvalidArgument) unless 1 <= rate <= kMaxRate,
// 1 <= channels <= 8 and bits is 8, 16, 24 or 32.
constexpr int32_t kMaxRate = 1536000;
void CheckFormat(int32_t rate, int channels, int bits);

class AudioContent
{
public:
    AudioContent() = default;
    explicit AudioContent(const AudioFormat& format) : m_format(format), m_samples(format.channels) {}

    const AudioFormat& format() const { return m_format; }
    const SampleSequence& samples() const { return m_samples; }
    const Markers& markers() const { return m_markers; }
    Markers& markers() { return m_markers; }
    int64_t length() const { return m_samples.length(); }

    // A new channel count cannot keep the samples: they are dropped.
    void SetFormat(int32_t rate, int channels, int bits);
    // Inserts source at pos; markers after pos move on. An empty object
    // takes the source's channel count.
    void Insert(int64_t pos, const SampleSequence& source);
    void Erase(int64_t start, int64_t end);
    // The object's content becomes samples, keeping the markers that still fit.
    void ReplaceSamples(const SampleSequence& samples);
    void ClearSamples();

    AudioContent Slice(int64_t start, int64_t end) const;

private:
    AudioFormat m_format;
    SampleSequence m_samples;
    Markers m_markers;
};

} // namespace audiocore
