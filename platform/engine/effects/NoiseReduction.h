#pragma once
// Noise Reduction: short-time spectral suppression with the MMSE
// log-spectral amplitude estimator and a decision-directed a-priori SNR,
// smoothed over frequency, weighted by the probability that a bin holds
// more than noise, on frames of about 46 ms (a power of two: 2048 at 44.1
// and 48 kHz, 50 % overlap, square-root Hann windows).
//
// The noise comes from a noise profile (1025 magnitudes of the noise
// analysis, average or automatic form, bin k at k x rate / 2048) when one
// was given; without one the effect follows the noise itself (NoiseTracker).
// The amount sets how far the noise is pulled down (0: not at all, 1: by
// 36 dB).

#include "effects/Effect.h"
#include "effects/NoiseTracker.h"
#include "effects/SegmentStream.h"
#include "effects/WorkerPool.h"
#include "effects/PaddedRealFft.h"

#include <vector>

namespace audiocore {

class NoiseReduction final : public Effect
{
public:
    enum ParameterIndex { Amount };
    static constexpr std::size_t kProfileBins = 1025;

    // The frame length at a sample rate.
    static std::size_t FrameLength(int rate);

    NoiseReduction();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "NoiseReduction"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return m_frame; }
    void Process(float* samples, std::size_t frames) override;

    // The noise profile; false (and nothing changed) for a profile of the
    // wrong length or with values that are negative or not numbers.
    bool SetProfile(std::span<const float> profile);
    bool HasProfile() const { return !m_profile.empty(); }

    // The threads its channels run on (0, the default: as many as the
    // processor has). The sound does not depend on it.
    void SetThreadCount(std::size_t count) { m_pool.SetThreadCount(count); }

    // The profile travels in the saved state.
    std::vector<std::uint8_t> SaveExtra() const override;
    bool LoadExtra(std::span<const std::uint8_t> bytes) override;

private:
    struct Channel
    {
        std::vector<float> input;        // the last frame's second half, then samples not yet framed
        std::vector<float> tail;         // the last frame's second half, processed
        std::vector<float> output;       // samples due out
        std::size_t outputRead = 0;
        std::vector<float> previousPower, previousGain;
        NoiseTracker tracker;
        std::vector<float> noise;         // the noise power used per bin
        std::vector<float> ratios;        // scratch of the profile's rescaling
        std::size_t frames = 0;
        double profileScale = 0.0;
        PaddedRealFft fft;
        // The frame's even and odd samples, its bins' real and imaginary parts.
        std::vector<float> even, odd, re, im;
        std::vector<float> power, posteriori, priori, wiener, correction;
    };
    void ProcessChannel(Channel& channel, float* samples, std::size_t count);
    // The frame of m_frame samples from `frame` on; its first half, added
    // to the tail, goes out.
    void ProcessFrame(Channel& channel, const float* frame);
    void TrackNoise(Channel& channel);
    // The profile's power at each bin of our frames, at 1 x its calibration.
    std::vector<float> ProfilePowers() const;

    int m_channelCount = 0;
    std::size_t m_frame = 2048, m_hop = 1024, m_bins = 1025;
    std::size_t m_rescaleAfter = 0, m_rescaleEvery = 1;   // in frames
    double m_hopSeconds = 1024.0 / 44100.0;
    std::vector<float> m_profile;   // the profile's magnitudes as given
    std::vector<float> m_window;
    std::vector<Channel> m_channels;
    WorkerPool m_pool;
    ChannelRunner m_runner{m_pool};
};

} // namespace audiocore
