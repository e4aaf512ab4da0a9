#include "effects/NoiseReduction.h"

#include "effects/SimdMath.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

namespace audiocore {

namespace {

const ParameterInfo kNoiseReductionParameters[] = {
    {"Noise reduction", 0.0f, 1.0f, 0.3f, "%"},
};

const FactoryPreset kNoiseReductionPresets[] = {
    {"Gentle", {0.2f}},
    {"Tape hiss", {0.5f}},
    {"Strong", {0.8f}},
};

constexpr double kFloorDb = 36.0;        // reduction at amount 1
constexpr double kDecisionDirected = 0.98;
constexpr double kMinimumPriori = 0.003; // -25 dB
constexpr double kFrameSeconds = 2048.0 / 44100.0;
// With a profile, the level the tracker shows is looked at once it has
// heard this much, and again at this interval.
constexpr double kRescaleAfterSeconds = 1.5, kRescaleEverySeconds = 0.37;
// The tracker settles this far under the mean power of steady noise.
constexpr double kTrackerBias = 0.708;   // -1.5 dB
// With a profile the tracker only tells its forms apart: it hears a frame
// about this often, which follows the noise as well at a quarter of the
// work.
constexpr double kProfileTrackingSeconds = 0.09;
// The two-channel filter's powers are smoothed over this long: long enough
// that a bin of hiss alone does not look like music for a frame, short
// enough to follow a note's attack within a frame or two.
constexpr double kPairSmoothingSeconds = 0.15;
// Smoothed so, the power of a bin of hiss alone strays a third and more
// above its mean; the music's power is what rises above twice it, so that
// such a bin is taken down to the floor.
constexpr float kOverSubtraction = 2.0f;

// A profile is the average Hamming-windowed magnitude (the engine's Fourier
// object: |X| x 2 / sqrt(N / 2)) of the selected channels' mean, or the
// automatic estimate over the channels' sum set 3.2 dB below the mean
// magnitude of noise, both of 2048-point frames. For noise of power S per
// sample in each of C independent channels the first reads S / C, the
// second C S / 2.09. The power per bin of 2048-point frames (square-root
// Hann, sum of squares N / 2) follows from the magnitude P as
//     lambda = P^2 (N / 2)^2 / (pi x sum of squared Hamming) x factor,
// with factor C for the first form and 2.09 / C for the second (1 for an
// average of one channel of several); frames of another length hold it in
// proportion to theirs. Until the effect has heard enough of the recording
// to tell which (the noise it follows itself, started at the profile), it
// takes the first, the form of a noise analysis of a quiet stretch, which
// the user runs right before a noise reduction of a selection that may be
// too short to tell.
constexpr double kAutomaticOffset = 2.09;   // 10^(3.2 / 10)
constexpr std::size_t kProfileFrame = 2 * (NoiseReduction::kProfileBins - 1);

double HammingSquares()
{
    double sum = 0.0;
    for (std::size_t n = 0; n < kProfileFrame; ++n) {
        const double w = 0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * double(n) / double(kProfileFrame - 1));
        sum += w * w;
    }
    return sum;
}

// E1, the exponential integral, for v > 0.
double ExponentialIntegral(double v)
{
    if (v < 1.0) {
        double sum = 0.0, term = 1.0;
        for (int k = 1; k < 40; ++k) {
            term *= -v / k;
            sum += term / k;
        }
        return -0.5772156649015329 - std::log(v) - sum;
    }
    // Continued fraction (modified Lentz).
    double b = v + 1.0, c = 1e300, d = 1.0 / b, h = d;
    for (int i = 1; i < 200; ++i) {
        const double a = -double(i) * i;
        b += 2.0;
        d = 1.0 / (a * d + b);
        c = b + a / c;
        const double delta = c * d;
        h *= delta;
        if (std::fabs(delta - 1.0) < 1e-12)
            break;
    }
    return h * std::exp(-v);
}

// exp(E1(v) / 2), the log-spectral amplitude estimator's correction, from a
// table over log v. The table is indexed by the bits of v as a float, which
// climb by the same step for every doubling of v: their log in all but
// name, without computing one for every bin of every frame.
class LsaTable
{
public:
    static constexpr float kLow = 1e-5f, kHigh = 30.0f;
    static constexpr int kShift = 16;   // 2^(23 - kShift) entries per octave

    LsaTable()
    {
        const std::size_t size = ((Bits(kHigh) - Bits(kLow)) >> kShift) + 2;
        m_values.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            const float v = std::bit_cast<float>(Bits(kLow) + (std::uint32_t(i) << kShift));
            m_values[i] = float(std::exp(0.5 * ExponentialIntegral(double(v))));
        }
    }
    float operator()(float v) const { return (*this)(Splat4(v))[0]; }
    // Four values at once. Beyond the table's upper end the correction is
    // 1; below its lower end E1(v) = -Euler's constant - ln v + O(v).
    Vector4 operator()(Vector4 v) const
    {
        const Vector4 inside = Clamp4(v, kLow, kHigh);
        const __m128i offset = _mm_sub_epi32(_mm_castps_si128(inside), _mm_set1_epi32(int(Bits(kLow))));
        alignas(16) std::uint32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_srli_epi32(offset, kShift));
        const Vector4 fraction = Vector4(_mm_cvtepi32_ps(_mm_and_si128(offset, _mm_set1_epi32((1 << kShift) - 1)))) *
                                 (1.0f / float(1u << kShift));
        const Vector4 low{m_values[index[0]], m_values[index[1]], m_values[index[2]], m_values[index[3]]};
        const Vector4 high{m_values[index[0] + 1], m_values[index[1] + 1], m_values[index[2] + 1],
                           m_values[index[3] + 1]};
        const Vector4 small = 0.74930f / Vector4(_mm_sqrt_ps(Max4(v, Splat4(1e-30f))));
        return Select4(_mm_cmpge_ps(v, Splat4(kHigh)), Splat4(1.0f),
                       Select4(_mm_cmple_ps(v, Splat4(kLow)), small, low + fraction * (high - low)));
    }

private:
    static std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
    std::vector<float> m_values;
};

// The larger of two values, for the loops written once for single bins and
// for four at a time.
float Max(float a, float b)
{
    return std::max(a, b);
}

Vector4 Max(Vector4 a, Vector4 b)
{
    return Max4(a, b);
}

// One bin or four bins of a vector of bins.
template <class T>
T Get(const std::vector<float>& bins, std::size_t k)
{
    if constexpr (std::is_same_v<T, float>)
        return bins[k];
    else
        return Load4(&bins[k]);
}

void Put(std::vector<float>& bins, std::size_t k, float value)
{
    bins[k] = value;
}

void Put(std::vector<float>& bins, std::size_t k, Vector4 value)
{
    Store4(&bins[k], value);
}

const LsaTable& Lsa()
{
    static const LsaTable table;
    return table;
}

} // namespace

NoiseReduction::NoiseReduction() : Effect(kNoiseReductionParameters, kNoiseReductionPresets)
{
    Lsa();
}

std::span<const ParameterInfo> NoiseReduction::ParameterTable()
{
    return kNoiseReductionParameters;
}

std::size_t NoiseReduction::FrameLength(int rate)
{
    const double wanted = std::max(1.0, kFrameSeconds * rate);
    const auto length = std::size_t(1) << std::lround(std::log2(wanted));
    return std::max<std::size_t>(length, 256);
}

bool NoiseReduction::SetProfile(std::span<const float> profile)
{
    if (profile.size() != kProfileBins)
        return false;
    for (float value : profile)
        if (!std::isfinite(value) || value < 0.0f)
            return false;
    m_profile.assign(profile.begin(), profile.end());
    Reset();
    return true;
}

std::vector<std::uint8_t> NoiseReduction::SaveExtra() const
{
    std::vector<std::uint8_t> bytes(m_profile.size() * 4);
    if (!m_profile.empty())
        std::memcpy(bytes.data(), m_profile.data(), bytes.size());
    return bytes;
}

bool NoiseReduction::LoadExtra(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) {
        m_profile.clear();
        Reset();
        return true;
    }
    if (bytes.size() != kProfileBins * 4)
        return false;
    std::vector<float> profile(kProfileBins);
    std::memcpy(profile.data(), bytes.data(), bytes.size());
    return SetProfile(profile);
}

bool NoiseReduction::Configure(int rate, int channels)
{
    if (rate <= 0)
        return false;
    m_channelCount = channels;
    m_frame = FrameLength(rate);
    m_hop = m_frame / 2;
    m_bins = m_frame / 2 + 1;
    m_hopSeconds = double(m_hop) / rate;
    m_rescaleAfter = std::size_t(kRescaleAfterSeconds / m_hopSeconds);
    m_rescaleEvery = std::max<std::size_t>(1, std::size_t(kRescaleEverySeconds / m_hopSeconds));
    m_trackEvery = std::max<std::size_t>(1, std::size_t(std::lround(kProfileTrackingSeconds / m_hopSeconds)));
    m_pairSmoothing = float(std::exp(-m_hopSeconds / kPairSmoothingSeconds));
    m_window.resize(m_frame);
    for (std::size_t n = 0; n < m_frame; ++n)
        m_window[n] = float(std::sin(std::numbers::pi * double(n) / double(m_frame)));
    m_channels = std::vector<Channel>(std::size_t(channels));
    for (Channel& channel : m_channels)
        channel.fft.ConfigureUnpadded(m_frame);
    m_pairs.clear();
    for (std::size_t c = 0; c < m_channels.size(); c += 2) {
        Pair& pair = m_pairs.emplace_back();
        pair.first = c;
        pair.second = std::min(c + 1, m_channels.size() - 1);
    }
    Reset();
    return true;
}

void NoiseReduction::Reset()
{
    const double half = double(kProfileFrame) / 2.0;
    const double perBin = half * half / (std::numbers::pi * HammingSquares()) * double(m_frame) / double(kProfileFrame);
    // The profile's power at each of our bins, bin k of ours lying at bin
    // k x 2048 / N of the profile's.
    m_profilePowers.assign(m_profile.empty() ? 0 : m_bins, 0.0f);
    const double step = double(kProfileFrame) / double(m_frame);
    for (std::size_t k = 0; k < m_profilePowers.size(); ++k) {
        const double at = std::min(double(k) * step, double(kProfileBins - 1));
        const auto low = std::size_t(at);
        const std::size_t high = std::min(low + 1, kProfileBins - 1);
        const double fraction = at - double(low);
        const double lowPower = double(m_profile[low]) * m_profile[low];
        const double highPower = double(m_profile[high]) * m_profile[high];
        m_profilePowers[k] = float(perBin * (lowPower + fraction * (highPower - lowPower)));
    }
    for (Channel& channel : m_channels) {
        channel.input.assign(m_frame - m_hop, 0.0f);
        channel.tail.assign(m_hop, 0.0f);
        channel.output.assign(m_hop, 0.0f);
        channel.outputRead = 0;
        channel.previousPower.assign(m_bins, 0.0f);
        channel.previousGain.assign(m_bins, 1.0f);
        channel.tracker.Configure(m_bins, m_profile.empty() ? m_hopSeconds : m_hopSeconds * double(m_trackEvery));
        // The pair's filter runs four bins at a time over these: their last
        // few are padded with bins of nothing.
        const std::size_t padded = (m_bins + 3) / 4 * 4;
        channel.noise.assign(padded, 0.0f);
        channel.re.assign(padded, 0.0f);
        channel.im.assign(padded, 0.0f);
        channel.power.assign(m_bins, 0.0f);
        channel.ratios.reserve(m_bins);
        channel.frames = 0;
        channel.profileScale = std::max(1, m_channelCount);
        channel.even.assign(m_hop, 0.0f);
        channel.odd.assign(m_hop, 0.0f);
        channel.posteriori.assign(m_bins, 0.0f);
        channel.priori.assign(m_bins, 0.0f);
        channel.wiener.assign(m_bins, 0.0f);
        channel.correction.assign(m_bins, 0.0f);
    }
    for (Pair& pair : m_pairs) {
        const std::size_t padded = (m_bins + 3) / 4 * 4;
        pair.power1.assign(padded, 0.0f);
        pair.power2.assign(padded, 0.0f);
        pair.crossRe.assign(padded, 0.0f);
        pair.crossIm.assign(padded, 0.0f);
    }
}

void NoiseReduction::Process(float* samples, std::size_t frames)
{
    if (!HasProfile()) {
        m_runner.Run(samples, frames, m_channels.size(), [&](std::size_t c, float* data, std::size_t count) {
            ProcessChannel(m_channels[c], data, count);
        });
        return;
    }
    // A pair at a time, straight from the interleaved samples: stereo runs
    // on the caller's thread alone, without handing anything over.
    m_pool.Run(m_pairs.size(),
               [&](std::size_t, std::size_t p) { ProcessPair(m_pairs[p], samples, frames, m_channels.size()); });
}

void NoiseReduction::ProcessChannel(Channel& channel, float* samples, std::size_t count)
{
    Take(channel, samples, count, 1);
    std::size_t at = 0;
    for (; at + m_frame <= channel.input.size(); at += m_hop) {
        AnalyzeFrame(channel, channel.input.data() + at);
        SuppressFrame(channel);
        SynthesizeFrame(channel);
    }
    Give(channel, samples, count, 1, at);
}

void NoiseReduction::ProcessPair(Pair& pair, float* samples, std::size_t count, std::size_t stride)
{
    Channel& one = m_channels[pair.first];
    Channel& two = m_channels[pair.second];
    const bool alone = pair.first == pair.second;
    Take(one, samples + pair.first, count, stride);
    if (!alone)
        Take(two, samples + pair.second, count, stride);
    std::size_t at = 0;
    for (; at + m_frame <= one.input.size(); at += m_hop) {
        AnalyzeFrame(one, one.input.data() + at);
        if (!alone)
            AnalyzeFrame(two, two.input.data() + at);
        SuppressPair(pair);
        SynthesizeFrame(one);
        if (!alone)
            SynthesizeFrame(two);
    }
    Give(one, samples + pair.first, count, stride, at);
    if (!alone)
        Give(two, samples + pair.second, count, stride, at);
}

void NoiseReduction::Take(Channel& channel, const float* samples, std::size_t count, std::size_t stride)
{
    const std::size_t held = channel.input.size();
    channel.input.resize(held + count);
    for (std::size_t i = 0; i < count; ++i)
        channel.input[held + i] = samples[i * stride];
}

void NoiseReduction::Give(Channel& channel, float* samples, std::size_t count, std::size_t stride, std::size_t framed)
{
    // The frames start a hop apart; what is left after the last goes to
    // the front for the next call.
    channel.input.erase(channel.input.begin(), channel.input.begin() + std::ptrdiff_t(framed));
    const float* output = channel.output.data() + channel.outputRead;
    for (std::size_t i = 0; i < count; ++i)
        samples[i * stride] = output[i];
    channel.outputRead += count;
    if (channel.outputRead > 8 * m_hop) {
        channel.output.erase(channel.output.begin(), channel.output.begin() + std::ptrdiff_t(channel.outputRead));
        channel.outputRead = 0;
    }
}

void NoiseReduction::AnalyzeFrame(Channel& channel, const float* input)
{
    // The windowed frame as the transform takes it: its even samples and
    // its odd ones.
    const float* window = m_window.data();
    float* even = channel.even.data();
    float* odd = channel.odd.data();
    for (std::size_t n = 0; n < m_frame; n += 8) {
        const Vector4 a = Load4(input + n) * Load4(window + n), b = Load4(input + n + 4) * Load4(window + n + 4);
        Store4(even + n / 2, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        Store4(odd + n / 2, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    float* re = channel.re.data();
    float* im = channel.im.data();
    channel.fft.Forward(even, odd, re, im);

    float* power = channel.power.data();
    std::size_t k = 0;
    for (; k + 4 <= m_bins; k += 4) {
        const Vector4 a = Load4(re + k), b = Load4(im + k);
        Store4(power + k, a * a + b * b);
    }
    for (; k < m_bins; ++k)
        power[k] = re[k] * re[k] + im[k] * im[k];
    TrackNoise(channel);
}

void NoiseReduction::TrackNoise(Channel& channel)
{
    const float* power = channel.power.data();
    // The first frame is half the silence in front of the recording, which
    // would start the tracker 3 dB low.
    const bool first = channel.frames == 0;
    ++channel.frames;
    if (m_profile.empty()) {
        if (!first)
            channel.tracker.Update(power);
        std::copy(channel.tracker.Floor().begin(), channel.tracker.Floor().end(), channel.noise.begin());
        return;
    }
    // With a profile: its shape, at the level of whichever of the two forms
    // the tracker, started at the profile, comes closer to once it has
    // heard enough.
    if (first) {
        for (std::size_t k = 0; k < m_bins; ++k)
            channel.noise[k] = float(m_profilePowers[k] * channel.profileScale);
        channel.tracker.Seed({channel.noise.data(), m_bins});
        return;
    }
    if (channel.frames % m_trackEvery == 0)
        channel.tracker.Update(power);
    if (channel.frames < m_rescaleAfter || channel.frames % m_rescaleEvery != 0)
        return;
    const std::span<const float> tracked = channel.tracker.Noise();
    std::vector<float>& ratios = channel.ratios;
    ratios.clear();
    for (std::size_t k = m_bins / 256; k < m_bins; ++k)
        if (m_profilePowers[k] > 0.0f && tracked[k] > 0.0f)
            ratios.push_back(float(tracked[k] / (m_profilePowers[k] * kTrackerBias)));
    if (ratios.empty())
        return;
    auto middle = ratios.begin() + std::ptrdiff_t(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    const double c = m_channelCount;
    double nearest = 1.0;
    for (double form : {c, kAutomaticOffset / c})
        if (std::fabs(std::log(form / *middle)) < std::fabs(std::log(nearest / *middle)))
            nearest = form;
    channel.profileScale = nearest;
    for (std::size_t k = 0; k < m_bins; ++k)
        channel.noise[k] = float(m_profilePowers[k] * channel.profileScale);
}

void NoiseReduction::SuppressFrame(Channel& channel)
{
    float* re = channel.re.data();
    float* im = channel.im.data();
    const float* power = channel.power.data();
    const float* noise = channel.noise.data();
    const float amount = Parameter(Amount);
    const auto floorGain = float(std::pow(10.0, -kFloorDb * amount / 20.0));
    const auto overestimate = float(1.0 + 0.5 * amount);

    // Decision-directed a-priori SNR, then smoothed over neighbouring bins,
    // which keeps isolated peaks of noise from ringing on ("musical noise").
    // Four bins at a time; the last bin alone.
    float* posteriori = channel.posteriori.data();
    float* priori = channel.priori.data();
    float* previousPower = channel.previousPower.data();
    const float* previousGain = channel.previousGain.data();
    const auto directed = float(kDecisionDirected), minimum = float(kMinimumPriori);
    const auto prioriOf = [&](auto power, auto noise, auto previousPower, auto previousGain, auto& gamma) {
        using T = decltype(power);
        const T inverse = T{} + 1.0f / Max(noise * overestimate, T{} + 1e-20f);
        gamma = power * inverse;
        const T previous = previousGain * previousGain * previousPower * inverse;
        return Max(T{} + minimum, directed * previous + (1.0f - directed) * Max(gamma - 1.0f, T{}));
    };
    std::size_t k = 0;
    for (; k + 4 <= m_bins; k += 4) {
        Vector4 gamma;
        Store4(priori + k, prioriOf(Load4(power + k), Load4(noise + k), Load4(previousPower + k),
                                    Load4(previousGain + k), gamma));
        Store4(posteriori + k, gamma);
    }
    for (; k < m_bins; ++k)
        priori[k] = prioriOf(power[k], noise[k], previousPower[k], previousGain[k], posteriori[k]);
    std::copy(power, power + m_bins, previousPower);

    // The estimator's gain: the Wiener gain of the smoothed a-priori SNR
    // times the log-spectral correction of v = wiener x posteriori.
    // Four bins at a time between the first and the last, whose missing
    // neighbours are themselves.
    float* wiener = channel.wiener.data();
    float* v = channel.correction.data();
    const auto smooth = [&](std::size_t k, auto left, auto middle, auto right) {
        const auto xi = 0.25f * left + 0.5f * middle + 0.25f * right;
        const auto w = xi / (1.0f + xi);
        Put(channel.wiener, k, w);
        Put(channel.correction, k, w * Get<decltype(middle)>(channel.posteriori, k));
    };
    smooth(0, priori[0], priori[0], priori[1]);
    for (k = 1; k + 4 < m_bins; k += 4)
        smooth(k, Load4(priori + k - 1), Load4(priori + k), Load4(priori + k + 1));
    for (; k < m_bins; ++k)
        smooth(k, priori[k - 1], priori[k], priori[std::min(k + 1, m_bins - 1)]);
    const LsaTable& lsa = Lsa();
    for (k = 0; k + 4 <= m_bins; k += 4)
        Store4(v + k, lsa(Load4(v + k)));
    for (; k < m_bins; ++k)
        v[k] = lsa(v[k]);
    // The gains, weighted by the probability that the bin holds more than
    // noise: between the estimator's gain where it surely does and the
    // floor where it surely does not, so that the noise's own peaks, which
    // the estimator lets through for a frame or two, are pulled down too.
    float* gains = channel.previousGain.data();
    const Vector4 floor = Splat4(floorGain), logFloor = Splat4(std::log(floorGain));
    const auto weighted = [&](Vector4 gain, Vector4 power, Vector4 noise) {
        const Vector4 presence = NoiseTracker::Presence(power, noise);
        const Vector4 kept = Max4(gain, floor);
        return Select4(_mm_cmpge_ps(presence, Splat4(1.0f)), kept, Exp4(logFloor + presence * (Log4(kept) - logFloor)));
    };
    for (k = 0; k + 4 <= m_bins; k += 4) {
        const Vector4 gain = _mm_min_ps(Splat4(1.0f), Load4(wiener + k) * Load4(v + k));
        Store4(gains + k, gain);
        const Vector4 applied = weighted(gain, Load4(power + k), Load4(noise + k));
        Store4(re + k, Load4(re + k) * applied);
        Store4(im + k, Load4(im + k) * applied);
    }
    for (; k < m_bins; ++k) {
        gains[k] = std::min(1.0f, wiener[k] * v[k]);
        const float applied = weighted(Splat4(gains[k]), Splat4(power[k]), Splat4(noise[k]))[0];
        re[k] *= applied;
        im[k] *= applied;
    }
}

void NoiseReduction::SuppressPair(Pair& pair)
{
    const float amount = Parameter(Amount);
    const auto floorGain = float(std::pow(10.0, -kFloorDb * amount / 20.0));
    const auto overestimate = float(1.0 + 0.5 * amount);
    const bool alone = pair.first == pair.second;
    Channel& one = m_channels[pair.first];
    Channel& two = m_channels[pair.second];
    // Four bins at a time, the last four padded with bins of nothing.
    for (std::size_t k = 0; k < m_bins; k += 4)
        FilterPair(pair, one, two, k, alone, floorGain, overestimate);
}

void NoiseReduction::FilterPair(Pair& pair, Channel& one, Channel& two, std::size_t k, bool alone, float floorGain,
                                float overestimate)
{
    // The music's powers and cross power are the smoothed ones less the
    // noise's (which has no cross power: the channels' hiss is
    // independent), held where a power matrix can be; the filter is
    // W = music (music + noise)^-1, mixed with the floor's share of the
    // input. A channel alone is the same with a single power.
    const Vector4 smoothing = Splat4(m_pairSmoothing), fresh = Splat4(1.0f - m_pairSmoothing);
    float* re1 = one.re.data() + k;
    float* im1 = one.im.data() + k;
    float* re2 = two.re.data() + k;
    float* im2 = two.im.data() + k;
    const Vector4 x1r = Load4(re1), x1i = Load4(im1), x2r = Load4(re2), x2i = Load4(im2);
    const Vector4 p1 = smoothing * Load4(&pair.power1[k]) + fresh * (x1r * x1r + x1i * x1i);
    const Vector4 p2 = smoothing * Load4(&pair.power2[k]) + fresh * (x2r * x2r + x2i * x2i);
    const Vector4 cr = smoothing * Load4(&pair.crossRe[k]) + fresh * (x1r * x2r + x1i * x2i);
    const Vector4 ci = smoothing * Load4(&pair.crossIm[k]) + fresh * (x1i * x2r - x1r * x2i);
    Store4(&pair.power1[k], p1);
    Store4(&pair.power2[k], p2);
    Store4(&pair.crossRe[k], cr);
    Store4(&pair.crossIm[k], ci);
    const Vector4 n1 = Load4(one.noise.data() + k), n2 = Load4(two.noise.data() + k);
    const Vector4 s1 = Max4(p1 - kOverSubtraction * n1, Vector4{}), s2 = Max4(p2 - kOverSubtraction * n2, Vector4{});
    const Vector4 most = s1 * s2, cross = alone ? Vector4{} : cr * cr + ci * ci;
    const Vector4 shrink = alone ? Vector4{} : Vector4(_mm_sqrt_ps(most / Max4(Max4(cross, most), Splat4(1e-30f))));
    const Vector4 br = cr * shrink, bi = ci * shrink, b2 = _mm_min_ps(cross, most);
    const Vector4 t1 = s1 + overestimate * n1, t2 = s2 + overestimate * n2;
    const Vector4 det = t1 * t2 - b2;
    // Digital silence (nothing heard and no noise): left as it is.
    const Vector4 known = _mm_cmpgt_ps(det, Splat4(1e-30f));
    const Vector4 inverse = (1.0f - floorGain) / Max4(det, Splat4(1e-30f));
    const Vector4 keep1 = Select4(known, floorGain + (s1 * t2 - b2) * inverse, Splat4(1.0f));
    const Vector4 keep2 = Select4(known, floorGain + (s2 * t1 - b2) * inverse, Splat4(1.0f));
    // W12 = b (t1 - s1) / det, W21 = conj(b) (t2 - s2) / det.
    const Vector4 from2 = Select4(known, (t1 - s1) * inverse, Vector4{}), from1 = Select4(known, (t2 - s2) * inverse, Vector4{});
    const Vector4 w12r = br * from2, w12i = bi * from2, w21r = br * from1, w21i = -bi * from1;
    Store4(re1, keep1 * x1r + w12r * x2r - w12i * x2i);
    Store4(im1, keep1 * x1i + w12r * x2i + w12i * x2r);
    if (!alone) {
        Store4(re2, keep2 * x2r + w21r * x1r - w21i * x1i);
        Store4(im2, keep2 * x2i + w21r * x1i + w21i * x1r);
    }
}

void NoiseReduction::SynthesizeFrame(Channel& channel)
{
    const float* re = channel.re.data();
    const float* im = channel.im.data();
    // Back to the frame (scaled by its length), windowed again: its first
    // half added to the last frame's second half goes out, its second half
    // waits for the next frame.
    const float* window = m_window.data();
    float* even = channel.even.data();
    float* odd = channel.odd.data();
    channel.fft.Inverse(re, im, even, odd);
    const Vector4 scale = Splat4(1.0f / float(m_frame));
    const std::size_t out = channel.output.size();
    channel.output.resize(out + m_hop);
    float* output = channel.output.data() + out;
    float* tail = channel.tail.data();
    const auto windowed = [&](std::size_t n) {
        const Vector4 e = Load4(even + n / 2), o = Load4(odd + n / 2);
        return std::pair<Vector4, Vector4>{Vector4(_mm_unpacklo_ps(e, o)) * Load4(window + n) * scale,
                                           Vector4(_mm_unpackhi_ps(e, o)) * Load4(window + n + 4) * scale};
    };
    for (std::size_t n = 0; n < m_hop; n += 8) {
        const auto [low, high] = windowed(n);
        Store4(output + n, Load4(tail + n) + low);
        Store4(output + n + 4, Load4(tail + n + 4) + high);
    }
    // 0 + x, as the sum above: -0 comes out as +0.
    for (std::size_t n = m_hop; n < m_frame; n += 8) {
        const auto [low, high] = windowed(n);
        Store4(tail + n - m_hop, Vector4{} + low);
        Store4(tail + n - m_hop + 4, Vector4{} + high);
    }
}

} // namespace audiocore
