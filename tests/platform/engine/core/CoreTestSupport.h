#pragma once
// A private temporary folder per test and helpers to build sequences from
// plain sample vectors, the model the tests compare against.

#include "core/SampleStore.h"
#include "core/SequenceBuilder.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace audiocore::test {

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("audiocore-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Frame f, channel c holds a value unique to both, exact in float.
inline float Tone(int64_t f, int c)
{
    return static_cast<float>((f * 7 + c * 3) % 4093) / 4096.0f - 0.5f;
}

inline std::vector<float> ToneSamples(int64_t first, int64_t frames, int channels)
{
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f * channels + c)] = Tone(first + f, c);
    return samples;
}

inline SampleSequence Build(const std::shared_ptr<SampleStore>& store, const std::vector<float>& samples, int channels)
{
    SequenceBuilder builder(store, channels);
    builder.Append(samples.data(), static_cast<int64_t>(samples.size()) / channels);
    return builder.Finish();
}

inline std::vector<float> ReadAll(const SampleSequence& sequence)
{
    std::vector<float> out(static_cast<size_t>(sequence.length() * sequence.channels()));
    sequence.Read(0, sequence.length(), out.data());
    return out;
}

} // namespace audiocore::test
