#include "effects/PaddedRealFft.h"

#include "effects/SimdMath.h"

#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

struct Complex4
{
    Vector4 re, im;
};

Complex4 Load(const float* re, const float* im, std::size_t at)
{
    return {Load4(re + at), Load4(im + at)};
}

void Store(float* re, float* im, std::size_t at, Complex4 z)
{
    Store4(re + at, z.re);
    Store4(im + at, z.im);
}

Complex4 operator+(Complex4 a, Complex4 b)
{
    return {a.re + b.re, a.im + b.im};
}

Complex4 operator-(Complex4 a, Complex4 b)
{
    return {a.re - b.re, a.im - b.im};
}

Complex4 operator*(Complex4 a, Complex4 w)
{
    return {a.re * w.re - a.im * w.im, a.re * w.im + a.im * w.re};
}

// a - i b and a + i b.
Complex4 MinusI(Complex4 a, Complex4 b)
{
    return {a.re + b.im, a.im - b.re};
}

Complex4 PlusI(Complex4 a, Complex4 b)
{
    return {a.re - b.im, a.im + b.re};
}

Vector4 Reversed(Vector4 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3));
}

// The four outputs of one radix-4 butterfly before their twiddles.
struct Butterfly
{
    Complex4 y0, y1, y2, y3;
};

Butterfly Radix4Butterfly(Complex4 a, Complex4 b, Complex4 c, Complex4 d)
{
    const Complex4 apc = a + c, amc = a - c, bpd = b + d, bmd = b - d;
    return {apc + bpd, MinusI(amc, bmd), apc - bpd, PlusI(amc, bmd)};
}

} // namespace

void PaddedRealFft::Configure(std::size_t frame)
{
    Plan(frame, true);
}

void PaddedRealFft::ConfigureUnpadded(std::size_t length)
{
    Plan(length / 2, false);
}

// half: the points of the complex transform, half the real one's.
void PaddedRealFft::Plan(std::size_t half, bool padded)
{
    m_padded = padded;
    if (half == m_half)
        return;
    const std::size_t length = 2 * half;
    m_half = half;
    m_stages.clear();
    const auto fill = [](std::vector<float>& re, std::vector<float>& im, std::size_t count, double step) {
        re.resize(count);
        im.resize(count);
        for (std::size_t p = 0; p < count; ++p) {
            re[p] = float(std::cos(step * double(p)));
            im[p] = float(-std::sin(step * double(p)));
        }
    };
    std::size_t n = half, stride = 1;
    for (; n >= 4; n /= 4, stride *= 4) {
        Stage& stage = m_stages.emplace_back(Stage{n, stride, {}, {}, {}, {}, {}, {}});
        const double step = 2.0 * std::numbers::pi / double(n);
        fill(stage.re1, stage.im1, n / 4, step);
        fill(stage.re2, stage.im2, n / 4, 2.0 * step);
        fill(stage.re3, stage.im3, n / 4, 3.0 * step);
    }
    if (n == 2) {
        Stage& stage = m_stages.emplace_back(Stage{n, stride, {}, {}, {}, {}, {}, {}});
        fill(stage.re1, stage.im1, 1, 0.0);
    }
    fill(m_unpackRe, m_unpackIm, half / 2 + 1, 2.0 * std::numbers::pi / double(length));
    for (int i = 0; i < 2; ++i) {
        m_re[i].assign(half, 0.0f);
        m_im[i].assign(half, 0.0f);
    }
}

// The first stage (stride 1) runs four butterflies side by side, whose
// outputs lie next to each other once transposed.
void PaddedRealFft::FirstRadix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi,
                                bool padded)
{
    const std::size_t m = stage.length / 4;
    for (std::size_t p = 0; p < m; p += 4) {
        const Complex4 zero{};
        Butterfly out = Radix4Butterfly(Load(xr, xi, p), Load(xr, xi, p + m),
                                        padded ? zero : Load(xr, xi, p + 2 * m),
                                        padded ? zero : Load(xr, xi, p + 3 * m));
        out.y1 = out.y1 * Load(stage.re1.data(), stage.im1.data(), p);
        out.y2 = out.y2 * Load(stage.re2.data(), stage.im2.data(), p);
        out.y3 = out.y3 * Load(stage.re3.data(), stage.im3.data(), p);
        _MM_TRANSPOSE4_PS(out.y0.re, out.y1.re, out.y2.re, out.y3.re);
        _MM_TRANSPOSE4_PS(out.y0.im, out.y1.im, out.y2.im, out.y3.im);
        Store(yr, yi, 4 * p, out.y0);
        Store(yr, yi, 4 * p + 4, out.y1);
        Store(yr, yi, 4 * p + 8, out.y2);
        Store(yr, yi, 4 * p + 12, out.y3);
    }
}

// halved: the last stage, whose stride is a quarter of the transform.
template <bool halved>
void PaddedRealFft::Radix4(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi)
{
    const std::size_t m = stage.length / 4, s = stage.stride;
    for (std::size_t p = 0; p < m; ++p) {
        const Complex4 w1{Splat4(stage.re1[p]), Splat4(stage.im1[p])};
        const Complex4 w2{Splat4(stage.re2[p]), Splat4(stage.im2[p])};
        const Complex4 w3{Splat4(stage.re3[p]), Splat4(stage.im3[p])};
        for (std::size_t q = 0; q < s; q += 4) {
            const Butterfly out = Radix4Butterfly(Load(xr, xi, q + s * p), Load(xr, xi, q + s * (p + m)),
                                                  Load(xr, xi, q + s * (p + 2 * m)), Load(xr, xi, q + s * (p + 3 * m)));
            Store(yr, yi, q + s * 4 * p, out.y0);
            Store(yr, yi, q + s * (4 * p + 1), out.y1 * w1);
            if constexpr (halved)
                continue;
            Store(yr, yi, q + s * (4 * p + 2), out.y2 * w2);
            Store(yr, yi, q + s * (4 * p + 3), out.y3 * w3);
        }
    }
}

// halved: the last stage, whose stride is half the transform.
template <bool halved>
void PaddedRealFft::Radix2(const Stage& stage, const float* xr, const float* xi, float* yr, float* yi)
{
    const std::size_t m = stage.length / 2, s = stage.stride;
    for (std::size_t p = 0; p < m; ++p) {
        const Complex4 w{Splat4(stage.re1[p]), Splat4(stage.im1[p])};
        for (std::size_t q = 0; q < s; q += 4) {
            const Complex4 a = Load(xr, xi, q + s * p), b = Load(xr, xi, q + s * (p + m));
            Store(yr, yi, q + s * 2 * p, a + b);
            if constexpr (!halved)
                Store(yr, yi, q + s * (2 * p + 1), (a - b) * w);
        }
    }
}

// Stockham's form: each stage reads one buffer and writes the other, and
// the result comes out in natural order. The input may be the output, or
// the second scratch buffer.
void PaddedRealFft::Complex(const float* inRe, const float* inIm, float* outRe, float* outIm, bool padded,
                            bool halved)
{
    const float *xr = inRe, *xi = inIm;
    for (std::size_t i = 0; i < m_stages.size(); ++i) {
        const bool last = i + 1 == m_stages.size();
        float* yr = last ? outRe : m_re[i % 2].data();
        float* yi = last ? outIm : m_im[i % 2].data();
        const Stage& stage = m_stages[i];
        if (stage.stride == 1)
            FirstRadix4(stage, xr, xi, yr, yi, padded);
        else if (stage.length == 2 && halved && last)
            Radix2<true>(stage, xr, xi, yr, yi);
        else if (stage.length == 2)
            Radix2<false>(stage, xr, xi, yr, yi);
        else if (halved && last)
            Radix4<true>(stage, xr, xi, yr, yi);
        else
            Radix4<false>(stage, xr, xi, yr, yi);
        xr = yr;
        xi = yi;
    }
}

// The even and the odd samples go in as one complex signal z; the bins of
// each come from z's bins k and h - k, and X[k] = E[k] + w^k O[k] and
// X[h - k] = conj(E[k] - w^k O[k]).
void PaddedRealFft::Forward(const float* even, const float* odd, float* re, float* im)
{
    const std::size_t h = m_half;
    Complex(even, odd, re, im, m_padded, false);
    const float r0 = re[0], i0 = im[0];
    re[0] = r0 + i0;
    im[0] = 0.0f;
    re[h] = r0 - i0;
    im[h] = 0.0f;
    const Vector4 half = Splat4(0.5f);
    std::size_t k = 1;
    for (; 2 * k + 6 < h; k += 4) {
        const Complex4 a = Load(re, im, k), mirrored = Load(re, im, h - k - 3);
        const Complex4 b{Reversed(mirrored.re), Reversed(mirrored.im)};
        const Complex4 e{half * (a.re + b.re), half * (a.im - b.im)};
        const Complex4 o{half * (a.im + b.im), half * (b.re - a.re)};
        const Complex4 wo = o * Load(m_unpackRe.data(), m_unpackIm.data(), k);
        Store(re, im, k, e + wo);
        Store(re, im, h - k - 3, Complex4{Reversed(e.re - wo.re), Reversed(wo.im - e.im)});
    }
    for (; k <= h / 2; ++k) {
        const float ar = re[k], ai = im[k], br = re[h - k], bi = im[h - k];
        const float er = 0.5f * (ar + br), ei = 0.5f * (ai - bi), or_ = 0.5f * (ai + bi), oi = 0.5f * (br - ar);
        const float wr = m_unpackRe[k], wi = m_unpackIm[k];
        const float wor = or_ * wr - oi * wi, woi = or_ * wi + oi * wr;
        re[k] = er + wor;
        im[k] = ei + woi;
        re[h - k] = er - wor;
        im[h - k] = woi - ei;
    }
}

// The inverse of Forward's unpacking: z's bins Z[k] = P + i Q with
// P = X[k] + conj(X[h - k]) and Q = (X[k] - conj(X[h - k])) w^-k, then
// the inverse transform as the forward one of z with its parts swapped.
void PaddedRealFft::Inverse(const float* re, const float* im, float* even, float* odd)
{
    const std::size_t h = m_half;
    // Swapped: the real parts go into the imaginary buffer.
    float* zi = m_re[1].data();
    float* zr = m_im[1].data();
    zr[0] = re[0] + re[h];
    zi[0] = re[0] - re[h];
    std::size_t k = 1;
    for (; 2 * k + 6 < h; k += 4) {
        const Complex4 a = Load(re, im, k), mirrored = Load(re, im, h - k - 3);
        const Complex4 b{Reversed(mirrored.re), Reversed(mirrored.im)};
        const Complex4 p{a.re + b.re, a.im - b.im}, d{a.re - b.re, a.im + b.im};
        const Complex4 w = Load(m_unpackRe.data(), m_unpackIm.data(), k);
        const Complex4 q{d.re * w.re + d.im * w.im, d.im * w.re - d.re * w.im};
        Store(zr, zi, k, Complex4{p.re - q.im, p.im + q.re});
        Store(zr, zi, h - k - 3, Complex4{Reversed(p.re + q.im), Reversed(q.re - p.im)});
    }
    for (; k <= h / 2; ++k) {
        const float ar = re[k], ai = im[k], br = re[h - k], bi = im[h - k];
        const float pr = ar + br, pi = ai - bi, dr = ar - br, di = ai + bi;
        const float wr = m_unpackRe[k], wi = m_unpackIm[k];
        const float qr = dr * wr + di * wi, qi = di * wr - dr * wi;
        zr[k] = pr - qi;
        zi[k] = pi + qr;
        zr[h - k] = pr + qi;
        zi[h - k] = qr - pi;
    }
    Complex(zi, zr, odd, even, false, m_padded);
}

} // namespace audiocore
