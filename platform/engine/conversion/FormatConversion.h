#pragma once
#include "conversion/Resampler.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace audiocore {

// Rate and channel count conversion of a stream of interleaved blocks, with
// no latency: each block gives exactly the frames due for it (see Resampler).
class FormatConversion {
public:
    FormatConversion(long inRate, long outRate, int inChannels, int outChannels);

    void process(const float* in, std::size_t frames, std::vector<float>& out);

    long inRate() const { return inRate_; }
    long outRate() const { return outRate_; }
    int inChannels() const { return inChannels_; }
    int outChannels() const { return outChannels_; }

private:
    long inRate_, outRate_;
    int inChannels_, outChannels_;
    std::unique_ptr<Resampler> resampler_;   // none when the rates agree
    std::vector<float> mixed_, resampled_;
};

} // namespace audiocore
