#pragma once
// Follows the noise power in each bin of a short-time spectrum without a
// noise-only stretch: the expected noise power given each frame, weighted
// by the probability that the bin holds more than noise (MMSE-based speech
// presence probability, Gerkmann and Hendriks 2012), smoothed over time.
//
// A bin that rises well above the noise counts as present and leaves the
// estimate alone, so a held note is not taken for noise; only a bin that
// stays present for several seconds on end (the noise itself has risen) is
// let back in slowly. The time constants are in seconds, so the estimate
// moves at the same pace at every frame length and sample rate.
//
// Where nothing tells noise from sound, the same estimate creeps up under
// dense music (distorted guitars, cymbals), whose quietest frames look like
// noise: without a quiet lead-in it starts on the music and stays there.
// Floor() holds it under the least the bin's power has been over the last
// seconds, which noise always reaches and loud music rarely does; it is what
// an effect without any other word on the noise should take, at the price
// of taking less of the noise.

#include "effects/SimdMath.h"

#include <cstddef>
#include <span>
#include <vector>

namespace audiocore {

class NoiseTracker
{
public:
    // bins per frame and the time between frames; forgets all history.
    void Configure(std::size_t bins, double hopSeconds);
    void Reset();

    // One frame's powers (Configure's number of bins). The first frame that
    // is not digital silence starts the estimate at its own powers, none
    // more than 10 dB under its neighbours' (so that neither music at the
    // start nor a tone held from there is taken for noise); a bin still at
    // 0 takes its own next power. Digital silence leaves the estimate as
    // it was.
    void Update(const float* power);
    // Starts the estimate at a noise known beforehand (a noise profile)
    // instead of at the first frame heard, which may well be music.
    void Seed(std::span<const float> noise);
    // Settles about 1.5 dB below the mean power of steady noise: the frames
    // that rise furthest count partly as present.
    std::span<const float> Noise() const { return {m_noise.data(), m_bins}; }
    // Noise() held under 0.6 of the least power, lightly smoothed, of the
    // last fifteen seconds: for steady noise about 9 dB under its mean.
    std::span<const float> Floor() const { return {m_floor.data(), m_bins}; }

    // The probability that a bin of this power holds more than noise of the
    // given power, for a signal 13 dB above the noise when present.
    static float Presence(float power, float noise);
    static Vector4 Presence(Vector4 power, Vector4 noise)
    {
        // Without any noise, a bin holds more than noise wherever it holds anything.
        const Vector4 known = _mm_cmpgt_ps(noise, Vector4{});
        const Vector4 ratio = power / Select4(known, noise, Splat4(1.0f));
        const Vector4 exponent = _mm_min_ps(ratio * (kPresentSnr / (1.0f + kPresentSnr)), Splat4(80.0f));
        const Vector4 presence = 1.0f / (1.0f + (1.0f + kPresentSnr) * Exp4(-exponent));
        return Select4(known, presence, _mm_and_ps(_mm_cmpgt_ps(power, Vector4{}), Splat4(1.0f)));
    }

private:
    static constexpr float kPresentSnr = 20.0f;   // 13 dB

    void Start(const float* power);
    void Follow(const float* power);
    void Bound(const float* power);

    // The bins run four at a time: every row below is padded to a multiple
    // of four (m_stride) with bins of digital silence, which change nothing.
    std::size_t m_bins = 0, m_stride = 0;
    std::vector<float> m_power;   // the frame's powers, padded
    bool m_started = false;
    std::vector<float> m_noise;
    std::vector<float> m_averagePresence;   // to see a bin stuck at "present"
    float m_noiseSmoothing = 0.0f, m_presenceSmoothing = 0.0f;
    // The least of the smoothed powers, kept per part of the span looked
    // back over so that the oldest part can be dropped as a new one starts.
    std::vector<float> m_smoothed, m_floor;
    std::vector<float> m_leastInPart;   // a row of m_stride bins per part
    std::size_t m_partFrames = 1, m_frameInPart = 0, m_part = 0;
    float m_powerSmoothing = 0.0f;
};

} // namespace audiocore
