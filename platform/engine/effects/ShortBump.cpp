#include "effects/ShortBump.h"

#include "effects/SimdMath.h"

namespace audiocore {

namespace {

constexpr float kBumpShapes[ShortBump::kShapes][ShortBump::kWidest] = {
    {1.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 0.0f},
    {0.5f, 1.0f, 0.5f},
};

} // namespace

bool ShortBump::Prepare(std::span<const double> lobes)
{
    if (lobes.empty() || !(lobes[0] > 0.0))
        return false;
    m_energy = lobes[0];
    m_lobes.assign(lobes.begin(), lobes.end());
    for (double& lobe : m_lobes)
        lobe /= lobes[0];
    for (std::size_t s = 0; s < kShapes; ++s) {
        double own = 0.0;
        for (std::size_t l = 0; l < Width(s); ++l)
            for (std::size_t k = 0; k < Width(s); ++k)
                own += double(kBumpShapes[s][l]) * kBumpShapes[s][k] * Lobe(l > k ? l - k : k - l);
        // A shape the matched filter cannot see at all tests nothing.
        if (!(own > 1e-9))
            return false;
        m_own[s] = own;
    }
    return true;
}

float ShortBump::Sample(std::size_t shape, std::size_t l)
{
    return kBumpShapes[shape][l];
}

namespace {

// A shape's filter at m[0]: one output, or four (at m[0..3]) alike.
template <class Value, class LoadAt>
Value ShapeOutput(std::size_t shape, const float* m, LoadAt load)
{
    Value output{};
    for (std::size_t l = 0; l < ShortBump::Width(shape); ++l)
        output += kBumpShapes[shape][l] * load(m + l);
    return output;
}

} // namespace

float ShortBump::Output(std::size_t shape, std::span<const float> m, std::size_t i)
{
    return ShapeOutput<float>(shape, m.data() + i, [](const float* at) { return *at; });
}

void ShortBump::Outputs(std::size_t shape, std::span<const float> m, std::size_t first, std::size_t end, float* out)
{
    std::size_t i = first;
    for (; i + 4 <= end; i += 4)
        Store4(out + i, ShapeOutput<Vector4>(shape, m.data() + i, [](const float* at) { return Load4(at); }));
    for (; i < end; ++i)
        out[i] = Output(shape, m, i);
}

double ShortBump::Overlap(std::size_t s, std::size_t at, std::size_t t, std::size_t i) const
{
    // The bump's own matched outputs are its size times the lobes around
    // each of its samples.
    double overlap = 0.0;
    for (std::size_t u = 0; u < Width(t); ++u)
        for (std::size_t l = 0; l < Width(s); ++l) {
            const std::size_t k = i + u, j = at + l;
            overlap += double(kBumpShapes[t][u]) * kBumpShapes[s][l] * Lobe(k > j ? k - j : j - k);
        }
    return overlap;
}

void ShortBump::FitSizes(std::span<Found> bumps) const
{
    const std::size_t reach = m_lobes.size() + kWidest;
    std::vector<std::size_t> order;
    for (std::size_t first = 0; first < bumps.size();) {
        // The bumps that reach into each other's outputs, one after another.
        std::size_t end = first + 1;
        while (end < bumps.size() && bumps[end].at < bumps[end - 1].at + reach)
            ++end;
        // The one that explains most of the errors first, each taking its
        // share out of the outputs of those still to come: sized together
        // at once, bumps side by side of a low-pitched shape nearly describe
        // each other and their sizes could run away in opposite directions.
        order.resize(end - first);
        for (std::size_t j = 0; j < order.size(); ++j)
            order[j] = first + j;
        std::vector<double> left(order.size());
        for (std::size_t j = 0; j < order.size(); ++j)
            left[j] = bumps[first + j].output;
        for (std::size_t done = 0; done < order.size(); ++done) {
            std::size_t best = done;
            for (std::size_t j = done + 1; j < order.size(); ++j)
                if (Explained(bumps[order[j]].shape, left[order[j] - first]) >
                    Explained(bumps[order[best]].shape, left[order[best] - first]))
                    best = j;
            std::swap(order[done], order[best]);
            Found& bump = bumps[order[done]];
            const double output = left[order[done] - first];
            bump.size = Size(bump.shape, output);
            for (std::size_t j = done + 1; j < order.size(); ++j) {
                const Found& other = bumps[order[j]];
                left[order[j] - first] -= Response(bump.shape, bump.at, output, other.shape, other.at);
            }
        }
        first = end;
    }
}

} // namespace audiocore
