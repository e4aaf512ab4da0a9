#pragma once
// The Fourier transform of a real signal, four lanes at a time, for loops
// that transform the same frame back and forth hundreds of times and so
// can keep it in the transform's own layout: the signal split into its
// even and its odd samples, the spectrum into real and imaginary parts.
// Several times faster than RealFft, which keeps the interleaved layouts
// every other caller needs.

#include <cstddef>
#include <vector>

namespace audiocore {

class SplitRealFft
{
public:
    // length: a power of two, at least 32.
    void Configure(std::size_t length);
    std::size_t Length() const { return 2 * m_half; }
    // The bins of a transform: Length() / 2 + 1.
    std::size_t Bins() const { return m_half + 1; }

    // even[j] = x[2j], odd[j] = x[2j + 1] (Length() / 2 each) to the bins
    // X[k] = sum of x[n] e^(-2 pi i k n / Length()), k < Bins().
    void Forward(const float* even, const float* odd, float* re, float* im);
    // Back from the bins (the imaginary parts of the first and the last
    // ignored) to the samples, scaled by Length().
    void Inverse(const float* re, const float* im, float* even, float* odd);

private:
    struct Stage
    {
        std::size_t length, stride;
        // w, w^2, w^3 for each index of the stage (radix 4) or w alone (radix 2).
        std::vector<float> re1, im1, re2, im2, re3, im3;
    };
    // The complex transform of Length() / 2 points, in natural order.
    void Complex(const float* inRe, const float* inIm, float* outRe, float* outIm);
    static void Radix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi);
    static void FirstRadix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi);
    static void Radix2(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi);

    std::size_t m_half = 0;
    std::vector<Stage> m_stages;
    // e^(-2 pi i k / Length()) for the real transform's unpacking.
    std::vector<float> m_unpackRe, m_unpackIm;
    std::vector<float> m_re[2], m_im[2];
};

} // namespace audiocore
