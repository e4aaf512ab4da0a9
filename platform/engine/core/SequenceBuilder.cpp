#include "SequenceBuilder.h"

#include <algorithm>

namespace audiocore {

SequenceBuilder::SequenceBuilder(std::shared_ptr<SampleStore> store, int channels, SampleEncoding encoding)
    : m_store(std::move(store)), m_channels(channels), m_encoding(encoding), m_sequence(channels)
{
    m_pending.reserve(static_cast<size_t>(kBlockFrames * channels));
}

void SequenceBuilder::Append(const float* samples, int64_t frames)
{
    const size_t blockSamples = static_cast<size_t>(kBlockFrames * m_channels);
    size_t remaining = static_cast<size_t>(frames * m_channels);
    while (remaining > 0) {
        if (m_pending.empty() && remaining >= blockSamples) {
            // Whole blocks go straight from the caller's buffer.
            m_sequence.AppendBlock(std::make_shared<SampleBlock>(m_store, samples, kBlockFrames, m_channels, m_encoding));
            samples += blockSamples;
            remaining -= blockSamples;
            continue;
        }
        size_t take = std::min(remaining, blockSamples - m_pending.size());
        m_pending.insert(m_pending.end(), samples, samples + take);
        samples += take;
        remaining -= take;
        if (m_pending.size() == blockSamples)
            FlushPending();
    }
}

void SequenceBuilder::FlushPending()
{
    if (m_pending.empty())
        return;
    int64_t frames = static_cast<int64_t>(m_pending.size()) / m_channels;
    m_sequence.AppendBlock(std::make_shared<SampleBlock>(m_store, m_pending.data(), frames, m_channels, m_encoding));
    m_pending.clear();
}

SampleSequence SequenceBuilder::Finish()
{
    FlushPending();
    SampleSequence result = std::move(m_sequence);
    m_sequence = SampleSequence(m_channels);
    return result;
}

} // namespace audiocore
