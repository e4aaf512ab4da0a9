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

namespace audiocore {

namespace {

const ParameterInfo kParameters[] = {
    {"Noise reduction", 0.0f, 1.0f, 0.3f, "%"},
};

const FactoryPreset kPresets[] = {
    {"Gentle", {0.2f}},
    {"Tape hiss", {0.5f}},
    {"Strong", {0.8f}},
};

constexpr std::size_t kHop = NoiseReduction::kFrame / 2;
constexpr double kFloorDb = 36.0;        // reduction at amount 1
constexpr double kDecisionDirected = 0.98;
constexpr double kMinimumPriori = 0.003; // -25 dB
// Minimum statistics: the periodogram smoothed over time (falling faster
// than it rises, so that the floor shows between notes), its minimum over
// kSubWindows stretches of kSubFrames frames (about 1.5 s), and the factor
// that takes that minimum of noise back to its mean (measured on noise).
constexpr double kSmoothing = 0.85;
constexpr double kFalling = 0.4;
constexpr std::size_t kSubFrames = 8;
constexpr std::size_t kSubWindows = 8;
constexpr double kMinimumBias = 7.5;

// A profile is the average Hamming-windowed magnitude (the engine's Fourier
// object: |X| x 2 / sqrt(N / 2)) of the selected channels' mean, or the
// automatic estimate over the channels' sum set 3.2 dB below the mean
// magnitude of noise. For noise of power S per sample in each of C
// independent channels the first reads S / C, the second C S / 2.09. The
// power per bin of our frames (square-root Hann, sum of squares N / 2)
// follows from the magnitude P as
//     lambda = P^2 (N / 2)^2 / (pi x sum of squared Hamming) x factor,
// with factor C for the first form and 2.09 / C for the second. Until the
// effect has seen enough of the recording to tell (the noise floor it
// follows itself), it takes the geometric mean of the two.
constexpr double kAutomaticOffset = 2.09;   // 10^(3.2 / 10)

double HammingSquares()
{
    double sum = 0.0;
    for (std::size_t n = 0; n < NoiseReduction::kFrame; ++n) {
        const double w = 0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * double(n) / double(NoiseReduction::kFrame - 1));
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
    float operator()(float v) const
    {
        if (v >= kHigh)
            return 1.0f;
        // E1(v) = -Euler's constant - ln v + O(v) for small v.
        if (v <= kLow)
            return 0.74930f / std::sqrt(std::max(v, 1e-30f));
        const std::uint32_t offset = Bits(v) - Bits(kLow);
        const std::size_t index = offset >> kShift;
        const float fraction = float(offset & ((1u << kShift) - 1)) * (1.0f / float(1u << kShift));
        return m_values[index] + fraction * (m_values[index + 1] - m_values[index]);
    }
    // Four values at once, the same arithmetic lane by lane; values
    // outside the table go one by one.
    Vector4 operator()(Vector4 v) const
    {
        const int inside = _mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(v, Splat4(kLow)), _mm_cmplt_ps(v, Splat4(kHigh))));
        if (inside != 0xF)
            return Vector4{(*this)(v[0]), (*this)(v[1]), (*this)(v[2]), (*this)(v[3])};
        const __m128i offset = _mm_sub_epi32(_mm_castps_si128(v), _mm_set1_epi32(int(Bits(kLow))));
        alignas(16) std::uint32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_srli_epi32(offset, kShift));
        const Vector4 fraction = Vector4(_mm_cvtepi32_ps(_mm_and_si128(offset, _mm_set1_epi32((1 << kShift) - 1)))) *
                                 (1.0f / float(1u << kShift));
        const Vector4 low{m_values[index[0]], m_values[index[1]], m_values[index[2]], m_values[index[3]]};
        const Vector4 high{m_values[index[0] + 1], m_values[index[1] + 1], m_values[index[2] + 1],
                           m_values[index[3] + 1]};
        return low + fraction * (high - low);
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

float Min(float a, float b)
{
    return std::min(a, b);
}

Vector4 Min(Vector4 a, Vector4 b)
{
    return _mm_min_ps(b, a);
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

NoiseReduction::NoiseReduction() : Effect(kParameters, kPresets)
{
    m_window.resize(kFrame);
    for (std::size_t n = 0; n < kFrame; ++n)
        m_window[n] = float(std::sin(std::numbers::pi * double(n) / double(kFrame)));
    Lsa();
}

std::span<const ParameterInfo> NoiseReduction::ParameterTable()
{
    return kParameters;
}

bool NoiseReduction::SetProfile(std::span<const float> profile)
{
    if (profile.size() != kBins)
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
    if (bytes.size() != kBins * 4)
        return false;
    std::vector<float> profile(kBins);
    std::memcpy(profile.data(), bytes.data(), bytes.size());
    return SetProfile(profile);
}

bool NoiseReduction::Configure(int, int channels)
{
    m_channelCount = channels;
    m_channels = std::vector<Channel>(std::size_t(channels));
    for (Channel& channel : m_channels)
        if (!channel.fft.setLength(kFrame))
            return false;
    Reset();
    return true;
}

void NoiseReduction::Reset()
{
    const double hamming = HammingSquares();
    const double half = double(kFrame) / 2.0;
    for (Channel& channel : m_channels) {
        channel.input.assign(kFrame - kHop, 0.0f);
        channel.accumulator.assign(kFrame, 0.0f);
        channel.output.assign(kHop, 0.0f);
        channel.outputRead = 0;
        channel.previousPower.assign(kBins, 0.0f);
        channel.previousGain.assign(kBins, 1.0f);
        channel.smoothed.assign(kBins, 0.0f);
        channel.subMinimum.assign(kBins, 0.0f);
        channel.minimum.assign(kBins, 0.0f);
        channel.pastMinimum.assign(kBins, std::numeric_limits<float>::max());
        channel.noise.assign(kBins, 0.0f);
        channel.pastMinima.assign(kSubWindows, std::vector<float>(kBins));
        channel.ratios.reserve(kBins);
        channel.frames = 0;
        channel.profileScale = half * half / (std::numbers::pi * hamming) * std::sqrt(kAutomaticOffset);
        channel.buffer.assign(kFrame + 2, 0.0f);
        channel.power.assign(kBins, 0.0f);
        channel.posteriori.assign(kBins, 0.0f);
        channel.priori.assign(kBins, 0.0f);
        channel.wiener.assign(kBins, 0.0f);
        channel.correction.assign(kBins, 0.0f);
    }
}

void NoiseReduction::Process(float* samples, std::size_t frames)
{
    m_runner.Run(samples, frames, m_channels.size(),
                 [&](std::size_t c, float* data, std::size_t count) { ProcessChannel(m_channels[c], data, count); });
}

void NoiseReduction::ProcessChannel(Channel& channel, float* samples, std::size_t count)
{
    std::size_t taken = 0;
    while (taken < count) {
        const std::size_t step = std::min(count - taken, kFrame - channel.input.size());
        channel.input.insert(channel.input.end(), samples + taken, samples + taken + step);
        taken += step;
        if (channel.input.size() == kFrame) {
            ProcessFrame(channel);
            channel.output.insert(channel.output.end(), channel.accumulator.begin(),
                                  channel.accumulator.begin() + std::ptrdiff_t(kHop));
            std::copy(channel.accumulator.begin() + std::ptrdiff_t(kHop), channel.accumulator.end(),
                      channel.accumulator.begin());
            std::fill(channel.accumulator.end() - std::ptrdiff_t(kHop), channel.accumulator.end(), 0.0f);
            channel.input.erase(channel.input.begin(), channel.input.begin() + std::ptrdiff_t(kHop));
        }
    }
    std::copy(channel.output.begin() + std::ptrdiff_t(channel.outputRead),
              channel.output.begin() + std::ptrdiff_t(channel.outputRead + count), samples);
    channel.outputRead += count;
    if (channel.outputRead > 8 * kHop) {
        channel.output.erase(channel.output.begin(), channel.output.begin() + std::ptrdiff_t(channel.outputRead));
        channel.outputRead = 0;
    }
}

void NoiseReduction::TrackNoiseFloor(Channel& channel, const std::vector<float>& power)
{
    const bool first = channel.frames == 0;
    const bool subWindowEnds = channel.frames % kSubFrames == kSubFrames - 1;
    const bool subWindowStarts = channel.frames % kSubFrames == 0;
    // Per bin, written once for single bins and for four at a time.
    const auto track = [&](std::size_t k, auto power, auto previous) {
        using T = decltype(power);
        // Falling fast, so that the floor shows between the notes.
        const T smoothing = power < previous ? T{} + float(kFalling) : T{} + float(kSmoothing);
        const T smoothed = first ? power : smoothing * previous + (1.0f - smoothing) * power;
        const T subMinimum = subWindowStarts ? smoothed : Min(Get<T>(channel.subMinimum, k), smoothed);
        Put(channel.smoothed, k, smoothed);
        Put(channel.subMinimum, k, subMinimum);
        Put(channel.minimum, k, float(kMinimumBias) * Min(subMinimum, Get<T>(channel.pastMinimum, k)));
    };
    std::size_t k = 0;
    for (; k + 4 <= kBins; k += 4)
        track(k, Load4(&power[k]), Load4(&channel.smoothed[k]));
    for (; k < kBins; ++k)
        track(k, power[k], channel.smoothed[k]);
    if (subWindowEnds) {
        // The newest sub-window's minima over the oldest's, in place.
        const std::size_t ended = channel.frames / kSubFrames;
        channel.pastMinima[ended % kSubWindows] = channel.subMinimum;
        const std::size_t kept = std::min(ended + 1, kSubWindows);
        channel.pastMinimum = channel.pastMinima.front();
        for (std::size_t w = 1; w < kept; ++w)
            for (std::size_t k = 0; k < kBins; ++k)
                channel.pastMinimum[k] = std::min(channel.pastMinimum[k], channel.pastMinima[w][k]);
    }
    ++channel.frames;

    if (m_profile.empty()) {
        channel.noise = channel.minimum;
        return;
    }
    // With a profile: its shape, at the level the floor shows once enough
    // has been seen, within the two forms' calibrations.
    const bool rescale = channel.frames >= kSubFrames * kSubWindows && channel.frames % 16 == 0;
    if (rescale) {
        std::vector<float>& ratios = channel.ratios;
        ratios.clear();
        const double base = channel.profileScale / std::sqrt(kAutomaticOffset);
        for (std::size_t k = 4; k < kBins; ++k) {
            const double expected = double(m_profile[k]) * m_profile[k] * base;
            if (expected > 0.0)
                ratios.push_back(float(channel.minimum[k] / expected));
        }
        if (!ratios.empty()) {
            auto middle = ratios.begin() + std::ptrdiff_t(ratios.size() / 2);
            std::nth_element(ratios.begin(), middle, ratios.end());
            const double c = std::max(1, m_channelCount);
            const double low = std::min(c, kAutomaticOffset / c) / 1.25, high = std::max(c, kAutomaticOffset / c) * 1.25;
            channel.profileScale = base * std::clamp(double(*middle), low, high);
        }
    }
    if (first || rescale)
        for (std::size_t k = 0; k < kBins; ++k)
            channel.noise[k] = float(double(m_profile[k]) * m_profile[k] * channel.profileScale);
}

void NoiseReduction::ProcessFrame(Channel& channel)
{
    float* buffer = channel.buffer.data();
    for (std::size_t n = 0; n < kFrame; n += 4)
        Store4(buffer + n, Load4(channel.input.data() + n) * Load4(m_window.data() + n));
    channel.fft.transform(buffer);

    // The bins' powers: the transform leaves them as pairs (re, im).
    float* power = channel.power.data();
    for (std::size_t k = 0; k + 4 <= kBins; k += 4) {
        const Vector4 a = Load4(buffer + 2 * k), b = Load4(buffer + 2 * k + 4);
        const Vector4 squaredA = a * a, squaredB = b * b;
        Store4(power + k, Vector4(_mm_shuffle_ps(squaredA, squaredB, _MM_SHUFFLE(2, 0, 2, 0))) +
                              Vector4(_mm_shuffle_ps(squaredA, squaredB, _MM_SHUFFLE(3, 1, 3, 1))));
    }
    power[kBins - 1] = buffer[2 * kBins - 2] * buffer[2 * kBins - 2] + buffer[2 * kBins - 1] * buffer[2 * kBins - 1];
    TrackNoiseFloor(channel, channel.power);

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
    const float* noise = channel.noise.data();
    const auto directed = float(kDecisionDirected), minimum = float(kMinimumPriori);
    const auto prioriOf = [&](auto power, auto noise, auto previousPower, auto previousGain, auto& gamma) {
        using T = decltype(power);
        const T inverse = T{} + 1.0f / Max(noise * overestimate, T{} + 1e-20f);
        gamma = power * inverse;
        const T previous = previousGain * previousGain * previousPower * inverse;
        return Max(T{} + minimum, directed * previous + (1.0f - directed) * Max(gamma - 1.0f, T{}));
    };
    std::size_t k = 0;
    for (; k + 4 <= kBins; k += 4) {
        Vector4 gamma;
        Store4(priori + k, prioriOf(Load4(power + k), Load4(noise + k), Load4(previousPower + k),
                                    Load4(previousGain + k), gamma));
        Store4(posteriori + k, gamma);
    }
    for (; k < kBins; ++k)
        priori[k] = prioriOf(power[k], noise[k], previousPower[k], previousGain[k], posteriori[k]);
    std::copy(power, power + kBins, previousPower);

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
    for (k = 1; k + 4 < kBins; k += 4)
        smooth(k, Load4(priori + k - 1), Load4(priori + k), Load4(priori + k + 1));
    for (; k < kBins; ++k)
        smooth(k, priori[k - 1], priori[k], priori[std::min(k + 1, kBins - 1)]);
    const LsaTable& lsa = Lsa();
    for (k = 0; k + 4 <= kBins; k += 4)
        Store4(v + k, lsa(Load4(v + k)));
    for (; k < kBins; ++k)
        v[k] = lsa(v[k]);
    // The gains, applied to the (re, im) pairs two bins at a time.
    float* gains = channel.previousGain.data();
    const Vector4 one = Splat4(1.0f), floor4 = Splat4(floorGain);
    for (k = 0; k + 4 <= kBins; k += 4) {
        const Vector4 gain = _mm_min_ps(one, Load4(wiener + k) * Load4(v + k));
        Store4(gains + k, gain);
        const Vector4 applied = Max4(gain, floor4);
        Store4(buffer + 2 * k, Load4(buffer + 2 * k) * Vector4(_mm_unpacklo_ps(applied, applied)));
        Store4(buffer + 2 * k + 4, Load4(buffer + 2 * k + 4) * Vector4(_mm_unpackhi_ps(applied, applied)));
    }
    for (; k < kBins; ++k) {
        const float gain = std::min(1.0f, wiener[k] * v[k]);
        gains[k] = gain;
        const float applied = std::max(gain, floorGain);
        buffer[2 * k] *= applied;
        buffer[2 * k + 1] *= applied;
    }

    channel.fft.inverse(buffer);
    const Vector4 scale = Splat4(1.0f / float(kFrame));
    float* accumulator = channel.accumulator.data();
    for (std::size_t n = 0; n < kFrame; n += 4)
        Store4(accumulator + n, Load4(accumulator + n) + Load4(buffer + n) * Load4(m_window.data() + n) * scale);
}

} // namespace audiocore
