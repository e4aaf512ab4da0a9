#include "conversion/FormatConversion.h"
#include "conversion/ChannelMixer.h"

#include <algorithm>
#include <stdexcept>

namespace audiocore {

FormatConversion::FormatConversion(long inRate, long outRate, int inChannels, int outChannels)
    : m_inRate(inRate), m_outRate(outRate), m_inChannels(inChannels), m_outChannels(outChannels)
{
    if (inRate < 1 || outRate < 1 || inChannels < 1 || inChannels > 8 || outChannels < 1 || outChannels > 8)
        throw std::invalid_argument("unsupported conversion format");
    // Resample the smaller number of channels.
    if (inRate != outRate)
        m_resampler = std::make_unique<Resampler>(inRate, outRate, std::min(inChannels, outChannels));
}

void FormatConversion::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    const int middle = std::min(m_inChannels, m_outChannels);
    const float* stage = in;
    std::size_t stageFrames = frames;
    if (m_inChannels > middle) {
        m_mixed.resize(frames * std::size_t(middle));
        mixChannels(in, m_inChannels, m_mixed.data(), middle, frames);
        stage = m_mixed.data();
    }
    if (m_resampler) {
        m_resampled.clear();
        m_resampler->process(stage, frames, m_resampled);
        stage = m_resampled.data();
        stageFrames = m_resampled.size() / std::size_t(middle);
    }
    std::size_t start = out.size();
    out.resize(start + stageFrames * std::size_t(m_outChannels));
    mixChannels(stage, middle, out.data() + start, m_outChannels, stageFrames);
}

} // namespace audiocore
