#include "PartStore.h"

#include "CoreError.h"

namespace audiocore {

PartStore::PartStore(std::shared_ptr<SampleStore> store) : m_store(std::move(store)) {}

void PartStore::SetFormat(int32_t rate, int channels)
{
    CheckFormat(rate, channels, m_format.bits);
    m_format.rate = rate;
    m_format.channels = channels;
}

void PartStore::SetResolution(int bits, int dither)
{
    CheckResolution(bits, dither);
    m_format.bits = bits;
    m_dither = dither;
}

void PartStore::BeginPart()
{
    if (m_builder)
        EndPart();
    if (m_handedOver) {
        m_parts.clear();
        m_handedOver = false;
    }
    m_partFormat = m_format;
    // Quantised samples of 16 bits or less are stored as integers.
    const auto encoding = m_format.bits <= 16 ? SampleEncoding::Int16 : SampleEncoding::Float32;
    m_builder.emplace(m_store, m_format.channels, encoding);
    m_quantizer.emplace(m_format.bits, m_dither, m_format.channels);
}

void PartStore::Write(const float* samples, int64_t frames)
{
    if (!m_builder)
        BeginPart();
    if (m_partFormat.bits == 32) {
        m_builder->Append(samples, frames);
        return;
    }
    m_scratch.assign(samples, samples + frames * m_partFormat.channels);
    m_quantizer->Process(m_scratch.data(), frames);
    m_builder->Append(m_scratch.data(), frames);
}

void PartStore::EndPart()
{
    if (!m_builder)
        return;
    SampleSequence samples = m_builder->Finish();
    m_builder.reset();
    m_quantizer.reset();
    if (samples.length() == 0)
        return;
    AudioContent part(m_partFormat);
    part.ReplaceSamples(samples);
    m_parts.push_back(std::move(part));
}

std::optional<AudioContent> PartStore::TakePart()
{
    EndPart();
    m_handedOver = true;
    if (m_parts.empty())
        return std::nullopt;
    AudioContent part = std::move(m_parts.front());
    m_parts.pop_front();
    return part;
}

} // namespace audiocore
