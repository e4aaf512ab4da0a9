#include "effects/SparseDeclipFrame.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

constexpr int kMostRounds = 400;
// Coefficients kept more each round.
constexpr std::size_t kGrowth = 1;
// The sparse and the consistent signal agree when their difference holds
// this share of the frame's energy. Holding out for closer agreement only
// lets more coefficients in, which fit the clipped peaks of a steady tone
// with partials that are not there.
constexpr double kAgreement = 1e-3;

} // namespace

void SparseDeclipFrame::Configure(std::size_t length)
{
    m_window.resize(length);
    for (std::size_t n = 0; n < length; ++n)
        m_window[n] = float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / double(length)));
    m_fft.setLength(2 * length);
    m_buffer.resize(2 * length + 2);
}

// The transform of the frame padded to twice its length.
void SparseDeclipFrame::Analyse(const std::vector<float>& signal, std::vector<float>& bins)
{
    const std::size_t n = m_window.size();
    std::copy(signal.begin(), signal.end(), m_buffer.begin());
    std::fill(m_buffer.begin() + std::ptrdiff_t(n), m_buffer.end(), 0.0f);
    m_fft.transform(m_buffer.data());
    bins.assign(m_buffer.begin(), m_buffer.end());
}

// The least-squares inverse of Analyse: the inverse transform's first half.
void SparseDeclipFrame::Synthesise(const std::vector<float>& bins, std::vector<float>& signal)
{
    const std::size_t n = m_window.size();
    std::copy(bins.begin(), bins.end(), m_buffer.begin());
    m_fft.inverse(m_buffer.data());
    const float scale = 1.0f / float(2 * n);
    signal.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        signal[i] = m_buffer[i] * scale;
}

// The count-th largest power: a histogram of the powers' leading bits
// (their order is that of the non-negative floats) narrows the search to
// the few bins of one bucket, far cheaper than selecting among them all.
float SparseDeclipFrame::LargestThreshold(std::size_t count)
{
    constexpr int kShift = 20;
    m_histogram.assign(std::size_t(1) << (31 - kShift), 0);
    for (const float power : m_magnitudes)
        ++m_histogram[std::bit_cast<std::uint32_t>(power) >> kShift];
    std::size_t bucket = m_histogram.size(), above = 0;
    while (above + m_histogram[bucket - 1] < count)
        above += m_histogram[--bucket];
    --bucket;
    m_candidates.clear();
    for (const float power : m_magnitudes)
        if (std::bit_cast<std::uint32_t>(power) >> kShift == bucket)
            m_candidates.push_back(power);
    const auto nth = m_candidates.begin() + std::ptrdiff_t(m_candidates.size() - (count - above));
    std::nth_element(m_candidates.begin(), nth, m_candidates.end());
    return *nth;
}

void SparseDeclipFrame::KeepLargest(std::vector<float>& bins, std::size_t count)
{
    const std::size_t size = bins.size() / 2;
    if (count >= size)
        return;
    m_magnitudes.resize(size);
    for (std::size_t k = 0; k < size; ++k)
        m_magnitudes[k] = bins[2 * k] * bins[2 * k] + bins[2 * k + 1] * bins[2 * k + 1];
    const float threshold = LargestThreshold(count);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < size; ++k) {
        if (m_magnitudes[k] >= threshold && kept < count) {
            ++kept;
        } else {
            bins[2 * k] = 0.0f;
            bins[2 * k + 1] = 0.0f;
        }
    }
}

void SparseDeclipFrame::Rebuild(std::span<const float> input, std::span<const std::int8_t> clipped,
                                std::span<float> out)
{
    const std::size_t n = m_window.size();
    m_known.resize(n);
    double energy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        m_known[i] = input[i] * m_window[i];
        energy += double(m_known[i]) * m_known[i];
    }
    m_signal = m_known;
    Analyse(m_signal, m_bins);
    m_dual.assign(m_bins.size(), 0.0f);
    // Parseval for the padded transform: twice the length per unit of energy.
    const double enough = kAgreement * energy * double(2 * n);
    std::size_t keep = kGrowth;
    for (int round = 0; round < kMostRounds; ++round, keep += kGrowth) {
        m_sparse.resize(m_bins.size());
        for (std::size_t k = 0; k < m_bins.size(); ++k)
            m_sparse[k] = m_bins[k] + m_dual[k];
        KeepLargest(m_sparse, keep);
        for (std::size_t k = 0; k < m_bins.size(); ++k)
            m_bins[k] = m_sparse[k] - m_dual[k];
        Synthesise(m_bins, m_signal);
        for (std::size_t i = 0; i < n; ++i) {
            if (clipped[i] > 0)
                m_signal[i] = std::max(m_signal[i], m_known[i]);
            else if (clipped[i] < 0)
                m_signal[i] = std::min(m_signal[i], m_known[i]);
            else
                m_signal[i] = m_known[i];
        }
        Analyse(m_signal, m_bins);
        double distance = 0.0;
        for (std::size_t k = 0; k < m_bins.size(); ++k) {
            const float difference = m_bins[k] - m_sparse[k];
            m_dual[k] += difference;
            distance += double(difference) * difference;
        }
        // The half spectrum holds each bin but the ends once instead of twice.
        if (2.0 * distance <= enough)
            break;
    }
    std::copy(m_signal.begin(), m_signal.end(), out.begin());
}

} // namespace audiocore
