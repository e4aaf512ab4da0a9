#pragma once
// The Kaiser window's Bessel function, for the FFT windows and the
// resampler's interpolation kernel alike.

namespace audiocore {

// Modified Bessel function of the first kind, order 0, by its power series.
inline double besselI0(double x)
{
    double sum = 1.0, term = 1.0, half = x / 2.0;
    for (int k = 1; k < 64 && term > sum * 1e-12; ++k) {
        term *= (half / k) * (half / k);
        sum += term;
    }
    return sum;
}

} // namespace audiocore
