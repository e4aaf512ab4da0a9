#include "effects/SparseDeclipFrame.h"

#include "effects/SimdMath.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

namespace audiocore {

namespace {

// The search stops at this many coefficients, agreed or not. Tones agree
// well before it; a dense recording is noise-like over a frame and agrees
// with no sparse spectrum, and every coefficient let in beyond this fits
// its known samples better while its rebuilt peaks stray further from the
// music (and costs another pair of transforms).
constexpr int kMostRounds = 200;
// Coefficients kept more each round.
constexpr std::size_t kGrowth = 1;
// The sparse and the consistent signal agree when their difference holds
// this share of the frame's energy. Holding out for closer agreement only
// lets more coefficients in, which fit the clipped peaks of a steady tone
// with partials that are not there.
constexpr double kAgreement = 1e-3;
// The number of lanes set in a mask of four.
constexpr std::uint8_t kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
// The histogram of the powers takes their leading bits from here on.
constexpr int kBucketShift = 20;

} // namespace

void SparseDeclipFrame::Configure(std::size_t length)
{
    m_window.resize(length);
    for (std::size_t n = 0; n < length; ++n)
        m_window[n] = float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / double(length)));
    m_fft.Configure(length);
    for (Signal* signal : {&m_signal, &m_low, &m_high}) {
        signal->even.assign(length / 2, 0.0f);
        signal->odd.assign(length / 2, 0.0f);
    }
    for (Spectrum* spectrum : {&m_bins, &m_sparse, &m_dual}) {
        spectrum->re.assign(m_fft.Bins(), 0.0f);
        spectrum->im.assign(m_fft.Bins(), 0.0f);
    }
    m_magnitudes.resize(m_fft.Bins());
}

// The count-th largest power: a histogram of the powers' leading bits
// (their order is that of the non-negative floats) narrows the search to
// the few bins of one bucket, far cheaper than selecting among them all.
float SparseDeclipFrame::LargestThreshold(std::size_t count)
{
    std::size_t bucket = (std::bit_cast<std::uint32_t>(m_largest) >> kBucketShift) + 1, above = 0;
    while (above + m_histogram[bucket - 1] < count)
        above += m_histogram[--bucket];
    --bucket;
    m_candidates.clear();
    const __m128i wanted = _mm_set1_epi32(int(bucket));
    const std::size_t size = m_magnitudes.size();
    std::size_t k = 0;
    for (; k + 4 <= size; k += 4) {
        const Vector4 power = Load4(m_magnitudes.data() + k);
        const __m128i in = _mm_cmpeq_epi32(_mm_srli_epi32(_mm_castps_si128(power), kBucketShift), wanted);
        if (const int lanes = _mm_movemask_ps(_mm_castsi128_ps(in)); lanes != 0)
            for (int lane = 0; lane < 4; ++lane)
                if ((lanes >> lane & 1) != 0)
                    m_candidates.push_back(power[lane]);
    }
    for (; k < size; ++k)
        if (std::bit_cast<std::uint32_t>(m_magnitudes[k]) >> kBucketShift == bucket)
            m_candidates.push_back(m_magnitudes[k]);
    const auto nth = m_candidates.begin() + std::ptrdiff_t(m_candidates.size() - (count - above));
    std::nth_element(m_candidates.begin(), nth, m_candidates.end());
    return *nth;
}

double SparseDeclipFrame::UpdateDual()
{
    float* binsRe = m_bins.re.data();
    float* binsIm = m_bins.im.data();
    float* sparseRe = m_sparse.re.data();
    float* sparseIm = m_sparse.im.data();
    float* dualRe = m_dual.re.data();
    float* dualIm = m_dual.im.data();
    float* powers = m_magnitudes.data();
    m_histogram.assign(std::size_t(1) << (31 - kBucketShift), 0);
    const auto count = [&](float power) { ++m_histogram[std::bit_cast<std::uint32_t>(power) >> kBucketShift]; };
    // The bins but the last, four at a time: the frame's length is a
    // multiple of 4.
    const std::size_t body = m_fft.Bins() - 1;
    Vector4 sum{}, largest{};
    for (std::size_t k = 0; k < body; k += 4) {
        const Vector4 binRe = Load4(binsRe + k), binIm = Load4(binsIm + k);
        const Vector4 gapRe = binRe - Load4(sparseRe + k), gapIm = binIm - Load4(sparseIm + k);
        const Vector4 re = Load4(dualRe + k) + gapRe, im = Load4(dualIm + k) + gapIm;
        Store4(dualRe + k, re);
        Store4(dualIm + k, im);
        sum += gapRe * gapRe + gapIm * gapIm;
        const Vector4 nextRe = binRe + re, nextIm = binIm + im;
        const Vector4 power = nextRe * nextRe + nextIm * nextIm;
        Store4(sparseRe + k, nextRe);
        Store4(sparseIm + k, nextIm);
        Store4(powers + k, power);
        largest = Max4(largest, power);
        for (int lane = 0; lane < 4; ++lane)
            count(power[lane]);
    }
    const float gapRe = binsRe[body] - sparseRe[body], gapIm = binsIm[body] - sparseIm[body];
    dualRe[body] += gapRe;
    dualIm[body] += gapIm;
    sparseRe[body] = binsRe[body] + dualRe[body];
    sparseIm[body] = binsIm[body] + dualIm[body];
    powers[body] = sparseRe[body] * sparseRe[body] + sparseIm[body] * sparseIm[body];
    count(powers[body]);
    m_largest = std::max({largest[0], largest[1], largest[2], largest[3], powers[body]});
    return double(sum[0]) + sum[1] + sum[2] + sum[3] + double(gapRe) * gapRe + double(gapIm) * gapIm;
}

void SparseDeclipFrame::KeepLargest(std::size_t count)
{
    const std::size_t size = m_fft.Bins(), body = size - 1;
    float* binsRe = m_bins.re.data();
    float* binsIm = m_bins.im.data();
    float* sparseRe = m_sparse.re.data();
    float* sparseIm = m_sparse.im.data();
    const float* dualRe = m_dual.re.data();
    const float* dualIm = m_dual.im.data();
    const float* powers = m_magnitudes.data();
    const float threshold = count < size ? LargestThreshold(count) : 0.0f;
    const Vector4 least = Splat4(threshold);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < body; k += 4) {
        const Vector4 keep = _mm_cmpge_ps(Load4(powers + k), least);
        kept += kBits[_mm_movemask_ps(keep)];
        const Vector4 re = _mm_and_ps(keep, Load4(sparseRe + k)), im = _mm_and_ps(keep, Load4(sparseIm + k));
        Store4(sparseRe + k, re);
        Store4(sparseIm + k, im);
        Store4(binsRe + k, re - Load4(dualRe + k));
        Store4(binsIm + k, im - Load4(dualIm + k));
    }
    if (powers[body] >= threshold) {
        ++kept;
    } else {
        sparseRe[body] = 0.0f;
        sparseIm[body] = 0.0f;
    }
    binsRe[body] = sparseRe[body] - dualRe[body];
    binsIm[body] = sparseIm[body] - dualIm[body];
    // Of the bins level with the threshold, the first ones count.
    for (std::size_t k = size; kept > count && k-- > 0;) {
        if (powers[k] == threshold) {
            sparseRe[k] = sparseIm[k] = 0.0f;
            binsRe[k] = -dualRe[k];
            binsIm[k] = -dualIm[k];
            --kept;
        }
    }
}

void SparseDeclipFrame::Project()
{
    const std::size_t half = m_window.size() / 2;
    const float scale = 1.0f / float(m_fft.Length());
    for (auto [signal, low, high] : {std::tuple(&m_signal.even, &m_low.even, &m_high.even),
                                     std::tuple(&m_signal.odd, &m_low.odd, &m_high.odd)}) {
        float* x = signal->data();
        const float* lows = low->data();
        const float* highs = high->data();
        for (std::size_t j = 0; j < half; ++j)
            x[j] = std::min(std::max(x[j] * scale, lows[j]), highs[j]);
    }
}

double SparseDeclipFrame::Rebuild(std::span<const float> input, std::span<const std::int8_t> clipped,
                                  std::span<float> out)
{
    const std::size_t n = m_window.size();
    constexpr float kFar = std::numeric_limits<float>::max();
    double energy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float known = input[i] * m_window[i];
        energy += double(known) * known;
        const std::size_t j = i / 2;
        std::vector<float>& signal = i % 2 == 0 ? m_signal.even : m_signal.odd;
        std::vector<float>& low = i % 2 == 0 ? m_low.even : m_low.odd;
        std::vector<float>& high = i % 2 == 0 ? m_high.even : m_high.odd;
        signal[j] = known;
        low[j] = clipped[i] < 0 ? -kFar : known;
        high[j] = clipped[i] > 0 ? kFar : known;
    }
    m_fft.Forward(m_signal.even.data(), m_signal.odd.data(), m_bins.re.data(), m_bins.im.data());
    // No gap yet: the dual term starts at zero.
    m_sparse = m_bins;
    std::fill(m_dual.re.begin(), m_dual.re.end(), 0.0f);
    std::fill(m_dual.im.begin(), m_dual.im.end(), 0.0f);
    UpdateDual();
    // Parseval for the padded transform: twice the length per unit of energy.
    const double spectralEnergy = energy * double(2 * n);
    std::size_t keep = kGrowth;
    double gap = 0.0;
    for (int round = 0; round < kMostRounds; ++round, keep += kGrowth) {
        KeepLargest(keep);
        m_fft.Inverse(m_bins.re.data(), m_bins.im.data(), m_signal.even.data(), m_signal.odd.data());
        Project();
        m_fft.Forward(m_signal.even.data(), m_signal.odd.data(), m_bins.re.data(), m_bins.im.data());
        // The half spectrum holds each bin but the ends once instead of twice.
        gap = 2.0 * UpdateDual();
        if (gap <= kAgreement * spectralEnergy)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] = (i % 2 == 0 ? m_signal.even : m_signal.odd)[i / 2];
    return spectralEnergy > 0.0 ? gap / spectralEnergy : 0.0;
}

} // namespace audiocore
