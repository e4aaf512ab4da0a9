#include "filters/IIR2Filter.h"

#include <algorithm>
#include <cmath>

namespace {

// The design's constants are taken at single precision.
const float kPi = 3.14159274f;
const float kSqrt2 = 1.41421354f;
const float kCutOff = 1.0f;

} // namespace

void CIIR2Filter::SetSampleRate(int nRate)
{
    m_nSampleRate = nRate;
    Reset();
}

void CIIR2Filter::Reset()
{
    y1 = y2 = 0.0;
    x1 = x2 = 0.0f;
}

float CIIR2Filter::ProcessSample(float x)
{
    const long double y = static_cast<long double>(b0) * x + static_cast<long double>(b2) * x2 +
                          static_cast<long double>(b1) * x1 -
                          (static_cast<long double>(a1) * y1 + static_cast<long double>(a2) * y2);
    y2 = y1;
    y1 = static_cast<double>(y);
    x2 = x1;
    x1 = x;
    return static_cast<float>(y);
}

std::complex<float> CIIR2Filter::GetResponse(float re, float im)
{
    using Complex = std::complex<long double>;
    const Complex w(re, im);
    const Complex numerator = static_cast<long double>(b0) + static_cast<long double>(b1) * w +
                              static_cast<long double>(b2) * w * w;
    const Complex denominator = 1.0L + static_cast<long double>(a1) * w + static_cast<long double>(a2) * w * w;
    const long double dNorm = std::norm(denominator);
    if (dNorm == 0.0L)
        return {};
    const Complex h = numerator * std::conj(denominator) / dNorm;
    return {static_cast<float>(h.real()), static_cast<float>(h.imag())};
}

void CIIR2Filter::DesignDCHighPass()
{
    // No rate, no design: tan would be taken of infinity.
    if (m_nSampleRate <= 0)
        return;
    // Below 2 Hz the cut-off must stay under half the rate.
    const long double fc = std::min<long double>(kCutOff, 0.49L * m_nSampleRate);
    const long double k = std::tan(static_cast<long double>(kPi) * fc / m_nSampleRate);
    const long double sqrt2 = kSqrt2;
    const long double norm = 1.0L / (k * k + sqrt2 * k + 1.0L);
    b0 = static_cast<double>(norm);
    b1 = static_cast<double>(-2.0L * norm);
    b2 = static_cast<double>(norm);
    a1 = static_cast<double>(2.0L * (k * k - 1.0L) * norm);
    a2 = static_cast<double>((k * k - sqrt2 * k + 1.0L) * norm);
}
