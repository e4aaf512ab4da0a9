#pragma once
// Rebuilds the clipped samples of one frame of audio as the sparsest
// spectrum consistent with what is known: the unclipped samples exactly,
// and clipped samples at or beyond the level they were clipped at, on the
// side they were clipped. Alternates between keeping the k largest
// coefficients of a twice-oversampled Fourier transform (k growing each
// round) and projecting back onto the consistent signals, with a dual
// term that carries what each projection could not reach (ADMM); it stops
// when the sparse and the consistent signal agree.

#include "fft/RealFft.h"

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
    // windowed, ready to be added to its neighbours.
    void Rebuild(std::span<const float> input, std::span<const std::int8_t> clipped, std::span<float> out);

private:
    void Analyse(const std::vector<float>& signal, std::vector<float>& bins);
    void Synthesise(const std::vector<float>& bins, std::vector<float>& signal);
    void KeepLargest(std::vector<float>& bins, std::size_t count);
    float LargestThreshold(std::size_t count);

    RealFft m_fft;
    std::vector<float> m_window, m_known, m_signal, m_bins, m_sparse, m_dual, m_buffer, m_magnitudes, m_candidates;
    std::vector<std::uint32_t> m_histogram;
};

} // namespace audiocore
