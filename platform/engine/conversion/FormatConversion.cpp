#include "conversion/FormatConversion.h"
#include "conversion/ChannelMixer.h"

#include <algorithm>
#include <stdexcept>

namespace audiocore {

FormatConversion::FormatConversion(long inRate, long outRate, int inChannels, int outChannels)
    : inRate_(inRate), outRate_(outRate), inChannels_(inChannels), outChannels_(outChannels)
{
    if (inRate < 1 || outRate < 1 || inChannels < 1 || inChannels > 8 || outChannels < 1 || outChannels > 8)
        throw std::invalid_argument("unsupported conversion format");
    // Resample the smaller number of channels.
    if (inRate != outRate)
        resampler_ = std::make_unique<Resampler>(inRate, outRate, std::min(inChannels, outChannels));
}

void FormatConversion::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    const int middle = std::min(inChannels_, outChannels_);
    const float* stage = in;
    std::size_t stageFrames = frames;
    if (inChannels_ > middle) {
        mixed_.resize(frames * std::size_t(middle));
        mixChannels(in, inChannels_, mixed_.data(), middle, frames);
        stage = mixed_.data();
    }
    if (resampler_) {
        resampled_.clear();
        resampler_->process(stage, frames, resampled_);
        stage = resampled_.data();
        stageFrames = resampled_.size() / std::size_t(middle);
    }
    std::size_t start = out.size();
    out.resize(start + stageFrames * std::size_t(outChannels_));
    mixChannels(stage, middle, out.data() + start, outChannels_, stageFrames);
}

} // namespace audiocore
