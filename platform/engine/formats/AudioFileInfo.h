#pragma once
#include "formats/SampleFormat.h"

#include <cstdint>

namespace audiocore {

constexpr int kMaxChannels = 8;
constexpr long kMaxSampleRate = 1536000;

struct AudioFileInfo {
    long sampleRate = 44100;
    int channels = 2;
    SampleFormat sampleFormat;
    std::uint64_t frames = 0;
};

} // namespace audiocore
