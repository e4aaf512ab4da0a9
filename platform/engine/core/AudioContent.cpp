#include "AudioContent.h"

#include "CoreError.h"

namespace audiocore {

void CheckFormat(int32_t rate, int channels, int bits)
{
    if (rate < 1 || rate > kMaxRate)
        ThrowInvalid("sample rate out of range");
    if (channels < 1 || channels > 8)
        ThrowInvalid("channel count out of range");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        ThrowInvalid("unsupported resolution");
}

void AudioContent::SetFormat(int32_t rate, int channels, int bits)
{
    CheckFormat(rate, channels, bits);
    if (channels != m_format.channels)
        m_samples = SampleSequence(channels);
    m_format = {rate, channels, bits};
}

void AudioContent::Insert(int64_t pos, const SampleSequence& source)
{
    if (pos < 0 || pos > length())
        ThrowOutOfRange("insert position outside the audio");
    if (length() == 0 && source.channels() != m_format.channels) {
        m_samples = SampleSequence(source.channels());
        m_format.channels = source.channels();
    }
    m_samples.Insert(pos, source);
    m_markers.OnInsert(pos, source.length());
}

void AudioContent::Erase(int64_t start, int64_t end)
{
    m_samples.Erase(start, end);
    m_markers.OnErase(start, end);
}

void AudioContent::ReplaceSamples(const SampleSequence& samples)
{
    m_samples = samples;
    m_format.channels = samples.channels();
    m_markers.Truncate(samples.length());
}

void AudioContent::ClearSamples()
{
    m_samples = SampleSequence(m_format.channels);
}

AudioContent AudioContent::Slice(int64_t start, int64_t end) const
{
    AudioContent slice(m_format);
    slice.m_samples = m_samples.Slice(start, end);
    slice.m_markers = m_markers.Slice(start, end);
    return slice;
}

} // namespace audiocore
