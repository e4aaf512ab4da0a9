#pragma once
// Damage of one to three samples (a crackle's bump) in the output of the
// filter matched to a lone impulse in an autoregressive model's prediction
// errors. A bump two or three samples wide is mostly low frequencies, which
// the model predicts: at any one sample the matched filter shows only a
// small part of a smooth bump, the rest cancelled by its neighbours. Summed
// over the bump's shape (the filter matched to the bump) it shows all of
// it. Each shape's output is measured against its own typical size, as
// the music's errors make it: where they are not white (dense music leaves
// much of its low frequencies in them) a wide shape's output is larger by
// nature, and only a bump beyond that stands out.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace audiocore {

class ShortBump
{
public:
    // A lone sample, two alike, and half a sine over three (a needle's
    // jolt).
    static constexpr std::size_t kShapes = 3, kWidest = 3;
    static std::size_t Width(std::size_t shape) { return shape + 1; }
    // Sample l of a shape of size 1.
    static float Sample(std::size_t shape, std::size_t l);

    // lobes: the autocorrelation of the model's coefficients at lags 0, 1,
    // ... (the matched filter's response to a lone impulse). False when
    // they give no test (a flat model).
    bool Prepare(std::span<const double> lobes);

    // The output of a shape's filter at sample i of the matched outputs m
    // (its samples at i to i + Width(shape) - 1).
    static float Output(std::size_t shape, std::span<const float> m, std::size_t i);
    // The same into out[i] for every i in [first, end), four at a time.
    static void Outputs(std::size_t shape, std::span<const float> m, std::size_t first, std::size_t end, float* out);

    // The size of the bump of shape s whose filter gave `output`: the
    // largest sample it adds to the audio.
    double Size(std::size_t s, double output) const { return output / (m_energy * m_own[s]); }
    // How much of the squared errors a bump of shape s whose filter gave
    // `output` explains.
    double Explained(std::size_t s, double output) const { return Size(s, output) * output; }

    // What a bump of shape s at `at`, whose filter gave `output` there, adds
    // to the output of shape t's filter at sample i.
    double Response(std::size_t s, std::size_t at, double output, std::size_t t, std::size_t i) const
    {
        return Shows(s, at, Size(s, output), t, i);
    }
    // The same for a bump of the size given.
    double Shows(std::size_t s, std::size_t at, double size, std::size_t t, std::size_t i) const
    {
        return size * m_energy * Overlap(s, at, t, i);
    }

    // A bump found: where it starts, its shape, its shape's filter's output
    // there and its size (see FitSizes).
    struct Found
    {
        std::size_t at = 0, shape = 0;
        double output = 0.0, size = 0.0;
    };
    // The sizes of the bumps (in the order of their places): bumps closer
    // than the model's memory show in each other's outputs, and a lone
    // bump's size would count its neighbour's share as its own.
    void FitSizes(std::span<Found> bumps) const;

private:
    // What a bump of shape s at `at` of size 1 shows in shape t's filter at
    // i, in the lobes' own scale.
    double Overlap(std::size_t s, std::size_t at, std::size_t t, std::size_t i) const;
    double Lobe(std::size_t lag) const { return lag < m_lobes.size() ? m_lobes[lag] : 0.0; }

    std::vector<double> m_lobes;   // normalised: lobes[0] = 1
    double m_energy = 1.0;         // lobes[0] as given
    // A shape's filter's output on the shape itself, for a bump of size 1.
    std::array<double, kShapes> m_own{};
};

} // namespace audiocore
