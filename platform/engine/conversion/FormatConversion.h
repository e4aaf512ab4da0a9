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

    long inRate() const { return m_inRate; }
    long outRate() const { return m_outRate; }
    int inChannels() const { return m_inChannels; }
    int outChannels() const { return m_outChannels; }

private:
    long m_inRate, m_outRate;
    int m_inChannels, m_outChannels;
    std::unique_ptr<Resampler> m_resampler;   // none when the rates agree
    std::vector<float> m_mixed, m_resampled;
};

} // namespace audiocore
