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
        std::vector<float> even, odd;     // a frame's even and odd samples
        // The frames framed by the current call, one row of bins each: their
        // real and imaginary parts, their powers and the noise power heard.
        std::vector<float> re, im, power, noiseRows;
        std::size_t framed = 0;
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
    // Frames the channel's samples (every stride-th from `samples` on) and
    // keeps their spectra.
    void Analyze(Channel& channel, const float* samples, std::size_t count, std::size_t stride);
    // The frame of m_frame samples from `frame` on, into the channel's rows.
    void AnalyzeFrame(Channel& channel, const float* frame);
    void TrackNoise(Channel& channel, const float* power);
    // The suppression of one channel's framed rows by its own gains.
    void SuppressAlone(Channel& channel);
    void SuppressFrame(Channel& channel, float* re, float* im, const float* power, const float* noise);
    // The two-channel Wiener filter on a pair's framed rows.
    void SuppressPair(Pair& pair);
    // One frame's rows of a pair (of the first channel twice for one alone).
    struct PairBins
    {
        float *re1, *im1, *re2, *im2;
        const float *noise1, *noise2;
    };
    // Four bins from bin k of the rows on; the pair's smoothed powers of
    // them from stateAt + k.
    void FilterPair(Pair& pair, const PairBins& bins, std::size_t k, bool alone, float floorGain, float overestimate,
                    std::size_t stateAt = 0);
    // The framed rows back to samples; `count` of them go out, every
    // stride-th from `samples` on.
    void Synthesize(Channel& channel, float* samples, std::size_t count, std::size_t stride);
    void SynthesizeFrame(Channel& channel, const float* re, const float* im);

    int m_channelCount = 0;
    std::size_t m_frame = 2048, m_hop = 1024, m_bins = 1025;
    std::size_t m_rescaleAfter = 0, m_rescaleEvery = 1;   // in frames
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
