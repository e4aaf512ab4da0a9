#pragma once
// Collects interleaved frames into full sample blocks of a store.

#include "SampleSequence.h"

#include <memory>
#include <vector>

namespace audiocore {

class SequenceBuilder
{
public:
    // Int16 suits samples already on the grid of 16 bits or less.
    SequenceBuilder(std::shared_ptr<SampleStore> store, int channels,
                    SampleEncoding encoding = SampleEncoding::Float32);

    int channels() const { return m_channels; }
    int64_t length() const { return m_sequence.length() + static_cast<int64_t>(m_pending.size()) / m_channels; }

    void Append(const float* samples, int64_t frames);
    // The sequence of everything appended; the builder starts empty again.
    SampleSequence Finish();

private:
    void FlushPending();

    std::shared_ptr<SampleStore> m_store;
    int m_channels;
    SampleEncoding m_encoding;
    std::vector<float> m_pending;
    SampleSequence m_sequence;
};

} // namespace audiocore
