#pragma once
// The Fourier transform of a real frame padded with as many zeros to twice
// its length, and back to the frame, four lanes at a time, for loops that
// transform the same frame back and forth hundreds of times and so can
// keep it in the transform's own layouts: the frame split into its even
// and its odd samples, the spectrum into real and imaginary parts. The
// padding is neither read nor written. Several times faster than RealFft,
// which keeps the interleaved layouts every other caller needs. Configured
// unpadded, it is the transform of the frame itself, for callers that
// frame a stream.

#include <cstddef>
#include <vector>

namespace audiocore {

class PaddedRealFft
{
public:
    // frame: a power of two, at least 16.
    void Configure(std::size_t frame);
    // The transform of `length` samples (a power of two, at least 32)
    // without padding: Forward reads all of even and odd (length / 2
    // each) and Inverse writes all of them.
    void ConfigureUnpadded(std::size_t length);
    // The padded length, N.
    std::size_t Length() const { return 2 * m_half; }
    // The bins of a transform: the frame's length + 1.
    std::size_t Bins() const { return m_half + 1; }

    // even[j] = x[2j], odd[j] = x[2j + 1] (half the frame each) to the bins
    // X[k] = sum of x[n] e^(-2 pi i k n / N), k < Bins().
    void Forward(const float* even, const float* odd, float* re, float* im);
    // Back from the bins (the imaginary parts of the first and the last
    // ignored) to the frame, scaled by N.
    void Inverse(const float* re, const float* im, float* even, float* odd);

private:
    struct Stage
    {
        std::size_t length, stride;
        // w, w^2, w^3 for each index of the stage (radix 4) or w alone (radix 2).
        std::vector<float> re1, im1, re2, im2, re3, im3;
    };
    // The complex transform of N / 2 points, in natural order. padded: the
    // input's second half is zero and not read; halved: only the output's
    // first half is written.
    void Complex(const float* inRe, const float* inIm, float* outRe, float* outIm, bool padded, bool halved);
    static void FirstRadix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi, bool padded);
    template <bool halved>
    static void Radix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi);
    template <bool halved>
    static void Radix2(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi);

    void Plan(std::size_t half, bool padded);

    std::size_t m_half = 0;
    bool m_padded = true;
    std::vector<Stage> m_stages;
    // e^(-2 pi i k / Length()) for the real transform's unpacking.
    std::vector<float> m_unpackRe, m_unpackIm;
    std::vector<float> m_re[2], m_im[2];
};

} // namespace audiocore
