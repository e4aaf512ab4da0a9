#include "effects/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

// The allpass coefficients of an elliptic half-band low-pass of odd order
// that passes up to `passband` (a fraction of its sample rate, below 0.25)
// and stops from 0.5 - passband, ascending: the filter is
// (A0(z^2) + z^-1 A1(z^2)) / 2, A0 made of the sections with coefficients
// 0, 2, 4..., A1 of 1, 3, 5..., each section (a + z^-2) / (1 + a z^-2).
// The poles follow from the elliptic modulus of the band edges through the
// nome q and its theta series (Valenzuela and Constantinides).
std::vector<double> EllipticHalfBand(double passband, int order)
{
    const double pi = std::numbers::pi;
    const double k = std::pow(std::tan(pi * passband), 2);
    const double root = std::sqrt(std::sqrt(1.0 - k * k));
    const double q0 = 0.5 * (1.0 - root) / (1.0 + root);
    const double q = q0 + 2.0 * std::pow(q0, 5) + 15.0 * std::pow(q0, 9) + 150.0 * std::pow(q0, 13);
    std::vector<double> coefficients;
    for (int i = 1; i <= (order - 1) / 2; ++i) {
        double numerator = 0.0, denominator = 1.0;
        for (int m = 0; m < 12; ++m) {
            const double sign = m % 2 ? -1.0 : 1.0;
            numerator += sign * std::pow(q, m * (m + 1)) * std::sin((2 * m + 1) * pi * i / order);
            if (m > 0)
                denominator += 2.0 * sign * std::pow(q, m * m) * std::cos(2 * m * pi * i / order);
        }
        const double w = 2.0 * std::pow(q, 0.25) * numerator / denominator, w2 = w * w;
        const double x = std::sqrt((1.0 - w2 * k) * (1.0 - w2 / k)) / (1.0 + w2);
        coefficients.push_back((1.0 - x) / (1.0 + x));
    }
    std::sort(coefficients.begin(), coefficients.end());
    return coefficients;
}

// Coefficient vectors for the lanes (branch 0, branch 1, branch 0, branch 1)
// or, swapped, (1, 0, 1, 0).
template <class Coefficients>
void Lanes(const std::vector<double>& coefficients, Coefficients& up, Coefficients& down)
{
    for (std::size_t s = 0; 2 * s + 1 < coefficients.size(); ++s) {
        const auto a0 = float(coefficients[2 * s]), a1 = float(coefficients[2 * s + 1]);
        up[s] = Vector4{a0, a1, a0, a1};
        down[s] = Vector4{a1, a0, a1, a0};
    }
}

} // namespace

Oversampler::Oversampler()
{
    Lanes(EllipticHalfBand(20.0 / 88.2, 2 * kFirstSections * 2 + 1), m_firstUp, m_firstDown);
    Lanes(EllipticHalfBand(20.0 / 176.4, 2 * kSecondSections * 2 + 1), m_secondUp, m_secondDown);
}

void Oversampler::SetChannels(int channels)
{
    m_channels = std::size_t(std::max(channels, 0));
    m_pairs.resize((m_channels + 1) / 2);
    m_up.resize(kMaxBlock);
    for (auto& down : m_down)
        down.resize(kMaxBlock);
    Reset();
}

void Oversampler::Reset()
{
    for (Pair& pair : m_pairs)
        pair = Pair{};
}

// Channels first and first + 1 (nothing when there is no such channel) of
// the frames, each into both lanes of its channel.
void Oversampler::Up(Pair& pair, const float* in, std::size_t frames, std::size_t first)
{
    const std::size_t channels = m_channels;
    const bool second = first + 1 < channels;
    History<kFirstSections> history = pair.firstUp;
    const Coefficients<kFirstSections> a = m_firstUp;
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = in[i * channels + first], right = second ? in[i * channels + first + 1] : 0.0f;
        m_up[i] = Chain<kFirstSections>(Vector4{left, left, right, right}, history, a);
    }
    pair.firstUp = history;
}

} // namespace audiocore
