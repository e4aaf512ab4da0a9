#include "effects/PhonoFilter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace audiocore {

namespace {

constexpr double kT1 = 3180e-6;   // 50 Hz pole
constexpr double kT2 = 318e-6;    // 500 Hz zero
constexpr double kT3 = 75e-6;     // 2122 Hz pole
constexpr double kT4 = 7950e-6;   // 20 Hz rumble high-pass
// Keeps the slowly decaying state of silence out of the denormal range.
constexpr double kAntiDenormal = 1e-30;

const ParameterInfo kPhonoFilterParameters[] = {
    {"Output gain", -24.0f, 12.0f, 0.0f, "dB", 0.5f},
    {"Rumble filter", 0.0f, 1.0f, 0.0f, "", 1.0f},
};

// Third-order fits (three real poles, three real zeros) to the analogue
// curve over 20 Hz to 20 kHz (or 0.45 x rate), minimising the largest
// error in decibels; made offline by a simplex search from the matched-z
// design. The gain is normalised to 1 kHz at Configure.
struct TableDesign
{
    int rate;
    double b[4];
    double a[3];
};
const TableDesign kTable[] = {
#include "effects/PhonoFilterTable.inc"
};

double AnalogueMagnitude(double frequency)
{
    const double w = 2.0 * std::numbers::pi * frequency;
    return std::hypot(1.0, w * kT2) / (std::hypot(1.0, w * kT1) * std::hypot(1.0, w * kT3));
}

} // namespace

PhonoFilter::PhonoFilter() : Effect(kPhonoFilterParameters) {}

std::span<const ParameterInfo> PhonoFilter::ParameterTable()
{
    return kPhonoFilterParameters;
}

double PhonoFilter::CurveDecibels(double frequency)
{
    return 20.0 * std::log10(AnalogueMagnitude(frequency) / AnalogueMagnitude(1000.0));
}

// Rates outside the table get the matched-z poles with a numerator fitted
// by weighted least squares on the squared magnitude (linear in its
// autocorrelation), then factored to minimum phase: a second-order design,
// within a few tenths of a decibel at 44.1 kHz and far closer above.
PhonoFilter::Coefficients PhonoFilter::Design(int rate)
{
    for (const TableDesign& entry : kTable)
        if (entry.rate == rate)
            return {{entry.b[0], entry.b[1], entry.b[2], entry.b[3]}, {entry.a[0], entry.a[1], entry.a[2]}};

    using Complex = std::complex<double>;
    const double fs = double(rate);
    const double p1 = std::exp(-1.0 / (kT1 * fs));
    const double p2 = std::exp(-1.0 / (kT3 * fs));
    const double a1 = -(p1 + p2), a2 = p1 * p2;
    const double top = std::min(20000.0, 0.45 * fs);
    double normal[3][4] = {};
    constexpr int kPoints = 200;
    for (int i = 0; i < kPoints; ++i) {
        const double f = 20.0 * std::pow(top / 20.0, i / double(kPoints - 1));
        const double w = 2.0 * std::numbers::pi * f / fs;
        const Complex z = std::polar(1.0, -w);
        const double desired = std::norm(AnalogueMagnitude(f)) * std::norm(1.0 + a1 * z + a2 * z * z);
        const double row[3] = {1.0, 2.0 * std::cos(w), 2.0 * std::cos(2.0 * w)};
        const double weight = 1.0 / (desired * desired);
        for (int r = 0; r < 3; ++r) {
            normal[r][3] += weight * row[r] * desired;
            for (int c = 0; c < 3; ++c)
                normal[r][c] += weight * row[r] * row[c];
        }
    }
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (r != c) {
                const double factor = normal[r][c] / normal[c][c];
                for (int k = 0; k < 4; ++k)
                    normal[r][k] -= factor * normal[c][k];
            }
    const double r0 = normal[0][3] / normal[0][0], r1 = normal[1][3] / normal[1][1], r2 = normal[2][3] / normal[2][2];
    // |B|^2 = r0 + 2 r1 cos w + 2 r2 cos 2w; with x = z + 1/z its zeros solve
    // r2 x^2 + r1 x + r0 - 2 r2 = 0, and each x gives the zero z inside the
    // unit circle.
    Complex zeros[2];
    const Complex root = std::sqrt(Complex(r1 * r1 - 4.0 * r2 * (r0 - 2.0 * r2)));
    const Complex xs[2] = {(-r1 + root) / (2.0 * r2), (-r1 - root) / (2.0 * r2)};
    for (int k = 0; k < 2; ++k) {
        const Complex s = std::sqrt(xs[k] * xs[k] - 4.0);
        const Complex inside = (xs[k] + s) / 2.0, outside = (xs[k] - s) / 2.0;
        zeros[k] = std::abs(inside) <= std::abs(outside) ? inside : outside;
    }
    return {{1.0, -(zeros[0] + zeros[1]).real(), (zeros[0] * zeros[1]).real(), 0.0}, {a1, a2, 0.0}};
}

bool PhonoFilter::Configure(int rate, int channels)
{
    m_coefficients = Design(rate);
    m_rate = rate;
    m_channels = channels;
    // Unit gain at 1 kHz.
    const double correction = std::pow(10.0, -ResponseDecibels(1000.0) / 20.0);
    for (double& b : m_coefficients.b)
        b *= correction;
    m_state.assign(std::size_t(channels), {});
    // sT4 / (1 + sT4) by the bilinear transform.
    const double k = 2.0 * kT4 * rate;
    m_rumbleGain = k / (1.0 + k);
    m_rumblePole = (k - 1.0) / (k + 1.0);
    m_rumbleState.assign(std::size_t(channels), {});
    return true;
}

void PhonoFilter::Reset()
{
    std::fill(m_state.begin(), m_state.end(), std::array<double, 3>{});
    std::fill(m_rumbleState.begin(), m_rumbleState.end(), std::array<double, 2>{});
}

double PhonoFilter::ResponseDecibels(double frequency) const
{
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequency / double(m_rate));
    const auto& c = m_coefficients;
    const auto numerator = c.b[0] + z * (c.b[1] + z * (c.b[2] + z * c.b[3]));
    const auto denominator = 1.0 + z * (c.a[0] + z * (c.a[1] + z * c.a[2]));
    return 20.0 * std::log10(std::abs(numerator / denominator));
}

void PhonoFilter::Process(float* samples, std::size_t frames)
{
    const double gain = std::pow(10.0, Parameter(Gain) / 20.0);
    const bool rumble = Parameter(RumbleFilter) > 0.5f;
    const auto& b = m_coefficients.b;
    const auto& a = m_coefficients.a;
    const std::size_t channels = std::size_t(m_channels);
    for (std::size_t c = 0; c < channels; ++c) {
        auto [s0, s1, s2] = m_state[c];
        auto [lastIn, lastOut] = m_rumbleState[c];
        float* sample = samples + c;
        for (std::size_t i = 0; i < frames; ++i, sample += channels) {
            double x = *sample + kAntiDenormal;
            if (rumble) {
                const double high = m_rumbleGain * (x - lastIn) + m_rumblePole * lastOut;
                lastIn = x;
                x = lastOut = high;
            }
            const double y = b[0] * x + s0;
            s0 = b[1] * x - a[0] * y + s1;
            s1 = b[2] * x - a[1] * y + s2;
            s2 = b[3] * x - a[2] * y;
            *sample = float(y * gain);
        }
        m_state[c] = {s0, s1, s2};
        m_rumbleState[c] = {lastIn, lastOut};
    }
}

} // namespace audiocore
