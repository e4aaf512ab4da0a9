#pragma once
// Limiter: a look-ahead brick-wall limiter. The gain each sample needs to stay
// under the ceiling is found from the true peak (see TruePeak); the smallest
// needed gain within the look-ahead window is held, released exponentially
// and averaged over the window, so that the gain has already come down when
// the peak leaves the delay line and no sample ever exceeds the ceiling.
//
// Works in blocks: the true peaks of a block first, channel by channel, then
// the gains frame by frame. The smallest gain of the window is kept in a
// queue of the gains that can still become the smallest (each newer one
// larger), which costs a few steps per frame whatever the window's length.
// A block that cannot come near the ceiling, once the gain has long been
// back at unity, is passed through without either.

#include "effects/Effect.h"
#include "effects/TruePeak.h"

#include <cstddef>
#include <vector>

namespace audiocore {

class Limiter final : public Effect
{
public:
    enum ParameterIndex { Ceiling, Release, LookAhead };

    Limiter();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Limiter"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return m_window - 1 + TruePeak::kDelay; }
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    static constexpr std::size_t kBlock = 256;

    void ComputeGains(const float* peaks, std::size_t n, float* gains);
    // Whether no peak of this block of interleaved frames can reach the
    // ceiling; measures the peaks into m_peaks where some can.
    bool StaysUnder(const float* block, std::size_t n);
    void SkipGains(std::size_t n, float* gains);

    int m_rate = 44100;
    int m_channels = 0;
    float m_ceiling = 1.0f;
    double m_release = 0.0;
    std::size_t m_window = 1;

    TruePeak m_truePeak;
    std::vector<float> m_channelPeaks, m_peaks; // one block
    std::vector<float> m_gains;   // one block, interleaved like the samples
    std::vector<float> m_delay;   // interleaved frames waiting to leave
    std::size_t m_delayPos = 0;
    // The sliding minimum: a ring of (frame, needed gain) from the oldest
    // candidate at m_minimaHead to the newest before m_minimaTail.
    std::vector<std::size_t> m_minimaFrame;
    std::vector<float> m_minimaGain;
    std::size_t m_minimaMask = 0, m_minimaHead = 0, m_minimaTail = 0;
    std::vector<double> m_recent; // released gains of the last window, for the average
    std::size_t m_recentPos = 0;
    double m_recentSum = 0.0;
    double m_envelope = 1.0;
    std::size_t m_unity = 0; // how many frames in a row the released gain has been 1
    std::size_t m_count = 0;
};

} // namespace audiocore
