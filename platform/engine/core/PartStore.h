#pragma once
// The storage behind a writer: each BeginPart ... EndPart becomes one part,
// quantised to the set resolution while it is written. Parts are handed over
// in the order they were written; once any part has been handed over, the
// next BeginPart starts a new set, so leftovers of an earlier run never come
// back. A part with no frames is not kept.

#include "AudioContent.h"
#include "Quantizer.h"
#include "SequenceBuilder.h"

#include <deque>
#include <memory>
#include <optional>

namespace audiocore {

class PartStore
{
public:
    explicit PartStore(std::shared_ptr<SampleStore> store);

    void SetFormat(int32_t rate, int channels);
    void SetResolution(int bits, int dither);
    const AudioFormat& format() const { return m_format; }

    void BeginPart();
    // Interleaved frames in the current format; begins a part if none is open.
    void Write(const float* samples, int64_t frames);
    void EndPart();
    bool partOpen() const { return m_builder.has_value(); }

    // The next part to hand over (closing an open one first), or nothing.
    std::optional<AudioContent> TakePart();
    size_t waitingParts() const { return m_parts.size(); }

private:
    std::shared_ptr<SampleStore> m_store;
    AudioFormat m_format{44100, 2, 32};
    int m_dither = 0;
    std::optional<SequenceBuilder> m_builder;
    std::optional<Quantizer> m_quantizer;
    AudioFormat m_partFormat;
    std::deque<AudioContent> m_parts;
    bool m_handedOver = false;
    std::vector<float> m_scratch;
};

} // namespace audiocore
