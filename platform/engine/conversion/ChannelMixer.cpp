#include "conversion/ChannelMixer.h"

#include <algorithm>
#include <cstring>

namespace audiocore {

void mixChannels(const float* in, int inChannels, float* out, int outChannels, std::size_t frames)
{
    if (inChannels == outChannels) {
        std::memmove(out, in, frames * std::size_t(inChannels) * sizeof(float));
        return;
    }
    constexpr float kMinus3dB = 0.70710678f;
    for (std::size_t f = 0; f < frames; ++f) {
        const float* src = in + f * std::size_t(inChannels);
        float* dst = out + f * std::size_t(outChannels);
        if (inChannels == 1) {
            std::fill(dst, dst + outChannels, src[0]);
        } else if (outChannels == 1) {
            float sum = 0.0f;
            for (int c = 0; c < inChannels; ++c)
                sum += src[c];
            dst[0] = sum / float(inChannels);
        } else if (outChannels == 2 && inChannels >= 3) {
            // L R C [LFE] [Ls Rs] [Lb Rb]: the LFE channel is left out.
            float left = src[0] + kMinus3dB * src[2], right = src[1] + kMinus3dB * src[2];
            for (int c = 4; c + 1 < inChannels; c += 2) {
                left += kMinus3dB * src[c];
                right += kMinus3dB * src[c + 1];
            }
            float norm = 1.0f / (1.0f + kMinus3dB * float(1 + std::max(0, (inChannels - 4) / 2)));
            dst[0] = left * norm;
            dst[1] = right * norm;
        } else {
            // Work from a copy: in and out may be the same buffer.
            float frame[8];
            std::copy(src, src + inChannels, frame);
            for (int c = 0; c < outChannels; ++c)
                dst[c] = c < inChannels ? frame[c] : 0.0f;
        }
    }
}

} // namespace audiocore
