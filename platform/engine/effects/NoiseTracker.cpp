#include "effects/NoiseTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace audiocore {

namespace {

// Hiss is steady: a slow estimate varies least, and follows a change of
// tape or disc within a second or two.
constexpr double kNoiseSeconds = 0.5;
// A bin present this long on end is taken as risen noise: long enough
// for the held notes of music, which the estimate must not follow.
constexpr double kStuckSeconds = 2.0;
constexpr float kStuck = 0.99f;
constexpr float kSilence = 1e-20f;   // far below the last bit of 24-bit audio
// The floor: powers smoothed over a few frames only, so that music's dips
// show, and the least of them over fifteen seconds, in five parts. Noise's
// least there is about a fifth of its mean; the floor is 0.6 of it. Much
// higher, and loud rock without hiss loses more than 2 % of its energy; any
// lower, and hiss is hardly touched.
constexpr double kFloorSmoothingSeconds = 0.05;
constexpr double kFloorSeconds = 15.0;
constexpr std::size_t kFloorParts = 5;
constexpr float kFloorShare = 0.6f;

float Smoothing(double hopSeconds, double seconds)
{
    return float(std::exp(-hopSeconds / seconds));
}

} // namespace

void NoiseTracker::Configure(std::size_t bins, double hopSeconds)
{
    m_bins = bins;
    m_stride = (bins + 3) / 4 * 4;
    m_power.assign(m_stride, 0.0f);
    m_noise.assign(m_stride, 0.0f);
    m_averagePresence.assign(m_stride, 0.0f);
    m_started = false;
    m_noiseSmoothing = Smoothing(hopSeconds, kNoiseSeconds);
    m_presenceSmoothing = Smoothing(hopSeconds, kStuckSeconds);
    m_powerSmoothing = Smoothing(hopSeconds, kFloorSmoothingSeconds);
    m_partFrames = std::max<std::size_t>(1, std::size_t(std::lround(kFloorSeconds / hopSeconds / kFloorParts)));
    m_smoothed.assign(m_stride, 0.0f);
    m_floor.assign(m_stride, 0.0f);
    m_leastInPart.assign(m_stride * kFloorParts, std::numeric_limits<float>::max());
    m_frameInPart = m_part = 0;
}

void NoiseTracker::Reset()
{
    m_started = false;
    std::fill(m_noise.begin(), m_noise.end(), 0.0f);
    std::fill(m_averagePresence.begin(), m_averagePresence.end(), 0.0f);
    std::fill(m_smoothed.begin(), m_smoothed.end(), 0.0f);
    std::fill(m_floor.begin(), m_floor.end(), 0.0f);
    std::fill(m_leastInPart.begin(), m_leastInPart.end(), std::numeric_limits<float>::max());
    m_frameInPart = m_part = 0;
}

float NoiseTracker::Presence(float power, float noise)
{
    return Presence(Splat4(power), Splat4(noise))[0];
}

void NoiseTracker::Update(const float* power)
{
    std::copy(power, power + m_bins, m_power.begin());
    if (!m_started) {
        m_started = std::any_of(power, power + m_bins, [](float p) { return p >= kSilence; });
        if (!m_started)
            return;
        Start(m_power.data());
        m_smoothed = m_power;
        m_floor = m_noise;
    } else {
        Follow(m_power.data());
        Bound(m_power.data());
    }
}

void NoiseTracker::Seed(std::span<const float> noise)
{
    Reset();
    std::copy(noise.begin(), noise.begin() + std::ptrdiff_t(m_bins), m_noise.begin());
    m_smoothed = m_noise;
    m_floor = m_noise;
    m_started = true;
}

// Digital silence lowers neither the smoothed powers nor their least.
void NoiseTracker::Bound(const float* power)
{
    float* part = &m_leastInPart[m_part * m_stride];
    const Vector4 smoothing = Splat4(m_powerSmoothing);
    for (std::size_t k = 0; k < m_stride; k += 4) {
        const Vector4 heard = _mm_cmpge_ps(Load4(power + k), Splat4(kSilence));
        const Vector4 smoothed =
            Select4(heard, smoothing * Load4(&m_smoothed[k]) + (1.0f - smoothing) * Load4(power + k), Load4(&m_smoothed[k]));
        Store4(&m_smoothed[k], smoothed);
        Store4(part + k, Select4(heard, _mm_min_ps(Load4(part + k), smoothed), Load4(part + k)));
        Vector4 least = Load4(part + k);
        for (std::size_t p = 0; p < kFloorParts; ++p)
            least = _mm_min_ps(least, Load4(&m_leastInPart[p * m_stride + k]));
        Store4(&m_floor[k], _mm_min_ps(Load4(&m_noise[k]), kFloorShare * least));
    }
    if (++m_frameInPart < m_partFrames)
        return;
    m_frameInPart = 0;
    m_part = (m_part + 1) % kFloorParts;
    std::fill_n(m_leastInPart.begin() + std::ptrdiff_t(m_part * m_stride), m_stride, std::numeric_limits<float>::max());
}

// Digital silence tells nothing about the noise under the sound; a bin
// without any noise yet takes the power it hears.
void NoiseTracker::Follow(const float* power)
{
    const Vector4 noiseSmoothing = Splat4(m_noiseSmoothing), presenceSmoothing = Splat4(m_presenceSmoothing);
    for (std::size_t k = 0; k < m_stride; k += 4) {
        const Vector4 heard = Load4(power + k), noise = Load4(&m_noise[k]), average = Load4(&m_averagePresence[k]);
        const Vector4 follows = _mm_cmpge_ps(heard, Splat4(kSilence));
        const Vector4 known = _mm_cmpgt_ps(noise, Vector4{});
        Vector4 presence = Presence(heard, noise);
        const Vector4 averaged = presenceSmoothing * average + (1.0f - presenceSmoothing) * presence;
        presence = Select4(_mm_cmpgt_ps(averaged, Splat4(kStuck)), _mm_min_ps(presence, Splat4(kStuck)), presence);
        const Vector4 expected = (1.0f - presence) * heard + presence * noise;
        const Vector4 followed = noiseSmoothing * noise + (1.0f - noiseSmoothing) * expected;
        Store4(&m_noise[k], Select4(follows, Select4(known, followed, heard), noise));
        Store4(&m_averagePresence[k], Select4(_mm_and_ps(follows, known), averaged, average));
    }
}

void NoiseTracker::Start(const float* power)
{
    // Each bin's own power, but no more than a tenth of the mean that the
    // median of its neighbours shows (the median of an exponential
    // distribution is ln 2 of its mean). An estimate that starts low lets
    // the noise through for the first seconds; one that starts on music
    // (a recording that starts without a quiet lead-in) takes the music for
    // noise until the music falls silent.
    constexpr std::size_t kReach = 16;
    constexpr float kUnderNeighbours = 0.1f;
    std::vector<float> neighbours;
    for (std::size_t k = 0; k < m_bins; ++k) {
        const std::size_t first = k > kReach ? k - kReach : 0, end = std::min(m_bins, k + kReach + 1);
        neighbours.assign(power + first, power + end);
        auto middle = neighbours.begin() + std::ptrdiff_t(neighbours.size() / 2);
        std::nth_element(neighbours.begin(), middle, neighbours.end());
        m_noise[k] = std::min(power[k], kUnderNeighbours * *middle / std::numbers::ln2_v<float>);
    }
}

} // namespace audiocore
