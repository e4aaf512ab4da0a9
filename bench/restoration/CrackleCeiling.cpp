#include "CrackleCeiling.h"

#include "Material.h"
#include "NormalEquations.h"
#include "effects/ArModel.h"
#include "effects/ClickFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace restoration {
namespace {

using audiocore::ArModel;
using audiocore::ClickFilter;

// The music's model is fitted a block at a time; the spread of its errors
// (and how the channels' errors go together) is measured over the frames
// within kReach of each one, so that a bump in a quiet moment of a loud
// block counts for what it is.
constexpr std::size_t kBlock = 2048, kReach = 64, kWidest = 3;
constexpr double kThresholds[] = {3, 4, 5, 6, 8, 10, 14};
constexpr std::size_t kThresholdCount = std::size(kThresholds);

using Pair = std::array<double, 4>; // [00, 01, 10, 11]

// One block of the damaged file through models of its two channels fitted
// on `modelled` (the clean music, or the damaged file itself).
class BlockErrors
{
public:
    BlockErrors(const Audio& modelled, const Audio& damaged, std::size_t first, std::size_t end, std::size_t order);

    // Bump shape `width` at frame first + j: the statistic (its fitted size
    // over that size's spread) and the fitted size.
    struct Fit
    {
        double statistic = 0.0, size = 0.0;
    };
    Fit At(std::size_t j, std::size_t width) const;
    // The sizes of the bumps starting in the block fitted together, as
    // bumps within the model's reach of one another show in the same
    // errors.
    std::vector<double> Sizes(std::span<const Click> bumps) const;

private:
    std::size_t m_first = 0, m_count = 0;
    std::vector<float> m_errors[2];
    // Each bump shape through each channel's model, and their products.
    std::vector<double> m_shapes[kWidest][2];
    Pair m_shapeProducts[kWidest] = {};
    // The inverse of the channels' errors' covariance near each frame.
    std::vector<Pair> m_weights;
};

BlockErrors::BlockErrors(const Audio& modelled, const Audio& damaged, std::size_t first, std::size_t end,
                         std::size_t order)
{
    const std::size_t lo = first - order, hi = std::min(damaged.Frames(), end + kWidest + order);
    m_first = first;
    m_count = hi - first;
    for (std::size_t c = 0; c < 2; ++c) {
        std::vector<float> music(hi - lo), heard(hi - lo);
        for (std::size_t f = lo; f < hi; ++f) {
            music[f - lo] = modelled.samples[f * 2 + c];
            heard[f - lo] = damaged.samples[f * 2 + c];
        }
        ArModel model;
        model.Estimate(music, order); // a flat model where the music is silent
        m_errors[c].assign(m_count, 0.0f);
        model.ForEachError(heard, order, hi - lo, [&](std::size_t n, double e) { m_errors[c][n - order] = float(e); });
        const std::vector<double>& a = model.Coefficients();
        for (std::size_t w = 1; w <= kWidest; ++w) {
            std::vector<double>& shape = m_shapes[w - 1][c];
            shape.assign(w + a.size() - 1, 0.0);
            for (std::size_t l = 0; l < w; ++l)
                for (std::size_t k = 0; k < a.size(); ++k)
                    shape[l + k] += a[k] * BumpSample(w, l);
        }
    }
    for (std::size_t w = 0; w < kWidest; ++w)
        for (std::size_t i = 0; i < m_shapes[w][0].size(); ++i)
            for (std::size_t c = 0; c < 2; ++c)
                for (std::size_t d = 0; d < 2; ++d)
                    m_shapeProducts[w][c * 2 + d] += m_shapes[w][c][i] * m_shapes[w][d][i];

    std::vector<Pair> sums(m_count + 1, Pair{});
    for (std::size_t j = 0; j < m_count; ++j)
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t d = 0; d < 2; ++d)
                sums[j + 1][c * 2 + d] = sums[j][c * 2 + d] + double(m_errors[c][j]) * m_errors[d][j];
    m_weights.resize(m_count);
    for (std::size_t j = 0; j < m_count; ++j) {
        const std::size_t from = j > kReach ? j - kReach : 0, to = std::min(m_count, j + kReach + 1);
        Pair s;
        for (std::size_t k = 0; k < 4; ++k)
            s[k] = (sums[to][k] - sums[from][k]) / double(to - from);
        // A ridge keeps the channels of a mono source (errors alike in both)
        // from a singular matrix: there the statistic is one channel's.
        const double ridge = 1e-3 * (s[0] + s[3]) + 1e-24;
        s[0] += ridge;
        s[3] += ridge;
        const double det = s[0] * s[3] - s[1] * s[2];
        m_weights[j] = {s[3] / det, -s[1] / det, -s[2] / det, s[0] / det};
    }
}

BlockErrors::Fit BlockErrors::At(std::size_t j, std::size_t width) const
{
    const std::size_t w = width - 1;
    // Each shape against each channel's errors.
    Pair seen{};
    for (std::size_t i = 0; i < m_shapes[w][0].size() && j + i < m_count; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t d = 0; d < 2; ++d)
                seen[c * 2 + d] += m_shapes[w][c][i] * m_errors[d][j + i];
    double num = 0.0, den = 0.0;
    for (std::size_t k = 0; k < 4; ++k) {
        num += m_weights[j][k] * seen[k];
        den += m_weights[j][k] * m_shapeProducts[w][k];
    }
    if (!(den > 0.0))
        return {};
    return {num / std::sqrt(den), num / den};
}

std::vector<double> BlockErrors::Sizes(std::span<const Click> bumps) const
{
    const std::size_t k = bumps.size();
    std::vector<double> g(k * k, 0.0), rhs(k, 0.0);
    const auto shape = [&](std::size_t b, std::size_t c, std::size_t j) {
        const std::vector<double>& u = m_shapes[bumps[b].length - 1][c];
        const std::size_t at = bumps[b].at - m_first;
        return j >= at && j - at < u.size() ? u[j - at] : 0.0;
    };
    for (std::size_t b = 0; b < k; ++b) {
        const std::size_t from = bumps[b].at - m_first;
        const std::size_t to = std::min(m_count, from + m_shapes[bumps[b].length - 1][0].size());
        for (std::size_t j = from; j < to; ++j) {
            const Pair& w = m_weights[j];
            for (std::size_t c = 0; c < 2; ++c)
                for (std::size_t d = 0; d < 2; ++d) {
                    const double weighted = shape(b, c, j) * w[c * 2 + d];
                    rhs[b] += weighted * m_errors[d][j];
                    for (std::size_t o = 0; o < k; ++o)
                        g[b * k + o] += weighted * shape(o, d, j);
                }
        }
    }
    // Two bumps drawn at one place with one width show only their sum: a
    // ridge shares it between them.
    for (std::size_t b = 0; b < k; ++b)
        g[b * k + b] = g[b * k + b] * (1.0 + 1e-9) + 1e-300;
    return SolveNormalEquations(g, rhs);
}

void TakeAway(Audio& audio, std::size_t at, std::size_t width, double size)
{
    for (std::size_t l = 0; l < width && at + l < audio.Frames(); ++l)
        for (std::size_t c = 0; c < 2; ++c)
            audio.samples[(at + l) * 2 + c] -= float(size * BumpSample(width, l));
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    const auto at = values.begin() + std::ptrdiff_t(q * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The bumps sorted by place, and the bump at each frame (the last drawn
// where two overlap).
struct Bumps
{
    static constexpr std::size_t kNone = ~std::size_t(0);
    std::vector<Click> drawn;
    std::vector<std::size_t> at;
    std::size_t widest = kWidest;
};

// The scores with the models fitted on `modelled`, named `source`.
void Report(const Audio& clean, const Audio& damaged, const Audio& modelled, const char* source, const Bumps& bumps)
{
    const std::size_t frames = clean.Frames(), order = ClickFilter::ModelOrder(clean.rate);
    const std::size_t kNone = Bumps::kNone;
    // The estimate that leaves the least error on average: each peak's bump
    // taken away at its expected size given its fitted size, with the
    // damage's own rate and sizes as what is expected beforehand.
    const double rate = double(bumps.drawn.size()) / double(frames - std::size_t(clean.rate));
    const auto expected = [&](double x, double spread) {
        double none = (1.0 - rate) * std::exp(-0.5 * (x / spread) * (x / spread)), any = 0.0, sum = 0.0;
        for (const Click& b : bumps.drawn) {
            const double z = (x - b.amplitude) / spread, w = rate / double(bumps.drawn.size()) * std::exp(-0.5 * z * z);
            any += w;
            sum += w * b.amplitude;
        }
        return sum / (none + any + 1e-300);
    };
    Audio bayes = damaged;
    Audio known = damaged;
    std::vector<double> statistics;
    std::vector<Audio> detected(kThresholdCount, damaged);
    std::size_t found[kThresholdCount] = {}, atBumps[kThresholdCount] = {};
    // Per threshold, the bumps a place found lies on (or next to).
    std::vector<std::vector<bool>> hit(kThresholdCount, std::vector<bool>(bumps.drawn.size(), false));
    std::vector<BlockErrors::Fit> best(kBlock);
    std::vector<std::size_t> widths(kBlock);
    auto next = bumps.drawn.begin();
    for (std::size_t first = std::size_t(clean.rate); first < frames; first += kBlock) {
        const std::size_t end = std::min(frames, first + kBlock);
        const BlockErrors errors(modelled, damaged, first, end, order);
        const auto from = std::find_if(next, bumps.drawn.end(), [&](const Click& b) { return b.at >= first; });
        next = std::find_if(from, bumps.drawn.end(), [&](const Click& b) { return b.at >= end; });
        const std::span<const Click> inBlock(&*from, std::size_t(next - from));
        const std::vector<double> sizes = errors.Sizes(inBlock);
        for (std::size_t b = 0; b < inBlock.size(); ++b) {
            statistics.push_back(std::fabs(errors.At(inBlock[b].at - first, inBlock[b].length).statistic));
            TakeAway(known, inBlock[b].at, inBlock[b].length, sizes[b]);
        }
        // The detector: the shape that stands out most at each frame, taken
        // where it stands out more than at the three frames either side.
        for (std::size_t j = 0; j < end - first; ++j) {
            best[j] = {};
            for (std::size_t w = 1; w <= bumps.widest; ++w) {
                const BlockErrors::Fit fit = errors.At(j, w);
                if (std::fabs(fit.statistic) > std::fabs(best[j].statistic)) {
                    best[j] = fit;
                    widths[j] = w;
                }
            }
        }
        for (std::size_t j = 0; j < end - first; ++j) {
            const double stands = std::fabs(best[j].statistic);
            bool peak = true;
            for (std::size_t k = j > 3 ? j - 3 : 0; k < std::min(end - first, j + 4); ++k)
                peak = peak && (k == j || std::fabs(best[k].statistic) <= stands);
            if (!peak)
                continue;
            const std::size_t at = first + j;
            if (best[j].statistic != 0.0)
                TakeAway(bayes, at, widths[j], expected(best[j].size, best[j].size / best[j].statistic));
            std::size_t bump = bumps.at[at];
            if (bump == kNone && at > 0)
                bump = bumps.at[at - 1];
            if (bump == kNone && at + 1 < frames)
                bump = bumps.at[at + 1];
            for (std::size_t t = 0; t < kThresholdCount; ++t)
                if (stands >= kThresholds[t]) {
                    ++found[t];
                    if (bump != kNone) {
                        ++atBumps[t];
                        hit[t][bump] = true;
                    }
                    TakeAway(detected[t], at, widths[j], best[j].size);
                }
        }
    }

    const double before = SnrDb(clean, damaged);
    std::printf("degraded SNR %.2f dB; %zu bumps; the model of order %zu fitted on %s every %zu frames\n", before,
                bumps.drawn.size(), order, source, kBlock);
    std::printf("each bump's statistic at its place, both channels together (its fitted size over the spread the "
                "music's errors give that size):\n  median %.2f, a quarter above %.2f, a tenth above %.2f\n",
                Quantile(statistics, 0.5), Quantile(statistics, 0.75), Quantile(statistics, 0.9));
    std::printf("gain with every bump's place known, the sizes fitted together  %+7.2f dB\n",
                SnrDb(clean, known) - before);
    std::printf("the expected size taken away at every peak of the statistic  %+7.2f dB\n",
                SnrDb(clean, bayes) - before);
    std::printf("a detector with the same model, the bumps taken away at their fitted size where the statistic peaks "
                "at or above a threshold;\nat most: the bumps it lands on (or next to) taken away exactly, nothing "
                "else touched:\n");
    std::printf("%11s %7s %10s %9s %9s\n", "threshold", "found", "at a bump", "gain", "at most");
    for (std::size_t t = 0; t < kThresholdCount; ++t) {
        Audio exact = damaged;
        for (std::size_t b = 0; b < bumps.drawn.size(); ++b)
            if (hit[t][b])
                TakeAway(exact, bumps.drawn[b].at, bumps.drawn[b].length, bumps.drawn[b].amplitude);
        std::printf("%11.0f %7zu %10zu %+8.2f %+8.2f dB\n", kThresholds[t], found[t], atBumps[t],
                    SnrDb(clean, detected[t]) - before, SnrDb(clean, exact) - before);
    }
}

} // namespace

int CrackleCeiling(const std::string& cleanPath, const std::string& damagedPath, unsigned seed, bool singleSample)
{
    Audio clean, damaged;
    if (!ReadWav(cleanPath, clean) || !ReadWav(damagedPath, damaged) || clean.Frames() != damaged.Frames() ||
        clean.channels != 2 || damaged.channels != 2)
        return std::fprintf(stderr, "cannot read the clean and the damaged file, or they are not one stereo length\n"), 1;
    Bumps bumps;
    bumps.drawn = singleSample ? SingleSampleCrackle(clean, seed) : CrackleBumps(clean, seed);
    // The detector knows the single-sample crackle's one width.
    bumps.widest = singleSample ? 1 : kWidest;
    std::sort(bumps.drawn.begin(), bumps.drawn.end(), [](const Click& a, const Click& b) { return a.at < b.at; });
    bumps.at.assign(clean.Frames(), Bumps::kNone);
    for (std::size_t b = 0; b < bumps.drawn.size(); ++b)
        for (std::size_t l = 0; l < bumps.drawn[b].length; ++l)
            bumps.at[bumps.drawn[b].at + l] = b;
    // The music's own model, which no filter has, and the damaged file's,
    // which a filter has.
    Report(clean, damaged, clean, "the clean file", bumps);
    std::printf("\n");
    Report(clean, damaged, damaged, "the damaged file", bumps);
    return 0;
}

} // namespace restoration
