#pragma once
// Noise Reduction: short-time spectral suppression on frames of about 46 ms
// (a power of two: 2048 at 44.1 and 48 kHz, 50 % overlap, square-root Hann
// windows).
//
// With a noise profile (1025 magnitudes of the noise analysis, average or
// automatic form, bin k at k x rate / 2048) the noise is known: each pair
// of channels (a last odd channel alone) goes through a two-channel Wiener
// filter built from the pair's smoothed spectral powers and cross power.
// Music that both channels share (the bass, a centred voice) is then kept
// by adding the channels coherently, where their independent hiss adds
// incoherently, instead of being pulled down with the hiss.
// Without a profile the effect follows the noise itself (NoiseTracker) and
// takes only what surely is noise: the MMSE log-spectral amplitude
// estimator on a decision-directed a-priori SNR, smoothed over frequency,
// weighted by the probability that a bin holds more than noise, channel by
// channel.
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
        // The profile's form: its powers (m_profilePowers) times this are the
        // noise's (C for the average form of C channels, 2.09 / C for the
        // automatic form).
        double profileScale = 0.0;
        PaddedRealFft fft;
        // The frame's even and odd samples, its bins' real and imaginary
        // parts and their powers.
        std::vector<float> even, odd, re, im, power;
        std::vector<float> posteriori, priori, wiener, correction;
    };
    // Two channels filtered together (second == first: a channel alone),
    // their powers and cross power smoothed over time (rows padded to a
    // multiple of four bins).
    struct Pair
    {
        std::size_t first = 0, second = 0;
        std::vector<float> power1, power2, crossRe, crossIm;
    };
    // A channel by its own gains; a pair (every stride-th sample from
    // `samples` on is one of its channels') by the two-channel filter.
    void ProcessChannel(Channel& channel, float* samples, std::size_t count);
    void ProcessPair(Pair& pair, float* samples, std::size_t count, std::size_t stride);
    // A channel's samples (every stride-th from `samples` on) joined to
    // those it holds; its processed samples out, the input before the
    // frame at `framed` dropped.
    void Take(Channel& channel, const float* samples, std::size_t count, std::size_t stride);
    void Give(Channel& channel, float* samples, std::size_t count, std::size_t stride, std::size_t framed);
    // The frame of m_frame samples from `frame` on, into the channel's bins;
    // the noise follows it.
    void AnalyzeFrame(Channel& channel, const float* frame);
    void TrackNoise(Channel& channel);
    void SuppressFrame(Channel& channel);
    // The two-channel Wiener filter on the pair's frames.
    void SuppressPair(Pair& pair);
    // Four bins of it from bin k on.
    void FilterPair(Pair& pair, Channel& one, Channel& two, std::size_t k, bool alone, float floorGain,
                    float overestimate);
    // The frame back to samples: its first half, added to the tail, goes out.
    void SynthesizeFrame(Channel& channel);

    int m_channelCount = 0;
    std::size_t m_frame = 2048, m_hop = 1024, m_bins = 1025;
    std::size_t m_rescaleAfter = 0, m_rescaleEvery = 1, m_trackEvery = 1;   // in frames
    double m_hopSeconds = 1024.0 / 44100.0;
    float m_pairSmoothing = 0.0f;
    std::vector<float> m_profile;          // the profile's magnitudes as given
    std::vector<float> m_profilePowers;    // their power at each of our bins, as the average form of one channel
    std::vector<float> m_window;
    std::vector<Channel> m_channels;
    std::vector<Pair> m_pairs;
    WorkerPool m_pool;
    ChannelRunner m_runner{m_pool};
};

} // namespace audiocore
