#pragma once
// One second-order section with the designs of the familiar audio cookbook
// (bilinear transform with frequency pre-warping), running in transposed
// direct form II in double precision, one history per channel.

#include "effects/SimdMath.h"

#include <algorithm>
#include <complex>
#include <cstddef>
#include <vector>

namespace audiocore {

struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    static BiquadCoefficients LowPass(double frequency, double q, double rate);
    static BiquadCoefficients HighPass(double frequency, double q, double rate);
    static BiquadCoefficients Peak(double frequency, double q, double gainDb, double rate);
    static BiquadCoefficients LowShelf(double frequency, double q, double gainDb, double rate);
    static BiquadCoefficients HighShelf(double frequency, double q, double gainDb, double rate);
    static BiquadCoefficients AllPass(double frequency, double q, double rate);

    // The complex response at a frequency in Hz.
    std::complex<double> Response(double frequency, double rate) const;
};

class Biquad
{
public:
    void SetCoefficients(const BiquadCoefficients& c) { m_c = c; }
    const BiquadCoefficients& Coefficients() const { return m_c; }
    // Keeps the history when the channel count stays, so that new settings
    // take effect without a click.
    void SetChannels(int channels)
    {
        if (m_state.size() != std::size_t(channels) * 2)
            m_state.assign(std::size_t(channels) * 2, 0.0);
    }
    void Reset() { std::fill(m_state.begin(), m_state.end(), 0.0); }

    double Run(double x, int channel)
    {
        double* s = &m_state[std::size_t(channel) * 2];
        const double y = m_c.b0 * x + s[0];
        s[0] = m_c.b1 * x - m_c.a1 * y + s[1];
        s[1] = m_c.b2 * x - m_c.a2 * y;
        return y;
    }

    // Filters interleaved frames in place.
    void Process(float* samples, std::size_t frames, int channels);
    // Filters n samples of one channel, one after another, in place.
    void ProcessChannel(float* samples, std::size_t n, int channel) { Filter(samples, n, 1, channel); }

private:
    // One channel's samples `stride` apart, its history kept in registers.
    void Filter(float* samples, std::size_t n, std::size_t stride, int channel);
    // The same for two neighbouring channels at once, side by side in one
    // vector: the filter's feedback makes each sample wait for the one
    // before, so two channels take the time of one.
    void FilterPair(float* samples, std::size_t n, std::size_t stride, int channel);

    BiquadCoefficients m_c;
    std::vector<double> m_state;
};

// The same filter on the four lanes of a vector in single precision, for
// loops that carry channels side by side in one. Direct form I: each output
// waits on the one before through a single multiply and add, where the
// transposed form chains three.
class BiquadLanes
{
public:
    // Keeps the history, as Biquad does.
    void SetCoefficients(const BiquadCoefficients& c)
    {
        m_b0 = Splat4(float(c.b0));
        m_b1 = Splat4(float(c.b1));
        m_b2 = Splat4(float(c.b2));
        m_a1 = Splat4(float(c.a1));
        m_a2 = Splat4(float(c.a2));
    }
    void Reset() { m_x1 = m_x2 = m_y1 = m_y2 = Vector4{}; }

    Vector4 Run(Vector4 x)
    {
        const Vector4 y = ((m_b0 * x + m_b1 * m_x1) + (m_b2 * m_x2 - m_a2 * m_y2)) - m_a1 * m_y1;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    Vector4 m_b0{}, m_b1{}, m_b2{}, m_a1{}, m_a2{}, m_x1{}, m_x2{}, m_y1{}, m_y2{};
};

} // namespace audiocore
