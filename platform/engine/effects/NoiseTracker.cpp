#include "effects/NoiseTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace audiocore {

namespace {

constexpr float kPresentSnr = 20.0f;   // 13 dB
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
    m_noise.assign(bins, 0.0f);
    m_averagePresence.assign(bins, 0.0f);
    m_started = false;
    m_noiseSmoothing = Smoothing(hopSeconds, kNoiseSeconds);
    m_presenceSmoothing = Smoothing(hopSeconds, kStuckSeconds);
    m_powerSmoothing = Smoothing(hopSeconds, kFloorSmoothingSeconds);
    m_partFrames = std::max<std::size_t>(1, std::size_t(std::lround(kFloorSeconds / hopSeconds / kFloorParts)));
    m_smoothed.assign(bins, 0.0f);
    m_floor.assign(bins, 0.0f);
    m_leastInPart.assign(bins * kFloorParts, std::numeric_limits<float>::max());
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
    if (noise <= 0.0f)
        return power > 0.0f ? 1.0f : 0.0f;
    const float exponent = std::min(power / noise * (kPresentSnr / (1.0f + kPresentSnr)), 80.0f);
    return 1.0f / (1.0f + (1.0f + kPresentSnr) * std::exp(-exponent));
}

void NoiseTracker::Update(const float* power)
{
    if (!m_started) {
        m_started = std::any_of(power, power + m_noise.size(), [](float p) { return p >= kSilence; });
        if (!m_started)
            return;
        Start(power);
        std::copy(power, power + m_noise.size(), m_smoothed.begin());
        m_floor = m_noise;
    } else {
        Follow(power);
        Bound(power);
    }
}

void NoiseTracker::Bound(const float* power)
{
    const std::size_t bins = m_noise.size();
    float* part = &m_leastInPart[m_part * bins];
    for (std::size_t k = 0; k < bins; ++k) {
        // Digital silence lowers neither.
        if (power[k] >= kSilence) {
            m_smoothed[k] = m_powerSmoothing * m_smoothed[k] + (1.0f - m_powerSmoothing) * power[k];
            part[k] = std::min(part[k], m_smoothed[k]);
        }
        float least = part[k];
        for (std::size_t p = 0; p < kFloorParts; ++p)
            least = std::min(least, m_leastInPart[p * bins + k]);
        m_floor[k] = std::min(m_noise[k], kFloorShare * least);
    }
    if (++m_frameInPart < m_partFrames)
        return;
    m_frameInPart = 0;
    m_part = (m_part + 1) % kFloorParts;
    std::fill_n(m_leastInPart.begin() + std::ptrdiff_t(m_part * bins), bins, std::numeric_limits<float>::max());
}

void NoiseTracker::Follow(const float* power)
{
    for (std::size_t k = 0; k < m_noise.size(); ++k) {
        float& noise = m_noise[k];
        // Digital silence tells nothing about the noise under the sound.
        if (power[k] < kSilence)
            continue;
        if (noise <= 0.0f) {
            noise = power[k];
            continue;
        }
        float presence = Presence(power[k], noise);
        float& average = m_averagePresence[k];
        average = m_presenceSmoothing * average + (1.0f - m_presenceSmoothing) * presence;
        if (average > kStuck)
            presence = std::min(presence, kStuck);
        const float expected = (1.0f - presence) * power[k] + presence * noise;
        noise = m_noiseSmoothing * noise + (1.0f - m_noiseSmoothing) * expected;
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
    for (std::size_t k = 0; k < m_noise.size(); ++k) {
        const std::size_t first = k > kReach ? k - kReach : 0, end = std::min(m_noise.size(), k + kReach + 1);
        neighbours.assign(power + first, power + end);
        auto middle = neighbours.begin() + std::ptrdiff_t(neighbours.size() / 2);
        std::nth_element(neighbours.begin(), middle, neighbours.end());
        m_noise[k] = std::min(power[k], kUnderNeighbours * *middle / std::numbers::ln2_v<float>);
    }
}

} // namespace audiocore
