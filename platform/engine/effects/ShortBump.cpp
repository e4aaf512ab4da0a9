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

double ShortBump::Response(std::size_t s, std::size_t at, double output, std::size_t t, std::size_t i) const
{
    // The bump's own matched outputs are its size times the lobes around
    // each of its samples.
    const double size = output / m_own[s];
    double response = 0.0;
    for (std::size_t u = 0; u < Width(t); ++u)
        for (std::size_t l = 0; l < Width(s); ++l) {
            const std::size_t k = i + u, j = at + l;
            response += double(kBumpShapes[t][u]) * kBumpShapes[s][l] * Lobe(k > j ? k - j : j - k);
        }
    return size * response;
}

} // namespace audiocore
