#pragma once
// Rebuilds the clipped samples of one frame of audio as the sparsest
// spectrum consistent with what is known: the unclipped samples exactly,
// and clipped samples at or beyond the level they were clipped at, on the
// side they were clipped. Alternates between keeping the k largest
// coefficients of a twice-oversampled Fourier transform (k growing each
// round) and projecting back onto the consistent signals, with a dual
// term that carries what each projection could not reach (ADMM); it stops
// when the sparse and the consistent signal agree.

#include "effects/PaddedRealFft.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audiocore {

class SparseDeclipFrame
{
public:
    // Frames of `length` samples (even), weighted by a periodic Hann window,
    // so that frames a quarter of it apart add up to twice the signal.
    void Configure(std::size_t length);
    std::size_t Length() const { return m_window.size(); }

    // input: the frame's samples; clipped: +1 for a sample clipped at the
    // top, -1 at the bottom, 0 for a known one. out: the rebuilt frame,
    // windowed, ready to be added to its neighbours. Returns how far the
    // sparse and the consistent signal still lie apart at the end, as a
    // share of the input frame's energy: small where a sparse spectrum
    // fits what is known.
    double Rebuild(std::span<const float> input, std::span<const std::int8_t> clipped, std::span<float> out);

private:
    // A signal and a spectrum in the transform's split layouts.
    struct Signal
    {
        std::vector<float> even, odd;
    };
    struct Spectrum
    {
        std::vector<float> re, im;
    };
    // Carries the gap between the consistent spectrum (m_bins) and the
    // sparse one into the dual term, then m_sparse = m_bins + m_dual and
    // the histogram of its powers; the gap's energy.
    double UpdateDual();
    // m_sparse as its `count` largest bins, and m_bins as what of them the
    // dual term has not yet carried.
    void KeepLargest(std::size_t count);
    float LargestThreshold(std::size_t count);
    // m_signal within the bounds the known and the clipped samples set.
    void Project();

    PaddedRealFft m_fft;
    std::vector<float> m_window, m_magnitudes, m_candidates;
    Signal m_signal;
    // Each sample's least and largest consistent value.
    Signal m_low, m_high;
    Spectrum m_bins, m_sparse, m_dual;
    std::vector<std::uint32_t> m_histogram;
    // The largest of m_magnitudes, whose bucket is the highest in use.
    float m_largest = 0.0f;
};

} // namespace audiocore
