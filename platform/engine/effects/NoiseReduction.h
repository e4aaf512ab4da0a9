#pragma once
// Noise Reduction: short-time spectral suppression with the MMSE
// log-spectral amplitude estimator and a decision-directed a-priori SNR,
// smoothed over frequency, on 2048-point frames (50 % overlap, square-root
// Hann windows) of the engine's FFT.
//
// The noise comes from a noise profile (1025 magnitudes of the noise
// analysis, average or automatic form) when one was given; without one the
// effect follows the noise floor itself (minimum statistics). The amount
// sets how far the noise is pulled down (0: not at all, 1: by 36 dB).

#include "effects/Effect.h"
#include "effects/SegmentStream.h"
#include "effects/WorkerPool.h"
#include "fft/RealFft.h"

#include <vector>

namespace audiocore {

class NoiseReduction final : public Effect
{
public:
    enum ParameterIndex { Amount };
    static constexpr std::size_t kFrame = 2048;
    static constexpr std::size_t kBins = kFrame / 2 + 1;

    NoiseReduction();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "NoiseReduction"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return kFrame; }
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
        std::vector<float> input;        // samples not yet framed
        std::vector<float> accumulator;  // overlap-add of processed frames
        std::vector<float> output;       // samples due out
        std::size_t outputRead = 0;
        std::vector<float> previousPower, previousGain;
        std::vector<float> smoothed, subMinimum, minimum, noise;
        // The minima of the last kSubWindows sub-windows, the newest
        // written over the oldest.
        std::vector<std::vector<float>> pastMinima;
        std::vector<float> pastMinimum;   // the least of pastMinima
        std::vector<float> ratios;        // scratch of the profile's rescaling
        std::size_t frames = 0;
        double profileScale = 0.0;
        RealFft fft;
        std::vector<float> buffer, power, posteriori, priori, wiener, correction;
    };
    void ProcessChannel(Channel& channel, float* samples, std::size_t count);
    void ProcessFrame(Channel& channel);
    void TrackNoiseFloor(Channel& channel, const std::vector<float>& power);

    int m_channelCount = 0;
    std::vector<float> m_profile;   // noise power per bin at 1 x the profile's calibration
    std::vector<float> m_window;
    std::vector<Channel> m_channels;
    WorkerPool m_pool;
    ChannelRunner m_runner{m_pool};
};

} // namespace audiocore
