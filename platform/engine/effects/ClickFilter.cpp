#include "effects/ClickFilter.h"

#include "effects/SimdMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace audiocore {

namespace {

const ParameterInfo kClickFilterParameters[] = {
    {"Declicking", 0.0f, 1.0f, 0.3f, "%"},
    {"Decrackling", 0.0f, 1.0f, 0.2f, "%"},
};

const FactoryPreset kClickFilterPresets[] = {
    {"Light", {0.2f, 0.1f}},
    {"Old records", {0.5f, 0.4f}},
    {"Heavy crackle", {0.6f, 0.8f}},
};

constexpr std::size_t kHop = 1024;
constexpr std::size_t kBefore = 512;
constexpr double kQuietest = 1e-7;
// Samples no larger than two steps of 16-bit audio are digital silence
// (dither included).
constexpr float kSilent = 2.0f / 32768.0f;
constexpr std::size_t kStretch = 128;
// A repair may reach this many times the largest sample around it (the
// model's order on either side), and kBesideRunaway times the largest
// within kBeside samples of it, the damaged ones included.
constexpr float kRunaway = 1.2f;
constexpr float kBesideRunaway = 1.5f;
constexpr std::size_t kBeside = 5;
// A run of marks holds two clicks where its forward errors stay under the
// threshold for this many samples between two heads (see
// SplitAtSecondHeads).
constexpr std::size_t kQuietBetween = 4;
// Bursts longer than this are tried as separate crackles too (see
// KeepWhatFits): samples whose interpolation errors stand out by this many
// times their typical size, the samples rebuilt at either end whatever
// they show, and the price of each good sample rebuilt, in squares of the
// errors' typical size.
constexpr std::size_t kSplitLongest = 8;
constexpr double kSplitThreshold = 4.0;
constexpr std::size_t kSplitEdge = 4;
constexpr double kSplitPenalty = 10.0;
// Crackle is small: a burst whose whole repair moves a sample by this share
// of the largest sample within kAround of it, or by this many times the
// errors' typical size, is one click and is rebuilt whole.
constexpr double kCrackleShare = 0.9;
constexpr double kCrackleErrors = 100.0;
// One that moves a sample by this share of the music and this many times
// the errors' typical size may be either: a click smaller than the music
// around it, or two crackles either side of a swing of the music that the
// whole repair flattened (see RepairBurst).
constexpr double kEitherShare = 0.6;
constexpr double kEitherErrors = 30.0;
constexpr std::size_t kAround = 300;
// A click found whose largest prediction error stays under this share of
// the music around it may be crackle.
constexpr double kClickShare = 0.5;
// A burst up to this long whose whole repair moves the samples by less than
// this share of the music around is also tried as two crackles, one at
// either end.
constexpr std::size_t kPairLongest = 16;
constexpr double kPairShare = 0.5;
// Prediction errors beyond this many times their typical size count as
// this size when the burst's repairs are weighed against each other.
constexpr double kErrorCut = 3.0;
// A click found by its head alone (see Find) and by no backward error
// before it stands out of the forward errors by this many times the
// threshold; one whose repair moves the samples by less than kHeadShare of
// the music around is crackle, which the decrackler rebuilds better, and so
// is a burst whose repair moves them as little (see HoldsClick).
constexpr double kHeadMargin = 1.3;
constexpr double kHeadShare = 0.4;
// A click whose head stands out less is still one where its head and its
// decaying tail together (see DecayingClick::Weigh) stand out by as much
// and the shape rises to kDecayShare of the music around (crackle is
// smaller); heads down to kCandidateShare of the threshold are weighed so.
constexpr double kCandidateShare = 0.6;
// Once the recording's decay time is known, a click whose whole shape
// stands out of every channel's errors by this share of the threshold is
// one (see TakeAwayMatchedClicks).
constexpr double kMatchedShare = 0.65;
// ... and this many times further than the same statistic reaches anywhere
// else in its window: the music's edges that take the shape (a distorted
// guitar's) come back within a few of the note's periods, up to twice as
// far out as the furthest elsewhere; a record's clicks come a few a second.
constexpr double kMatchedAlone = 2.2;
// The marks of the samples to rebuild: a click whose errors showed its end,
// and one whose errors showed only its head.
constexpr std::uint8_t kWhole = 1, kHeadOnly = 2;
// Each sample of a click's tail rebuilt costs this many squares of the
// errors' typical size (see RepairTail); less for a click found by its head
// alone, whose tail is certain to be there.
constexpr double kTailPenalty = 4.0;
constexpr double kHeadTailPenalty = 2.0;
// A decaying click is looked for from the start of the burst marked to
// this many samples into it; taking it away costs this many squares of the
// errors' typical size (it has two unknowns).
constexpr std::size_t kDecayStarts = 4;
constexpr double kDecayPenalty = 2.0;
// A click found by its head alone and taken away as a decaying shape must
// leave no more than this share of the errors it made...
constexpr double kDecayLeft = 0.1;
// ... and rise to this share of the largest sample of the music around (the
// crackle the decrackler rebuilds is smaller).
constexpr double kDecayShare = 0.25;
// A crackle's repair takes most of the prediction errors it made away; one
// that leaves more than this share of them met music the model cannot
// follow (an attack), which it would smooth.
constexpr double kCrackleLeft = 0.35;
// Crackle lasts no longer than this, in seconds.
constexpr double kCrackleLongest = 0.3e-3;
// A bump as large as this share of the largest sample within kAround of it
// is as large as a click: a record's is in every channel at once, where a
// recording's own sharp spikes (of a dense mix) may stand out of one alone.
constexpr double kCrackleOfMusic = 0.4;
// A bump of crackle that stands out of the errors by less than this many
// times the threshold it must pass is faint: the music under it is as
// large as its size's uncertainty, and it is taken away at its fitted size
// rather than rebuilt with the samples beside it (see SubtractWhereItFits).
// Louder bumps keep their rebuild, which also takes away damage their
// shape misses.
constexpr double kFaintMargin = 2.0;
// A faint bump is taken away at its fitted size shrunk by
// (1 - (kShrink / z)^2), z: how many times its size's uncertainty the size
// is (none of it below kShrink)...
constexpr double kShrink = 2.0;
// ... and keeps its rebuild where that leaves the prediction errors smaller
// by more than this many squares of their typical size for each sample the
// rebuild frees beyond the one size: damage of another shape, such as a
// click's head whose tail goes on.
constexpr double kFreedPenalty = 1.5;
// A bump two or three samples wide stands out by this many times the
// threshold a lone sample must: the filters matched to them lie in the
// music's low frequencies, whose outbursts (attacks, the sharp edges of a
// dense mix) their typical size understates.
constexpr double kWideMargin = 1.5;

// A click's errors need stand out only this share of the threshold (at the
// least) where another channel's errors stand out as far at the same
// sample. Errors beyond kErrorCut x their typical size count as that size
// when the channels' errors are weighed against each other.
constexpr double kConfirmedShare = 0.7;

// The share of the threshold that errors standing out of two channels at
// once need reach, for errors of correlation r: their sum stands out of its
// own typical size as far as one channel's errors at the full threshold at
// sqrt((1 + r) / 2). It falls faster here, as ((1 + r) / 2)^1.5: r, taken
// over the loud errors of the music's outbursts as well, overstates how
// alike the channels' small errors are. At least kConfirmedShare; 1 for
// channels of the same music. The errors and their typical sizes at each
// sample of either channel.
double ConfirmedShare(const std::vector<float>& errors, const std::vector<float>& scales,
                      const std::vector<float>& otherErrors, const std::vector<float>& otherScales)
{
    const std::size_t n = errors.size();
    if (scales.size() != n || otherErrors.size() != n || otherScales.size() != n)
        return 1.0;
    // Two samples at a time, their sums added in order; a sample without
    // both scales counts as 0 in either channel, which adds nothing.
    const __m128d low = _mm_set1_pd(-kErrorCut), high = _mm_set1_pd(kErrorCut), zero = _mm_setzero_pd();
    const auto stand = [&](const std::vector<float>& e, const std::vector<float>& s, std::size_t i, __m128d valid) {
        const __m128d ratio = _mm_div_pd(_mm_set_pd(e[i + 1], e[i]), _mm_set_pd(s[i + 1], s[i]));
        // std::clamp's order of comparisons, a number that is none included.
        return _mm_and_pd(valid, _mm_min_pd(high, _mm_max_pd(low, ratio)));
    };
    const auto add = [](double& sum, __m128d v) {
        sum += _mm_cvtsd_f64(v);
        sum += _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
    };
    double both = 0.0, squares = 0.0, otherSquares = 0.0;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128d valid = _mm_and_pd(_mm_cmpgt_pd(_mm_set_pd(scales[i + 1], scales[i]), zero),
                                         _mm_cmpgt_pd(_mm_set_pd(otherScales[i + 1], otherScales[i]), zero));
        const __m128d x = stand(errors, scales, i, valid), y = stand(otherErrors, otherScales, i, valid);
        add(both, _mm_mul_pd(x, y));
        add(squares, _mm_mul_pd(x, x));
        add(otherSquares, _mm_mul_pd(y, y));
    }
    for (; i < n; ++i) {
        if (!(scales[i] > 0.0f && otherScales[i] > 0.0f))
            continue;
        const double x = std::clamp(double(errors[i]) / scales[i], -kErrorCut, kErrorCut);
        const double y = std::clamp(double(otherErrors[i]) / otherScales[i], -kErrorCut, kErrorCut);
        both += x * y;
        squares += x * x;
        otherSquares += y * y;
    }
    if (squares <= 0.0 || otherSquares <= 0.0)
        return 1.0;
    const double r = std::clamp(both / std::sqrt(squares * otherSquares), 0.0, 1.0);
    return std::max(kConfirmedShare, std::pow((1.0 + r) / 2.0, 1.5));
}
// Prediction errors this many times their typical size (a robust standard
// deviation) mark a click; the amount moves the threshold down.
double ClickThreshold(float amount)
{
    return 12.0 - 7.0 * double(amount);
}
// The same for the filter matched to crackle (see RepairFaintCrackle).
double CrackleThreshold(float amount)
{
    return 8.0 - 4.0 * double(amount);
}

// The k-th smallest of a[0..n) (a number each): one side of a pivot at a
// time, each pass splitting into the other buffer (`other`, as long)
// without branches, which the sizes' random order would mispredict half
// the time. The values equal to the pivot settle at once, so that a
// stretch of silence ends in one pass.
float Select(float* a, float* other, std::size_t n, std::size_t k)
{
    for (;;) {
        const float x = a[0], y = a[n / 2], z = a[n - 1];
        const float pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
        std::size_t below = 0, above = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float v = a[i];
            other[below] = v;
            other[n - 1 - above] = v;
            below += v < pivot ? 1 : 0;
            above += v > pivot ? 1 : 0;
        }
        if (k < below) {
            n = below;
        } else if (k >= n - above) {
            other += n - above;
            k -= n - above;
            n = above;
        } else {
            return pivot;
        }
        std::swap(a, other);
    }
}

// The typical size of the errors: the median of their absolute values
// (1.4826 x it is the standard deviation of a normal error). A click
// makes the errors large for the model's order after it (and the backward
// errors before it), a sixth of a stretch: a median does not see them,
// where a mean, even one with the outliers cut, rises with them until the
// click's tail hides under its own scale.
double MedianScale(const std::vector<float>& errors, std::size_t first, std::size_t end, std::vector<float>& sizes)
{
    if (end <= first)
        return 0.0;
    const std::size_t n = end - first;
    sizes.resize(2 * n);
    for (std::size_t i = first; i < end; ++i)
        sizes[i - first] = std::fabs(errors[i]);
    return 1.4826 * double(Select(sizes.data(), sizes.data() + n, n, n / 2));
}

// The typical size of the errors at the first look for clicks and of the
// matched filter's output (see RepairFaintCrackle): their mean absolute
// value, with the outliers cut down to twice a first estimate so that they
// move it little; 1.2533 x the mean absolute value is the standard
// deviation of a normal error. Dense crackle raises it, and so stays the
// decrackler's.
double CutMeanScale(const std::vector<float>& errors, std::size_t first, std::size_t end, std::vector<float>&)
{
    if (end <= first)
        return 0.0;
    // Sums of |error| (cut at `cut`), eight lanes at a time in two sums, so
    // that each addition need not wait for the one before.
    const auto sum = [&](float cut) {
        const Vector4 cut4 = Splat4(cut);
        Vector4 lanes[2] = {};
        std::size_t i = first;
        for (; i + 8 <= end; i += 8) {
            lanes[0] += _mm_min_ps(Abs4(Load4(&errors[i])), cut4);
            lanes[1] += _mm_min_ps(Abs4(Load4(&errors[i + 4])), cut4);
        }
        for (; i + 4 <= end; i += 4)
            lanes[0] += _mm_min_ps(Abs4(Load4(&errors[i])), cut4);
        const Vector4 both = lanes[0] + lanes[1];
        float total = both[0] + both[1] + both[2] + both[3];
        for (; i < end; ++i)
            total += std::min(std::fabs(errors[i]), cut);
        return total;
    };
    const float cut = 2.0f * sum(std::numeric_limits<float>::infinity()) / float(end - first);
    return 1.2533 * double(sum(cut)) / double(end - first);
}

// The scale at each sample: the larger of the window's (the median of the
// stretches' scales, which is the window's median in all but name and
// cheaper) and those of the stretches of kStretch samples around it.
// Stretches of digital silence, which the model predicts perfectly, have
// no scale and take no part in the window's: a word after a pause that
// fills most of the window is measured against its own errors, not found
// silent and left with its clicks. Returns the window's scale (0 when all
// of it is silence). scale: the typical size of a stretch;
// stretch and sizes: scratch.
using StretchScale = double (*)(const std::vector<float>&, std::size_t, std::size_t, std::vector<float>&);
double LocalScales(const std::vector<float>& errors, std::vector<float>& scales, StretchScale scale,
                   std::vector<float>& stretch, std::vector<float>& sizes)
{
    const std::size_t n = errors.size(), stretches = (n + kStretch - 1) / kStretch;
    stretch.resize(stretches);
    for (std::size_t s = 0; s < stretches; ++s)
        stretch[s] = float(scale(errors, s * kStretch, std::min(n, (s + 1) * kStretch), sizes));
    std::vector<float>& sorted = sizes;
    sorted.clear();
    std::copy_if(stretch.begin(), stretch.end(), std::back_inserter(sorted), [](float s) { return s >= kQuietest; });
    float windowScale = 0.0f;
    if (!sorted.empty()) {
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
        windowScale = sorted[sorted.size() / 2];
    }
    scales.resize(n);
    for (std::size_t s = 0; s < stretches; ++s) {
        float local = stretch[s];
        if (s > 0)
            local = std::max(local, stretch[s - 1]);
        if (s + 1 < stretches)
            local = std::max(local, stretch[s + 1]);
        std::fill(scales.begin() + std::ptrdiff_t(s * kStretch),
                  scales.begin() + std::ptrdiff_t(std::min(n, (s + 1) * kStretch)), std::max(windowScale, local));
    }
    return windowScale;
}

// The summed squared prediction errors of the model over [first, end), each
// cut at kErrorCut x the errors' typical size there. Music has outbursts of
// its own (a voice's glottal pulses), which a repair that rebuilds them
// smooths away: counted in full, they would make that repair look better
// than one that keeps them.
double CutErrorEnergy(const ArModel& model, std::span<const float> samples, std::size_t first, std::size_t end,
                      const std::vector<float>& scales)
{
    double energy = 0.0;
    model.ForEachError(samples, first, end, [&](std::size_t n, double e) {
        const double cut = kErrorCut * scales[n];
        energy += std::min(e * e, cut * cut);
    });
    return energy;
}

// The bound on the samples that rebuild [first, end) of the window (as it
// is before the repair). A repair that comes out larger is the model failing
// (at the edge of silence, say, or ringing across the stretch).
float RepairBound(std::span<const float> window, std::size_t first, std::size_t end, std::size_t order)
{
    float around = 0.0f, beside = 0.0f;
    for (std::size_t i = first - order; i < end + order; ++i) {
        const float size = std::fabs(window[i]);
        around = std::max(around, size);
        if (i + kBeside >= first && i < end + kBeside)
            beside = std::max(beside, size);
    }
    return std::min(kRunaway * around, kBesideRunaway * beside);
}

// How far the whole repair of [first, end) of the window moved the damaged
// samples (which it replaced): the largest move, and the largest sample
// within kAround of the burst, leaving out the `tail` samples after it: a
// click found by its head still has its tail there, which is no music.
struct Move
{
    double moved = 0.0, around = 0.0;
};

Move MeasureMove(std::span<const float> window, std::span<const float> damaged, std::size_t first, std::size_t end,
                 std::size_t tail)
{
    Move move;
    for (std::size_t i = first; i < end; ++i)
        move.moved = std::max(move.moved, std::fabs(double(damaged[i - first]) - window[i]));
    for (std::size_t i = first > kAround ? first - kAround : 0; i < std::min(window.size(), end + kAround); ++i)
        if (i < first || i >= end + tail)
            move.around = std::max(move.around, double(std::fabs(window[i])));
    return move;
}

// The largest sample within kAround of [first, end).
double LargestAround(std::span<const float> samples, std::size_t first, std::size_t end)
{
    float around = 0.0f;
    for (std::size_t i = first > kAround ? first - kAround : 0; i < std::min(samples.size(), end + kAround); ++i)
        around = std::max(around, std::fabs(samples[i]));
    return around;
}

// True when a repair moved the samples by more than crackle can; scale:
// the errors' typical size there before any repair.
bool LargerThanCrackle(const Move& move, double scale)
{
    return move.moved >= kCrackleShare * move.around || move.moved >= kCrackleErrors * scale;
}

// True when a repair moved the samples as far as a click or crackle may.
bool ClickOrCrackle(const Move& move, double scale)
{
    return move.moved >= kEitherShare * move.around && move.moved >= kEitherErrors * scale;
}

bool WithinBound(std::span<const float> samples, float bound)
{
    return std::all_of(samples.begin(), samples.end(), [&](float x) { return std::fabs(x) <= bound; });
}

// True when a run of `order` silent samples ends within `order` samples
// before i: the sound there starts out of digital silence, and no model of
// the silence predicts its first samples, however clean its attack is.
bool StartsOutOfSilence(std::span<const float> samples, std::size_t i, std::size_t order)
{
    std::size_t quiet = 0;
    for (std::size_t j = i > 2 * order ? i - 2 * order : 0; j < i; ++j) {
        quiet = std::fabs(samples[j]) <= kSilent ? quiet + 1 : 0;
        if (quiet >= order)
            return true;
    }
    return false;
}

// A sound's attack out of silence rises no higher than the sound that
// follows it; a click there stands this many times above the sound beyond
// its tail (the next kAround samples past `tail` samples from its head).
constexpr double kAboveAttack = 2.0;
bool TowersOverTheSoundAfter(std::span<const float> samples, std::size_t head, std::size_t tail)
{
    const std::size_t n = samples.size(), from = std::min(n, head + tail), to = std::min(n, from + kAround);
    float peak = 0.0f, after = 0.0f;
    for (std::size_t i = head; i < std::min(n, head + kBeside); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    for (std::size_t i = from; i < to; ++i)
        after = std::max(after, std::fabs(samples[i]));
    return peak > kAboveAttack * after;
}

// Nor does a click rise from the sound's first samples as an attack does:
// it stands kAboveAttack times above the sound between the silence and its
// head, where that holds at least kBeside samples (before them the two are
// one).
bool TowersOverTheSoundBefore(std::span<const float> samples, std::size_t head, std::size_t order)
{
    float before = 0.0f, peak = 0.0f;
    std::size_t sound = 0;
    for (std::size_t i = head; i > 0 && sound < 2 * order && std::fabs(samples[i - 1]) > kSilent; --i, ++sound)
        before = std::max(before, std::fabs(samples[i - 1]));
    for (std::size_t i = head; i < std::min(samples.size(), head + kBeside); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return sound >= kBeside && peak > kAboveAttack * before;
}

// The runs of marks, each [first, end).
std::vector<ArModel::Stretch> Runs(const std::vector<std::uint8_t>& marks)
{
    std::vector<ArModel::Stretch> runs;
    for (std::size_t i = 0; i < marks.size();) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < marks.size() && marks[end])
            ++end;
        runs.push_back({i, end});
        i = end;
    }
    return runs;
}

// Keeps the runs of marks that stretch one run of `found` further on (the
// same head within `reach` samples, at most `longer` samples more, and the
// end no earlier); the others go.
void KeepLongerTails(std::vector<std::uint8_t>& marks, const std::vector<std::uint8_t>& found, std::size_t reach,
                     std::size_t longer)
{
    const std::vector<ArModel::Stretch> runs = Runs(marks), clicks = Runs(found);
    for (const ArModel::Stretch& run : runs) {
        const bool tail = std::any_of(clicks.begin(), clicks.end(), [&](const ArModel::Stretch& click) {
            return run.first + reach >= click.first && run.first <= click.first + reach && run.end >= click.end &&
                   run.end <= click.end + longer;
        });
        if (!tail)
            std::fill(marks.begin() + std::ptrdiff_t(run.first), marks.begin() + std::ptrdiff_t(run.end),
                      std::uint8_t(0));
    }
}

// True when |errors[i + j]| < bound x scales[i + j] for j < 4 (or equal,
// where orEqual), each product and comparison taken in double as the
// tests of one sample at a time take them.
bool Within4(const std::vector<float>& errors, const std::vector<float>& scales, double bound, std::size_t i,
             bool orEqual)
{
    const __m128d b = _mm_set1_pd(bound);
    const Vector4 e = Abs4(Load4(&errors[i])), s = Load4(&scales[i]);
    const __m128d e0 = _mm_cvtps_pd(e), e1 = _mm_cvtps_pd(_mm_movehl_ps(e, e));
    const __m128d l0 = _mm_mul_pd(b, _mm_cvtps_pd(s)), l1 = _mm_mul_pd(b, _mm_cvtps_pd(_mm_movehl_ps(s, s)));
    const int within = orEqual ? _mm_movemask_pd(_mm_cmple_pd(e0, l0)) & _mm_movemask_pd(_mm_cmple_pd(e1, l1))
                               : _mm_movemask_pd(_mm_cmplt_pd(e0, l0)) & _mm_movemask_pd(_mm_cmplt_pd(e1, l1));
    return within == 3;
}

// changed[i] = 1 where a[i] and b[i] differ (as != tells), else 0; four
// at a time.
void MarkChanged(const float* a, const float* b, std::size_t n, std::uint8_t* changed)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t bytes = MaskBytes4(_mm_cmpneq_ps(Load4(a + i), Load4(b + i))) & 0x01010101u;
        std::memcpy(changed + i, &bytes, sizeof bytes);
    }
    for (; i < n; ++i)
        changed[i] = a[i] != b[i];
}

// Where output[i] stands out of limit x scales[i] further than standing[i]
// says, for i in [first, end): the ratio into standing[i] and the shape
// into shapes[i]. Four samples at a time and without branches (which shape
// stands out most changes from sample to sample), each ratio taken in
// double as one sample at a time would take it, to the bit: the decrackler
// weighs every sample of every window with it.
void StandOut(const float* output, const float* scales, double limit, std::size_t first, std::size_t end,
              std::uint8_t shape, float* standing, std::uint8_t* shapes)
{
    const __m128d limit2 = _mm_set1_pd(limit);
    const auto ratio = [&](Vector4 o, Vector4 s) {
        return _mm_cvtpd_ps(_mm_div_pd(_mm_cvtps_pd(o), _mm_mul_pd(limit2, _mm_cvtps_pd(s))));
    };
    const std::uint32_t shape4 = 0x01010101u * shape;
    std::size_t i = first;
    for (; i + 4 <= end; i += 4) {
        const Vector4 o = Abs4(Load4(output + i)), s = Load4(scales + i);
        const Vector4 v = _mm_movelh_ps(ratio(o, s), ratio(_mm_movehl_ps(o, o), _mm_movehl_ps(s, s)));
        const Vector4 old = Load4(standing + i), further = _mm_cmpgt_ps(v, old);
        Store4(standing + i, Select4(further, v, old));
        const std::uint32_t mask = MaskBytes4(further);
        std::uint32_t kept;
        std::memcpy(&kept, shapes + i, sizeof kept);
        kept = (kept & ~mask) | (shape4 & mask);
        std::memcpy(shapes + i, &kept, sizeof kept);
    }
    for (; i < end; ++i) {
        const auto one = float(std::fabs(output[i]) / (limit * scales[i]));
        if (one > standing[i]) {
            standing[i] = one;
            shapes[i] = shape;
        }
    }
}

} // namespace

ClickFilter::ClickFilter() : Effect(kClickFilterParameters, kClickFilterPresets) {}

std::span<const ParameterInfo> ClickFilter::ParameterTable()
{
    return kClickFilterParameters;
}

std::size_t ClickFilter::ModelOrder(int rate)
{
    return std::clamp<std::size_t>(std::size_t(rate / 2205), 12, 40);
}

// From 16 us to 1 ms, each a fifth longer than the one before.
std::vector<double> ClickFilter::DecayTimes(int rate)
{
    std::vector<double> times;
    for (double tau = 16e-6 * rate; tau <= 1e-3 * rate; tau *= 1.2)
        times.push_back(tau);
    return times;
}

bool ClickFilter::Configure(int rate, int channels)
{
    if (channels < 1)
        return false;
    m_rate = rate;
    m_order = ModelOrder(rate);
    m_longest = std::clamp<std::size_t>(std::size_t(rate) * 64 / 44100, 16, 192);
    m_decayTimes = DecayTimes(rate);
    m_channels = std::size_t(channels);
    m_stream.Configure(kHop * m_channels, kBefore * m_channels, (m_longest + 3 * m_order) * m_channels);
    m_sharedDecay.Reset(m_decayTimes);
    m_scratch.clear();
    return true;
}

void ClickFilter::Reset()
{
    m_stream.Reset();
    m_sharedDecay.Reset(m_decayTimes);
}

// The model knows nothing of the music before the run's first sample nor
// after its last: the segments see only the audio between them, so that
// the edges of a selection are never taken for clicks.
void ClickFilter::EndInput()
{
    m_stream.EndInput();
}

std::size_t ClickFilter::Latency() const
{
    return m_stream.Latency() / m_channels;
}

void ClickFilter::Process(float* samples, std::size_t frames)
{
    m_scratch.resize(std::max(m_scratch.size(), m_pool.ThreadCount()));
    m_stream.Process(samples, frames * m_channels, m_pool, *this,
                     [&](std::size_t slot, std::size_t k, std::span<float> window, std::size_t start) {
                         RepairSegment(m_scratch[slot], window, start, m_segmentDecays[k]);
                     });
}

void ClickFilter::Expect(std::size_t segments)
{
    m_segmentDecays.resize(std::max(m_segmentDecays.size(), segments));
    for (std::size_t k = 0; k < segments; ++k)
        m_segmentDecays[k].ran = false;
}

bool ClickFilter::Holds(std::size_t k) const
{
    const SegmentDecays& decays = m_segmentDecays[k];
    return !decays.ran || !decays.doubted || decays.shared == m_sharedDecay.Time();
}

void ClickFilter::Pass(std::size_t k)
{
    if (m_segmentDecays[k].ran)
        for (const SharedDecay::Evidence& evidence : m_segmentDecays[k].found)
            m_sharedDecay.Add(evidence);
}

// Clicks colour the model they are found with and swell the errors' scale
// around them, which can hide a long click beside them: a second look at
// the repaired stretch, with a model of it, finds such clicks. That model
// then rebuilds every click better, from the damaged samples again. Each
// channel is repaired on its own; only the finding of clicks weighs the
// other channels' errors at the same instant.
void ClickFilter::RepairSegment(Slot& slot, std::span<float> window, std::size_t start, SegmentDecays& decays)
{
    decays.ran = true;
    decays.doubted = false;
    decays.shared = m_sharedDecay.Time();
    decays.found.clear();
    const std::size_t channels = m_channels, frames = window.size() / channels;
    // A run too short to give the model its order of context on either side
    // of a repair.
    if (frames < 4 * m_order)
        return;
    start /= channels;
    slot.channels.resize(channels);
    slot.samples.resize(channels);
    const bool declick = Parameter(Declick) > 0.0f, decrackle = Parameter(Decrackle) > 0.0f;
    std::vector<bool> estimated(channels, false);
    for (std::vector<float>& samples : slot.samples)
        samples.resize(frames);
    Deinterleave(window.data(), frames, slot.samples);
    // The decrackler alone takes out of silence only what is as short as
    // crackle.
    const std::size_t inSilence = declick ? m_longest : std::size_t(kCrackleLongest * m_rate);
    for (std::size_t c = 0; c < channels; ++c) {
        std::vector<float>& samples = slot.samples[c];
        Channel& channel = slot.channels[c];
        channel.notedDecays.clear();
        channel.decay.ShareDecay(decays.shared);
        if (declick || decrackle)
            RepairClicksInSilence(samples, start, inSilence);
        if (declick)
            estimated[c] = channel.model.Estimate(samples, m_order, &channel.forward, &channel.backward);
    }
    if (declick)
        ShareEvidence(slot, estimated);
    std::vector<bool> modelFits(channels, false);
    // A click left to the next segment in one channel is left there in
    // every channel, so that the next segment sees it in all of them at
    // once (see ShareEvidence).
    std::size_t handedOver = frames;
    for (std::size_t c = 0; c < channels; ++c) {
        slot.channels[c].handedOver = frames;
        modelFits[c] = estimated[c] && RepairClicks(slot.channels[c], slot.samples[c], start);
        handedOver = std::min(handedOver, slot.channels[c].handedOver);
    }
    // From here on what the segment takes away depends on the decay time
    // shared.
    decays.doubted = declick;
    for (std::size_t c = 0; c < channels && declick && decays.shared > 0.0; ++c)
        if (estimated[c] && ReweighRepairs(slot.channels[c], slot.samples[c], start, handedOver, decays.shared))
            modelFits[c] = false;
    const bool everyChannel = declick && std::all_of(estimated.begin(), estimated.end(), [](bool e) { return e; });
    for (std::size_t c = 0; c < channels && everyChannel; ++c)
        for (std::size_t d = 0; d < channels; ++d)
            if (d != c && TakeAwayClicksOf(slot.channels[c], slot.samples[c], slot.channels[d], slot.samples[d], start,
                                           handedOver))
                modelFits[d] = false;
    // Where channels of different music can confirm each other, or all
    // play one source (which none can confirm, nor contradict).
    if (everyChannel && decays.shared > 0.0 &&
        (OneSource(slot) || std::all_of(slot.channels.begin(), slot.channels.end(),
                                        [](const Channel& channel) { return channel.confirmedShare < 1.0; })))
        TakeAwayMatchedClicks(slot, start, handedOver, decays.shared, modelFits);
    for (std::size_t c = 0; c < channels; ++c) {
        Channel& channel = slot.channels[c];
        // Noted before any channel's decrackler changes more, so that each
        // channel's crackle is confirmed alike whichever comes first.
        channel.declicked.assign(frames, 0);
        if (estimated[c])
            MarkChanged(slot.samples[c].data(), channel.original.data(), frames, channel.declicked.data());
        channel.crackleWeighed = decrackle && WeighFaintCrackle(channel, slot.samples[c], modelFits[c]);
    }
    for (std::size_t c = 0; c < channels; ++c) {
        const Channel& channel = slot.channels[c];
        if (channel.crackleWeighed)
            RepairFaintCrackle(slot, c, start);
        // The stretch left to the next segment reaches it as it came.
        if (estimated[c] && handedOver < frames)
            std::copy(channel.original.begin() + std::ptrdiff_t(handedOver), channel.original.end(),
                      slot.samples[c].begin() + std::ptrdiff_t(handedOver));
    }
    Interleave(slot.samples, frames, window.data());
    CollectDecays(slot, start, handedOver, decays);
}

// Whether every channel holds the same samples as the first (a mono
// recording, or one played on both channels), as the segment came.
bool ClickFilter::OneSource(const Slot& slot)
{
    return std::all_of(slot.channels.begin(), slot.channels.end(),
                       [&](const Channel& channel) { return channel.original == slot.channels[0].original; });
}

// A click in the context or ahead of the segment belongs to the segment
// before or after it, which notes it.
void ClickFilter::CollectDecays(Slot& slot, std::size_t start, std::size_t handedOver, SegmentDecays& decays)
{
    const std::size_t end = std::min(start + kHop, handedOver);
    for (Channel& channel : slot.channels) {
        decays.doubted = decays.doubted || channel.decay.Doubted();
        auto& noted = channel.notedDecays;
        // The last note of each click stands.
        std::stable_sort(noted.begin(), noted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < noted.size(); ++i)
            if (noted[i].first >= start && noted[i].first < end &&
                (i + 1 == noted.size() || noted[i + 1].first != noted[i].first))
                decays.found.push_back(noted[i].evidence);
    }
}

// Crackle has no tail of the playback chain's to tell.
void ClickFilter::NoteDecay(Channel& channel, std::size_t first, std::size_t end)
{
    const auto head = channel.marks.begin() + std::ptrdiff_t(first), tail = channel.marks.begin() + std::ptrdiff_t(end);
    if (HoldsClick(channel, first, end) || std::find(head, tail, kHeadOnly) != tail)
        channel.notedDecays.push_back({first, channel.decay.DecayEvidence()});
}

// A click of a record is in every channel at once, where the music's own
// outbursts stand out of every channel's errors at the same sample only as
// far as the channels hold the same music: there a click is found with a
// lower threshold (see Find), the lower the less alike the channels' errors
// are.
void ClickFilter::ShareEvidence(Slot& slot, const std::vector<bool>& estimated)
{
    const std::size_t channels = slot.channels.size();
    for (std::size_t c = 0; c < channels; ++c) {
        Channel& channel = slot.channels[c];
        channel.otherForward.clear();
        channel.otherBackward.clear();
        channel.ownForward.clear();
        channel.ownBackward.clear();
        channel.sharedScales = {-1.0, -1.0};
        if (channels < 2 || !estimated[c])
            continue;
        const auto standOut = [&](const std::vector<float>& errors, std::vector<float>& scales, std::vector<float>& out,
                                  double& windowScale) {
            windowScale = LocalScales(errors, scales, CutMeanScale, channel.stretchScales, channel.sizes);
            if (windowScale < kQuietest)
                return;
            out.resize(errors.size());
            for (std::size_t i = 0; i < errors.size(); ++i)
                out[i] = std::fabs(errors[i]) / scales[i];
        };
        standOut(channel.forward, channel.forwardScales, channel.ownForward, channel.sharedScales[0]);
        standOut(channel.backward, channel.backwardScales, channel.ownBackward, channel.sharedScales[1]);
    }
    const auto most = [&](std::size_t c, std::vector<float> Channel::*own, std::vector<float> Channel::*other) {
        std::vector<float>& into = slot.channels[c].*other;
        for (std::size_t d = 0; d < channels; ++d) {
            const std::vector<float>& from = slot.channels[d].*own;
            if (d == c || from.empty())
                continue;
            into.resize(from.size(), 0.0f);
            for (std::size_t i = 0; i < from.size(); ++i)
                into[i] = std::max(into[i], from[i]);
        }
    };
    for (std::size_t c = 0; c < channels; ++c) {
        Channel& channel = slot.channels[c];
        most(c, &Channel::ownForward, &Channel::otherForward);
        most(c, &Channel::ownBackward, &Channel::otherBackward);
        channel.confirmedShare = 1.0;
    }
    // The share of two channels is the same either way round.
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t d = c + 1; d < channels; ++d) {
            Channel &one = slot.channels[c], &other = slot.channels[d];
            if (one.ownForward.empty() || other.ownForward.empty())
                continue;
            const double share = ConfirmedShare(one.forward, one.forwardScales, other.forward, other.forwardScales);
            one.confirmedShare = std::min(one.confirmedShare, share);
            other.confirmedShare = std::min(other.confirmedShare, share);
        }
    WeighHeadShapes(slot);
}

// Each channel's decaying shapes weighed once, where a head stands out of
// some channel's errors far enough to be a candidate at its first look
// (see Find), so that its looks need not weigh them again. Music's sharp
// attacks take a click's shape in every channel at once (a distorted
// guitar's edge), so a shape standing out of two channels confirms no
// click by itself.
void ClickFilter::WeighHeadShapes(Slot& slot)
{
    const std::size_t channels = slot.channels.size(), p = m_order;
    const double gate = kCandidateShare * kConfirmedShare * ClickThreshold(Parameter(Declick));
    for (std::size_t c = 0; c < channels; ++c) {
        Channel& channel = slot.channels[c];
        channel.ownShape.clear();
        if (channel.ownForward.empty() || channel.otherForward.size() != channel.ownForward.size())
            continue;
        const std::size_t n = channel.forward.size();
        channel.ownShape.assign(n, 0.0);
        for (std::size_t i = p; i + p < n; ++i) {
            if (std::max(channel.ownForward[i], channel.otherForward[i]) < gate)
                continue;
            const double scale = channel.forwardScales[i];
            const DecayingClick::Evidence evidence = DecayingClick::Weigh(
                channel.model, channel.forward, i, std::min(i + m_longest / 2, n - p), m_decayTimes, scale * scale);
            if (std::fabs(evidence.amplitude) >= kDecayShare * LargestAround(slot.samples[c], i, i + 1))
                channel.ownShape[i] = evidence.standOut;
        }
    }
}

// A click's tail adds to the evidence of its head once its decay is known:
// the filter matched to the whole shape (its errors through the model,
// u) weighs the errors e as (u.e) / (|u| sigma), sigma their typical size,
// which gathers what the tail spreads over the errors after the head. A
// record's click stands out so of every channel at once, with one sign,
// and alone: the music's own edges that take the shape (a distorted
// guitar's, at every period of its note) stand out elsewhere in the window
// as well. Each candidate is the shape fitted with the shared decay in
// every channel, as large as a click against the music around and within
// the bound of any repair, or none is taken.
void ClickFilter::TakeAwayMatchedClicks(Slot& slot, std::size_t start, std::size_t handedOver, double tau,
                                        std::vector<bool>& modelFits)
{
    const std::size_t channels = slot.channels.size(), p = m_order, n = slot.samples[0].size(),
                      length = m_longest / 2;
    if (n < 3 * p + length + 2)
        return;
    for (std::size_t c = 0; c < channels; ++c) {
        if (!MatchDecay(slot.channels[c], slot.samples[c], tau, modelFits[c]))
            return;
        modelFits[c] = true;
    }
    // The least of the channels' statistics at each start where all have
    // one sign, else 0.
    std::vector<float>& joint = slot.joint;
    joint.assign(n, 0.0f);
    for (std::size_t t = 2 * p; t + p + length < n; ++t) {
        float least = std::numeric_limits<float>::infinity();
        bool positive = true, negative = true;
        for (const Channel& channel : slot.channels) {
            const float z = channel.matchedDecay[t];
            least = std::min(least, std::fabs(z));
            positive = positive && z > 0.0f;
            negative = negative && z < 0.0f;
        }
        joint[t] = positive || negative ? least : 0.0f;
    }
    const double threshold = kMatchedShare * ClickThreshold(Parameter(Declick));
    // A click whose shape reaches the stretch left to the next segment is
    // that segment's.
    const std::size_t first = std::max(start, 2 * p),
                      end = std::min({start + kHop, n - p - length, handedOver > length ? handedOver - length : 0});
    const std::array<double, 1> times{tau};
    for (std::size_t t = first; t < end; ++t) {
        const float here = joint[t];
        if (here < threshold)
            continue;
        // Where the statistic peaks within the model's order, and stands
        // out of the largest elsewhere in the window but one click.
        const auto from = joint.begin() + std::ptrdiff_t(t - p), to = joint.begin() + std::ptrdiff_t(t + p + 1);
        if (*std::max_element(from, to) > here || here < kMatchedAlone * LargestElsewhere(joint, t, p, threshold))
            continue;
        // What the first looks changed near it, or a sound's start out of
        // silence, is none of this look's.
        bool taken = true;
        for (std::size_t c = 0; c < channels && taken; ++c) {
            const Channel& channel = slot.channels[c];
            const std::span<const float> window = slot.samples[c];
            taken = !StartsOutOfSilence(channel.original, t, p) &&
                    std::equal(window.begin() + std::ptrdiff_t(t - p), window.begin() + std::ptrdiff_t(t + length + p),
                               channel.original.begin() + std::ptrdiff_t(t - p));
        }
        for (std::size_t c = 0; c < channels && taken; ++c) {
            Channel& channel = slot.channels[c];
            const std::span<const float> window = slot.samples[c];
            const double scale = channel.forwardScales[t];
            channel.decayed.assign(window.begin(), window.end());
            taken = channel.decay.Fit(channel.model, window, t - 1, t + 1, t + length, times, scale * scale);
            if (!taken)
                break;
            channel.decay.Remove(channel.decayed);
            taken = channel.decay.Peak() >= kDecayShare * LargestAround(channel.original, t, t + 1) &&
                    WithinBound({channel.decayed.data() + t - 1, length + 1}, RepairBound(window, t - 1, t + length, p));
            // Kept in the channel's scratch until every channel agrees.
            channel.scratch.assign(channel.decayed.begin() + std::ptrdiff_t(t - 1),
                                   channel.decayed.begin() + std::ptrdiff_t(t + length));
        }
        if (!taken)
            continue;
        for (std::size_t c = 0; c < channels; ++c) {
            Channel& channel = slot.channels[c];
            std::copy(channel.scratch.begin(), channel.scratch.end(), slot.samples[c].begin() + std::ptrdiff_t(t - 1));
            modelFits[c] = false;
        }
        t += p;
    }
}

// Two clicks of a record come closer together than a window now and then,
// and each would hide the other; the music's edges that take the shape come
// back at every period of the note, each as large as the next.
float ClickFilter::LargestElsewhere(const std::vector<float>& joint, std::size_t t, std::size_t p, double threshold)
{
    const auto largestOutside = [&](std::size_t a, std::size_t b) {
        std::size_t at = 0;
        float largest = 0.0f;
        for (std::size_t i = 0; i < joint.size(); ++i)
            if ((i + p < a || i > a + p) && (i + p < b || i > b + p) && joint[i] > largest) {
                largest = joint[i];
                at = i;
            }
        return std::pair{largest, at};
    };
    const auto [largest, at] = largestOutside(t, t);
    const float next = largestOutside(t, at).first;
    return largest >= threshold || largest >= kMatchedAlone * next ? next : largest;
}

// Once the recording's decay is known, each stretch the first looks changed
// is weighed again against the click of that decay (or two) taken away
// from the damaged samples: a head rebuilt with its tail left beside it,
// or two clicks closer than the model's order rebuilt as one with the music
// between them, leave more prediction error than the shapes would, each
// sample rebuilt costing as in TakeAwayPair. The model is the repaired
// window's, which the clicks colour least.
bool ClickFilter::ReweighRepairs(Channel& channel, std::span<float> window, std::size_t start,
                                 std::size_t handedOver, double tau)
{
    const std::size_t p = m_order, n = window.size(), reach = m_longest / 2;
    const std::size_t from = std::max(start, 2 * p), to = std::min(start + kHop, handedOver);
    const auto changed = [&](std::size_t i) { return window[i] != channel.original[i]; };
    bool modelled = false, reweighed = false;
    for (std::size_t i = from; i < to;) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::size_t end = i + 1;
        for (std::size_t j = end; j < std::min(n, end + p / 2); ++j)
            if (changed(j))
                end = j + 1;
        i = end;
        const std::size_t high = end + reach + p;
        // What the first looks took away as a shape stays: rebuilds only.
        if (high + p > n || end + reach > handedOver ||
            std::any_of(channel.crackle.begin() + std::ptrdiff_t(first), channel.crackle.begin() + std::ptrdiff_t(end),
                        [](std::uint8_t m) { return m != 0; }) ||
            std::any_of(channel.notedDecays.begin(), channel.notedDecays.end(),
                        [&](const auto& noted) { return noted.first + 2 >= first && noted.first < end; }))
            continue;
        if (!modelled && !ModelWindow(channel, window))
            return reweighed;
        modelled = true;
        const ArModel& model = channel.model;
        const double scale = channel.forwardScales[first];
        const double penalty = TakeAwayShared(channel, window, first, end, tau);
        if (penalty == 0.0)
            continue;
        const std::vector<float>& decayed = channel.decayed;
        std::size_t rebuilt = 0;
        for (std::size_t k = first; k < end; ++k)
            rebuilt += changed(k) ? 1 : 0;
        const double apart = model.ErrorEnergy(window, first, high) + kSplitPenalty * scale * scale * double(rebuilt);
        const double together = model.ErrorEnergy(decayed, first, high) + penalty * scale * scale;
        if (together >= apart || channel.decay.Peak() < kDecayShare * LargestAround(channel.original, first, end) ||
            !WithinBound({decayed.data() + first, end + reach - first}, RepairBound(window, first, end + reach, p)))
            continue;
        std::copy(decayed.begin() + std::ptrdiff_t(first), decayed.begin() + std::ptrdiff_t(end + reach),
                  window.begin() + std::ptrdiff_t(first));
        modelled = false;
        reweighed = true;
    }
    return reweighed;
}

bool ClickFilter::ModelWindow(Channel& channel, std::span<const float> window) const
{
    return channel.model.Estimate(window, m_order, &channel.forward, nullptr) && ScaleErrors(channel);
}

bool ClickFilter::ScaleErrors(Channel& channel)
{
    return LocalScales(channel.forward, channel.forwardScales, CutMeanScale, channel.stretchScales, channel.sizes) >=
           kQuietest;
}

// A record's click is in every channel at once: where one channel took a
// click away as its decaying shape, another channel that left the same
// instant as it was takes its own decaying shape there too, where that
// shape rises as a click against the music, with the same sign, and lowers
// the errors as far as a candidate head stands out of them.
bool ClickFilter::TakeAwayClicksOf(const Channel& taken, std::span<const float> takenWindow, Channel& channel,
                                   std::span<float> window, std::size_t start, std::size_t handedOver)
{
    const std::size_t p = m_order, n = window.size(), reach = m_longest / 2;
    bool modelled = false, changed = false;
    for (const Channel::NotedDecay& noted : taken.notedDecays) {
        const std::size_t first = noted.first, high = first + kDecayStarts + reach + p;
        if (first < std::max(start, 2 * p) || first >= std::min(start + kHop, handedOver) || high + p > n ||
            first + kDecayStarts + reach > handedOver ||
            !std::equal(window.begin() + std::ptrdiff_t(first - p), window.begin() + std::ptrdiff_t(high),
                        channel.original.begin() + std::ptrdiff_t(first - p)))
            continue;
        if (!modelled && !ModelWindow(channel, window))
            return changed;
        modelled = true;
        const double scale = channel.forwardScales[first];
        std::vector<float>& decayed = channel.decayed;
        decayed.assign(window.begin(), window.end());
        if (!channel.decay.Fit(channel.model, decayed, first, first + kDecayStarts, first + kDecayStarts + reach,
                               m_decayTimes, scale * scale))
            continue;
        channel.decay.Remove(decayed);
        const double head = kCandidateShare * ClickThreshold(Parameter(Declick)) * scale;
        const double before = channel.model.ErrorEnergy(window, first, high),
                     after = channel.model.ErrorEnergy(decayed, first, high);
        // What each channel took away there, summed: its sign.
        double took = 0.0, takes = 0.0;
        for (std::size_t i = first; i < high - p; ++i) {
            took += double(taken.original[i]) - takenWindow[i];
            takes += double(window[i]) - decayed[i];
        }
        if ((took > 0.0) != (takes > 0.0) || before - after < head * head ||
            channel.decay.Peak() < kDecayShare * LargestAround(channel.original, first, first + 1) ||
            !WithinBound({decayed.data() + first, high - p - first}, RepairBound(window, first, high - p, p)))
            continue;
        std::copy(decayed.begin() + std::ptrdiff_t(first), decayed.begin() + std::ptrdiff_t(high - p),
                  window.begin() + std::ptrdiff_t(first));
        modelled = false;
        changed = true;
    }
    return changed;
}

// Into channel.decayed: the window with the damaged samples of [first, end)
// back and the click of decay tau, or two, taken away from them (two where
// a second head stands out of what one leaves and they leave less). The
// penalty of the shapes taken, in squares of the errors' typical size; 0
// when none fits.
double ClickFilter::TakeAwayShared(Channel& channel, std::span<const float> window, std::size_t first,
                                   std::size_t end, double tau)
{
    const ArModel& model = channel.model;
    const std::size_t reach = m_longest / 2, high = end + reach + m_order;
    const double scale = channel.forwardScales[first], variance = scale * scale;
    const std::array<double, 1> times{tau};
    const auto damaged = [&](std::vector<float>& samples) {
        samples.assign(window.begin(), window.end());
        std::copy(channel.original.begin() + std::ptrdiff_t(first), channel.original.begin() + std::ptrdiff_t(end),
                  samples.begin() + std::ptrdiff_t(first));
    };
    std::vector<float>& decayed = channel.decayed;
    damaged(decayed);
    const std::size_t lastStart = std::min(end - 1, first + kDecayStarts);
    if (!channel.decay.Fit(model, decayed, first, lastStart, end + reach, times, variance))
        return 0.0;
    channel.decay.Remove(decayed);
    std::size_t second = 0;
    double largest = 0.0;
    model.ForEachError(decayed, lastStart + 2, end, [&](std::size_t k, double e) {
        if (std::fabs(e) > largest) {
            largest = std::fabs(e);
            second = k;
        }
    });
    if (largest < kCandidateShare * ClickThreshold(Parameter(Declick)) * scale)
        return kDecayPenalty;
    std::vector<float>& pair = channel.split;
    damaged(pair);
    DecayingClick two = channel.decay;
    if (!two.FitPair(model, pair, first, std::min(second - 1, lastStart), second,
                     std::min(end - 1, second + kDecayStarts), end + reach, times, variance))
        return kDecayPenalty;
    two.Remove(pair);
    if (model.ErrorEnergy(pair, first, high) + kDecayPenalty * variance >= model.ErrorEnergy(decayed, first, high))
        return kDecayPenalty;
    decayed.swap(pair);
    channel.decay = two;
    return 2.0 * kDecayPenalty;
}

bool ClickFilter::MatchDecay(Channel& channel, std::span<const float> window, double tau, bool modelFits) const
{
    const std::size_t p = m_order, n = window.size(), length = m_longest / 2;
    if (!(modelFits ? ScaleErrors(channel) : ModelWindow(channel, window)))
        return false;
    MatchErrors(channel, n);
    // The shape's errors' energy: sum d[i] d[j] R(|i - j|), R the
    // coefficients' autocorrelation.
    const std::vector<double>& lobes = channel.lobes;
    const double fall = std::exp(-1.0 / tau);
    std::vector<double>& shape = channel.burstErrors;
    shape.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        shape[i] = i == 0 ? 1.0 : shape[i - 1] * fall;
    double power = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        for (std::size_t j = 0; j < length; ++j) {
            const std::size_t lag = i > j ? i - j : j - i;
            power += lag <= p ? shape[i] * shape[j] * lobes[lag] : 0.0;
        }
    if (!(power > 0.0))
        return false;
    const double norm = 1.0 / std::sqrt(power);
    channel.matchedDecay.assign(n, 0.0f);
    for (std::size_t t = p; t + p + length <= n; ++t) {
        double sum = 0.0;
        for (std::size_t m = 0; m < length; ++m)
            sum += shape[m] * channel.matched[t + m];
        channel.matchedDecay[t] = float(sum * norm / channel.forwardScales[t]);
    }
    return true;
}

// Digital silence predicts itself perfectly, so the model's errors give
// no scale to measure a click against there: a burst no longer than a click
// between stretches of silence (nothing above kSilent for the model's order
// on either side) is a click or crackle whatever its size, and silence is
// what it hides: the decrackler's matched filters see no errors there
// either. A sound that starts in silence lasts longer; `longest` bounds
// each run of loud samples in the burst (the decrackler alone takes only
// crackle, which may come a few at a time).
void ClickFilter::RepairClicksInSilence(std::span<float> window, std::size_t start, std::size_t longest) const
{
    const std::size_t p = m_order, n = window.size();
    const auto silent = [&](std::size_t i) { return std::fabs(window[i]) <= kSilent; };
    std::size_t quietBefore = 0;
    for (std::size_t i = start - std::min(start, p); i < start; ++i)
        quietBefore = silent(i) ? quietBefore + 1 : 0;
    for (std::size_t i = start; i < n;) {
        if (silent(i) || quietBefore < p) {
            quietBefore = silent(i) ? quietBefore + 1 : 0;
            ++i;
            continue;
        }
        // A burst starts at i: it ends at its last loud sample before p
        // silent ones.
        std::size_t last = i, j = i + 1, loud = 1, loudest = 1;
        for (; j < n && j <= last + p && j - i <= m_longest + p; ++j) {
            if (silent(j)) {
                loud = 0;
                continue;
            }
            last = j;
            loudest = std::max(loudest, ++loud);
        }
        const bool closed = j > last + p;
        if (closed && last + 1 - i <= m_longest && loudest <= longest)
            std::fill(window.begin() + std::ptrdiff_t(i), window.begin() + std::ptrdiff_t(last + 1), 0.0f);
        quietBefore = closed ? p : 0;
        i = closed ? j : last + 1;
    }
}

bool ClickFilter::RepairClicks(Channel& channel, std::span<float> window, std::size_t start)
{
    channel.original.assign(window.begin(), window.end());
    channel.marks.assign(window.size(), 0);
    // Nothing of the last segment's crackle is this one's (see
    // ReweighRepairs).
    channel.crackle.assign(window.size(), 0);
    // Most segments hold no click: the window stays as it was, and so does
    // its model.
    if (!Find(channel, start, /*firstLook*/ true, /*medianScale*/ false))
        return true;
    // Whether a repair moved the samples as far as a click does is measured
    // against the median of the errors, which a click does not raise.
    LocalScales(channel.forward, channel.firstScales, MedianScale, channel.stretchScales, channel.sizes);
    // Clicks colour the model they are found with: on tonal music their
    // errors outweigh the music's, and the model gives up predicting the
    // music to predict them, which raises the errors' scale around them
    // until their tails hide in it. A model of the music between the clicks
    // (each left out with room for its tail) shows how far each click
    // reaches, against the median of the errors, which the click's own
    // errors do not raise. Crackle keeps the marks of the first look:
    // dense, it would run together into long clicks.
    const bool refit = SplitOffCrackle(channel, window) && FitBetweenClicks(channel, window);
    if (refit)
        MarkWholeClicks(channel, start);
    // The model of the music between the clicks is no model of the window
    // for the decrackler.
    if (!RepairMarked(channel, window, start, /*handOver*/ false))
        return !refit;
    // The second look measures the errors of the repaired audio, smaller
    // than the damage's own size.
    if (!channel.model.Estimate(window, m_order, &channel.forward, &channel.backward))
        return false;
    Find(channel, start, /*firstLook*/ false, /*medianScale*/ false);
    std::copy(channel.original.begin(), channel.original.end(), window.begin());
    RepairMarked(channel, window, start, /*handOver*/ true);
    return false;
}

void ClickFilter::MarkWholeClicks(Channel& channel, std::size_t start)
{
    auto& marks = channel.marks;
    marks.assign(marks.size(), 0);
    Find(channel, start, /*firstLook*/ true, /*medianScale*/ true);
    KeepLongerTails(marks, channel.found, 2, m_longest / 2);
    // A click the new look does not show as one keeps its first marks; a
    // click the new look shows only before it, closer than the model's
    // order, is another click (see TakeAwayPair).
    const auto none = [](std::uint8_t m) { return m == 0; };
    for (const ArModel::Stretch& click : Runs(channel.found)) {
        const std::size_t from = click.first;
        const std::size_t to = std::min(marks.size(), click.end + m_order);
        if (std::all_of(marks.begin() + std::ptrdiff_t(from), marks.begin() + std::ptrdiff_t(to), none))
            std::copy(channel.found.begin() + std::ptrdiff_t(click.first),
                      channel.found.begin() + std::ptrdiff_t(click.end), marks.begin() + std::ptrdiff_t(click.first));
    }
    SplitAtSecondHeads(channel);
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = std::max(marks[i], channel.crackle[i]);
}

// Two clicks closer together than the model's order are one run of marks
// with the music between them, which rebuilding the run whole loses. The
// errors of the model of the music between the clicks show them apart: they
// fall back under the threshold after the first click's tail and jump again
// at the second's head. The music between is left out of the marks, so
// that the two are repaired as a pair (see TakeAwayPair).
void ClickFilter::SplitAtSecondHeads(Channel& channel) const
{
    auto& marks = channel.marks;
    const double threshold = ClickThreshold(Parameter(Declick));
    const auto standsOut = [&](std::size_t k) {
        return std::fabs(channel.forward[k]) > threshold * channel.forwardScales[k];
    };
    for (const ArModel::Stretch& run : Runs(marks)) {
        if (run.end - run.first <= kSplitLongest || !HoldsClick(channel, run.first, run.end) ||
            std::find(marks.begin() + std::ptrdiff_t(run.first), marks.begin() + std::ptrdiff_t(run.end), kHeadOnly) !=
                marks.begin() + std::ptrdiff_t(run.end))
            continue;
        // Both heads jump as far as a click's (see SplitOffCrackle): crackle
        // beside a click stays in its run.
        const double click = kClickShare * LargestAround(channel.original, run.first, run.end);
        std::size_t loud = run.end, quiet = 0;
        for (std::size_t k = run.first; k < run.end; ++k) {
            if (!standsOut(k)) {
                ++quiet;
                continue;
            }
            // The marks keep two samples beside each head, as Find marks them.
            if (loud < run.end && quiet >= kQuietBetween && loud + 5 < k && std::fabs(channel.forward[k]) >= click)
                std::fill(marks.begin() + std::ptrdiff_t(loud + 3), marks.begin() + std::ptrdiff_t(k - 2), 0);
            loud = k;
            quiet = 0;
        }
    }
}

bool ClickFilter::SplitOffCrackle(Channel& channel, std::span<const float> window)
{
    const auto& marks = channel.marks;
    const std::size_t n = window.size();
    channel.found.assign(n, 0);
    channel.crackle.assign(n, 0);
    bool any = false;
    for (std::size_t i = 0; i < n;) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        float jump = 0.0f;
        for (; end < n && marks[end]; ++end)
            jump = std::max(jump, std::fabs(channel.forward[end]));
        float around = 0.0f;
        for (std::size_t j = i > kAround ? i - kAround : 0; j < std::min(n, end + kAround); ++j)
            around = std::max(around, std::fabs(window[j]));
        const bool click = jump >= kClickShare * around;
        auto& into = click ? channel.found : channel.crackle;
        std::copy(marks.begin() + std::ptrdiff_t(i), marks.begin() + std::ptrdiff_t(end),
                  into.begin() + std::ptrdiff_t(i));
        any = any || click;
        i = end;
    }
    return any;
}

bool ClickFilter::FitBetweenClicks(Channel& channel, std::span<const float> window)
{
    const std::size_t n = window.size(), tail = m_longest / 2;
    auto& stretches = channel.between;
    stretches.clear();
    std::size_t first = 0;
    for (std::size_t i = 0; i < n;) {
        if (!channel.marks[i]) {
            ++i;
            continue;
        }
        stretches.push_back({first, i});
        while (i < n && channel.marks[i])
            ++i;
        first = std::min(n, i + tail);
        i = first;
    }
    stretches.push_back({first, n});
    if (!channel.betweenModel.Estimate(window, m_order, stretches))
        return false;
    std::swap(channel.model, channel.betweenModel);
    channel.model.Errors(window, channel.forward, channel.backward);
    return true;
}

// Crackle too small for the prediction errors themselves: the forward
// errors run backwards through the model add up each damaged sample's
// traces in the errors after it (the filter matched to a lone impulse),
// which shows it sqrt(sum a[k]^2) times more clearly against the music;
// summed again over a bump's shape, they show a bump two or three samples
// wide (see ShortBump). Looked for once the larger damage is repaired, so
// that it neither colours the model nor swells the scale. Each bump and the
// samples beside it are rebuilt, the good samples between nearby bumps kept;
// then each faint bump the rebuild changed is taken away at the size its
// errors give instead where that fits them about as well, which keeps the
// music under it: crackle about as small as the music's own
// unpredictability comes out of a rebuild further from the music than it
// was.
void ClickFilter::RepairFaintCrackle(Slot& slot, std::size_t c, std::size_t start)
{
    Channel& channel = slot.channels[c];
    std::span<float> window = slot.samples[c];
    channel.marks.assign(window.size(), 0);
    if (!MarkFaintCrackle(slot, c, start))
        return;
    // Crackle colours the model it is found with: a model of the repaired
    // audio rebuilds and sizes it better, from the damaged samples again.
    channel.faint.assign(window.begin(), window.end());
    RebuildMarks(channel, window, nullptr);
    if (!channel.model.Estimate(window, m_order))
        return;
    channel.firstRepair.assign(window.begin(), window.end());
    std::copy(channel.faint.begin(), channel.faint.end(), window.begin());
    RebuildMarks(channel, window, &channel.firstRepair);
    channel.model.Errors(channel.faint, channel.forward, channel.backward);
    if (!MatchBumps(channel, window.size()))
        return;
    LocalScales(channel.forward, channel.forwardScales, MedianScale, channel.stretchScales, channel.sizes);
    SubtractWhereItFits(channel, window);
}

bool ClickFilter::WeighFaintCrackle(Channel& channel, std::span<const float> window, bool modelFits)
{
    const std::size_t p = m_order, n = window.size();
    if (!modelFits && !channel.model.Estimate(window, p, &channel.forward, nullptr))
        return false;
    if (!MatchBumps(channel, n))
        return false;
    // How far the bump that stands out most at each sample does, in its
    // shape's thresholds, and its shape.
    const double threshold = CrackleThreshold(Parameter(Decrackle));
    channel.standing.assign(n, 0.0f);
    channel.shapes.assign(n, 0);
    for (std::size_t s = 0; s < ShortBump::kShapes; ++s) {
        const double limit = (ShortBump::Width(s) > 1 ? kWideMargin : 1.0) * threshold;
        StandOut(channel.shaped[s].data(), channel.shapedScales[s].data(), limit, p, n - p - ShortBump::kWidest + 1,
                 std::uint8_t(s), channel.standing.data(), channel.shapes.data());
    }
    return true;
}

void ClickFilter::MatchErrors(Channel& channel, std::size_t n) const
{
    const std::size_t p = m_order;
    const auto& a = channel.model.Coefficients();
    channel.taps.assign(a.begin(), a.end());
    channel.matched.assign(n, 0.0f);
    Convolve(channel.forward.data() + p, channel.taps.data(), p + 1, n - 2 * p, channel.matched.data() + p);
    std::vector<double>& lobes = channel.lobes;
    lobes.assign(p + 1, 0.0);
    for (std::size_t d = 0; d <= p; ++d)
        for (std::size_t k = 0; k + d <= p; ++k)
            lobes[d] += a[k] * a[k + d];
}

bool ClickFilter::MatchBumps(Channel& channel, std::size_t n) const
{
    const std::size_t p = m_order;
    MatchErrors(channel, n);
    // An impulse's response through the matched filter is the
    // autocorrelation of the coefficients: its side lobes are no crackle
    // of their own.
    if (!channel.bump.Prepare(channel.lobes))
        return false;
    // Each shape's output is measured against its own typical size.
    for (std::size_t s = 0; s < ShortBump::kShapes; ++s) {
        std::vector<float>& output = channel.shaped[s];
        output.assign(n, 0.0f);
        ShortBump::Outputs(s, channel.matched, p, n - p - ShortBump::kWidest + 1, output.data());
        if (LocalScales(output, channel.shapedScales[s], CutMeanScale, channel.stretchScales, channel.sizes) <
            kQuietest)
            return false;
    }
    return true;
}

// Bumps closer than the model's memory are sized together.
void ClickFilter::SizeBumps(Channel& channel) const
{
    std::vector<ShortBump::Found>& bumps = channel.bumps;
    bumps.erase(std::unique(bumps.begin(), bumps.end(),
                            [](const ShortBump::Found& a, const ShortBump::Found& b) { return a.at == b.at; }),
                bumps.end());
    for (ShortBump::Found& bump : bumps)
        bump.output = channel.shaped[bump.shape][bump.at];
    channel.bump.FitSizes(bumps);
}

void ClickFilter::SubtractWhereItFits(Channel& channel, std::span<float> window) const
{
    SizeBumps(channel);
    const std::size_t p = m_order;
    std::vector<float>& rebuilt = channel.scratch;
    for (const ShortBump::Found& bump : channel.bumps) {
        const std::size_t width = ShortBump::Width(bump.shape), first = bump.at - 1, end = bump.at + width + 1;
        const auto from = std::ptrdiff_t(first), to = std::ptrdiff_t(end);
        // Left by the rebuild (music the model cannot follow), or as large
        // as a click, or loud: the rebuild's answer stands.
        if (std::equal(window.begin() + from, window.begin() + to, channel.faint.begin() + from) ||
            std::fabs(bump.size) >= kCrackleOfMusic * LargestAround(channel.faint, bump.at, bump.at + width))
            continue;
        // Shrunk by how far it stands out of its size's own uncertainty:
        // what may be the music's own outburst is taken away only in part.
        const double spread = std::fabs(channel.bump.Size(bump.shape, channel.shapedScales[bump.shape][bump.at]));
        const double standOut = std::fabs(bump.size) / std::max(spread, kQuietest);
        if (standOut >= kFaintMargin * (width > 1 ? kWideMargin : 1.0) * CrackleThreshold(Parameter(Decrackle)))
            continue;
        const double share = standOut > kShrink ? 1.0 - (kShrink / standOut) * (kShrink / standOut) : 0.0;
        const double rebuiltErrors = channel.model.ErrorEnergy(window, first, end + p);
        rebuilt.assign(window.begin() + from, window.begin() + to);
        std::copy(channel.faint.begin() + from, channel.faint.begin() + to, window.begin() + from);
        for (std::size_t l = 0; l < width; ++l)
            window[bump.at + l] -= float(share * bump.size * ShortBump::Sample(bump.shape, l));
        // The rebuild stays where it leaves the errors smaller by more than
        // the samples it frees cost.
        const double scale = channel.forwardScales[bump.at];
        if (channel.model.ErrorEnergy(window, first, end + p) - rebuiltErrors >
            kFreedPenalty * double(end - first - 1) * scale * scale)
            std::copy(rebuilt.begin(), rebuilt.end(), window.begin() + from);
    }
}

bool ClickFilter::MarkFaintCrackle(Slot& slot, std::size_t c, std::size_t start)
{
    Channel& channel = slot.channels[c];
    std::span<const float> window = slot.samples[c];
    const std::size_t p = m_order, n = window.size();
    const auto& standing = channel.standing;
    channel.bumps.clear();
    // A record's crackle is in every channel at once: a bump as large as a
    // click that stands out of one channel alone, and that the declicker
    // repaired in no other, is the music's own (a sharp spike of the mix).
    // A lone channel has nothing to confirm.
    const auto confirmed = [&](std::size_t i, std::size_t width) {
        bool alone = true;
        for (std::size_t d = 0; d < slot.channels.size(); ++d) {
            const Channel& other = slot.channels[d];
            if (d == c || !other.crackleWeighed)
                continue;
            alone = false;
            for (std::size_t j = i - 1; j <= i + width; ++j)
                if (other.standing[j] >= 1.0f || other.declicked[j])
                    return true;
        }
        return alone;
    };
    // A bump is where the evidence peaks among the bumps that share its
    // samples.
    const std::size_t first = std::max(start, 2 * p), end = n - 2 * p;
    const auto found = [&](std::size_t i) {
        if (standing[i] < 1.0f)
            return false;
        for (std::size_t j = i - 2; j <= i + 2; ++j)
            if (standing[j] > standing[i])
                return false;
        return true;
    };
    for (std::size_t i = first; i < end; ++i) {
        // The attack of a sound out of digital silence is no crackle.
        if (!found(i) || StartsOutOfSilence(window, i, p))
            continue;
        const std::size_t shape = channel.shapes[i], width = ShortBump::Width(shape);
        const double output = channel.shaped[shape][i];
        // Its size as the largest of the shapes gives it (a shape that
        // misses the bump sees only part of it).
        double size = 0.0;
        for (std::size_t s = 0; s < ShortBump::kShapes; ++s)
            size = std::max(size, std::fabs(channel.bump.Size(s, channel.shaped[s][i])));
        if (size >= kCrackleOfMusic * LargestAround(window, i, i + width) && !confirmed(i, width))
            continue;
        // Less than the threshold left once a larger bump nearby is taken
        // away: its side lobe.
        bool lobe = false;
        for (std::size_t j = i - p - 2; j <= i + p + 2 && !lobe; ++j) {
            if (j == i || j < first || j >= end || !(standing[j] > standing[i]) || !found(j))
                continue;
            const std::size_t larger = channel.shapes[j];
            const double left = output - channel.bump.Response(larger, j, channel.shaped[larger][j], shape, i);
            lobe = std::fabs(left) < std::fabs(output) / standing[i];
        }
        if (lobe)
            continue;
        // Sized where its filters' outputs peak: the place and shape (at or
        // beside where it stood out most) that explain most of the errors,
        // which must pass the test of a bump as large as a click as well.
        ShortBump::Found bump{i, shape};
        double best = -1.0;
        for (std::size_t j = i - 1; j <= i + 1; ++j)
            for (std::size_t s = 0; s < ShortBump::kShapes; ++s) {
                const double explained = channel.bump.Explained(s, channel.shaped[s][j]);
                if (explained > best) {
                    best = explained;
                    bump = {j, s};
                }
            }
        const std::size_t placedWidth = ShortBump::Width(bump.shape);
        if (std::fabs(channel.bump.Size(bump.shape, channel.shaped[bump.shape][bump.at])) >=
                kCrackleOfMusic * LargestAround(window, bump.at, bump.at + placedWidth) &&
            !confirmed(bump.at, placedWidth))
            continue;
        std::fill(channel.marks.begin() + std::ptrdiff_t(i - 1), channel.marks.begin() + std::ptrdiff_t(i + width + 1),
                  std::uint8_t(1));
        channel.bumps.push_back(bump);
    }
    // Bumps that run together for longer than crackle lasts are the music
    // turning unpredictable at once (an attack), where rebuilding every
    // sample smooths the attack away, not crackle.
    const auto longest = std::size_t(kCrackleLongest * m_rate);
    for (const ArModel::Stretch& run : Runs(channel.marks))
        if (run.end - run.first > longest)
            std::fill(channel.marks.begin() + std::ptrdiff_t(run.first),
                      channel.marks.begin() + std::ptrdiff_t(run.end), std::uint8_t(0));
    std::erase_if(channel.bumps, [&](const ShortBump::Found& bump) { return !channel.marks[bump.at]; });
    return !channel.bumps.empty();
}

// Marked samples closer than the model's order are rebuilt together, the
// good samples between them kept. earlier: the same marks rebuilt with
// another model; where it moved the damaged samples less, its repair stays
// (a model sharpened by the first repair can ring across a gap in a voice's
// formants and swing the samples far beyond the crackle, and a repair the
// other model refused stays refused).
void ClickFilter::RebuildMarks(Channel& channel, std::span<float> window, const std::vector<float>* earlier)
{
    const std::size_t p = m_order, n = window.size();
    const auto& marks = channel.marks;
    std::vector<bool>& known = channel.known;
    for (std::size_t i = p; i + p < n;) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        for (std::size_t j = i + 1; j + p < n && j < end + p; ++j)
            if (marks[j])
                end = j + 1;
        known.assign(end - i, true);
        for (std::size_t j = i; j < end; ++j)
            known[j - i] = !marks[j];
        const float bound = RepairBound(window, i, end, p);
        const double before = channel.model.ErrorEnergy(window, i, end + p);
        channel.scratch.assign(window.begin() + std::ptrdiff_t(i), window.begin() + std::ptrdiff_t(end));
        if (channel.model.Interpolate(window, i, end, known) &&
            (!WithinBound(window.subspan(i, end - i), bound) ||
             channel.model.ErrorEnergy(window, i, end + p) > kCrackleLeft * before))
            std::copy(channel.scratch.begin(), channel.scratch.end(), window.begin() + std::ptrdiff_t(i));
        else if (earlier) {
            double moved = 0.0, earlierMoved = 0.0;
            for (std::size_t j = i; j < end; ++j) {
                moved += std::pow(double(window[j]) - channel.scratch[j - i], 2);
                earlierMoved += std::pow(double((*earlier)[j]) - channel.scratch[j - i], 2);
            }
            if (earlierMoved < moved)
                std::copy(earlier->begin() + std::ptrdiff_t(i), earlier->begin() + std::ptrdiff_t(end),
                          window.begin() + std::ptrdiff_t(i));
        }
        i = end;
    }
}

bool ClickFilter::Find(Channel& channel, std::size_t start, bool firstLook, bool medianScale)
{
    const float declick = Parameter(Declick);
    const std::size_t p = m_order, n = channel.forward.size();
    // The errors' typical size, over the window and over short stretches:
    // where the music itself turns unpredictable for a while (a noisy
    // attack) the errors are large over many samples and the scale of the
    // stretches rises with them, while a click is too short to move the
    // median of a stretch.
    const StretchScale scale = medianScale ? MedianScale : CutMeanScale;
    // The first look measures the scales ShareEvidence measured already.
    const bool shared = firstLook && !medianScale && channel.sharedScales[0] >= 0.0;
    const auto measure = [&](const std::vector<float>& errors, std::vector<float>& scales, double measured) {
        return shared ? measured : LocalScales(errors, scales, scale, channel.stretchScales, channel.sizes);
    };
    const double forwardScale = measure(channel.forward, channel.forwardScales, channel.sharedScales[0]);
    const double backwardScale = measure(channel.backward, channel.backwardScales, channel.sharedScales[1]);
    channel.sharedScales = {-1.0, -1.0};
    // Digital silence predicts itself perfectly: no scale to measure against.
    if (forwardScale < kQuietest || backwardScale < kQuietest)
        return false;

    // Clicks: a click starts where the forward error jumps and ends where
    // the backward error falls back (each stays high for the model's order
    // past the damage in its own direction). Hits closer than the order
    // belong to one click. A click whose tail decays smoothly into the music
    // is predicted well backwards from the tail: its backward errors stand
    // out only before its head. Such a click is marked by its head, and its
    // repair looks for the tail (see RepairBurst). Clicks longer than a
    // click can be are left alone.
    auto& marks = channel.marks;
    bool any = false;
    // The second look adds only clicks of its own, away from those marked.
    const auto marked = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from > p ? from - p : 0; i < std::min(n, to + p); ++i)
            if (marks[i])
                return true;
        return false;
    };
    const auto mark = [&](std::size_t from, std::size_t to, std::uint8_t kind) {
        if (!firstLook && marked(from, to))
            return;
        any = true;
        for (std::size_t i = from >= 2 ? from - 2 : 0; i < std::min(n, to + 2); ++i)
            marks[i] = std::max(marks[i], kind);
    };
    const std::size_t first = start > p ? start - p : p;
    // At the first look, errors that stand out of another channel's at the
    // same sample too need stand out only channel.confirmedShare as far.
    const bool confirmable = firstLook && !medianScale;
    const auto limit = [&](const std::vector<float>& other, std::size_t i, double threshold) {
        const double confirmed = channel.confirmedShare * threshold;
        return confirmable && i < other.size() && other[i] > confirmed ? confirmed : threshold;
    };
    // Clicks within silence are gone already (see RepairClicksInSilence);
    // what starts out of it is a sound, unless it towers over that sound.
    const auto attack = [&](std::size_t head) {
        return StartsOutOfSilence(channel.original, head, p) &&
               !TowersOverTheSoundAfter(channel.original, head, m_longest / 2) &&
               !TowersOverTheSoundBefore(channel.original, head, p);
    };
    // The least that `limit` gives: four samples that stay within it are
    // passed over at once (see Within4), most of every window.
    const auto least = [&](double threshold) {
        return confirmable ? std::min(channel.confirmedShare * threshold, threshold) : threshold;
    };
    const auto markClicks = [&](double threshold, std::size_t longest) {
        std::size_t last = 0, from = n, to = 0;
        bool inCluster = false;
        double head = 0.0;   // the largest forward error, in thresholds
        const auto close = [&] {
            // A backward error that stands out before the head confirms it
            // from the other side: no margin is asked of the head then.
            const bool click = inCluster && !(from < n && attack(from));
            if (click && to <= from && from < n && (to > 0 || head >= kHeadMargin))
                mark(from, from + 1, kHeadOnly);
            else if (click && to > from && to - from <= longest)
                mark(from, to, kWhole);
            inCluster = false;
            from = n;
            to = 0;
            head = 0.0;
        };
        const double quiet = least(threshold);
        for (std::size_t i = first; i + p < n; ++i) {
            if (i + 4 + p <= n && Within4(channel.forward, channel.forwardScales, quiet, i, true) &&
                Within4(channel.backward, channel.backwardScales, quiet, i, true)) {
                i += 3;
                continue;
            }
            const double forwardLimit = limit(channel.otherForward, i, threshold) * channel.forwardScales[i];
            const bool forward = std::fabs(channel.forward[i]) > forwardLimit;
            const bool backward = std::fabs(channel.backward[i]) >
                                  limit(channel.otherBackward, i, threshold) * channel.backwardScales[i];
            if (!forward && !backward)
                continue;
            if (inCluster && i > last + p)
                close();
            inCluster = true;
            last = i;
            if (forward) {
                from = std::min(from, i);
                head = std::max(head, std::fabs(channel.forward[i]) / forwardLimit);
            }
            if (backward)
                to = i + 1;
        }
        close();
    };
    const double threshold = ClickThreshold(declick);
    markClicks(threshold, m_longest);
    // The heads that stand out less, weighed with their tails.
    // Whether a head and its tail together stand out as far as a head alone
    // must by a margin.
    const auto headWithTail = [&](std::size_t i, double share) {
        const double scale = channel.forwardScales[i];
        const DecayingClick::Evidence evidence = DecayingClick::Weigh(
            channel.model, channel.forward, i, std::min(i + m_longest / 2, n - p), m_decayTimes, scale * scale);
        return evidence.standOut >= kHeadMargin * share &&
               std::fabs(evidence.amplitude) >= kDecayShare * LargestAround(channel.original, i, i + 1);
    };
    // Four samples at once where none of their errors reaches the least
    // candidate's bar.
    const double candidate = kCandidateShare * least(threshold);
    const auto quietFour = [&](std::size_t i) {
        return i + 4 + p <= n && Within4(channel.forward, channel.forwardScales, candidate, i, false);
    };
    // At the first look, a head before a click marked, closer than the
    // model's order, is a click of its own: the two are taken away together
    // (see TakeAwayPair). One after a click marked is that click's tail.
    // The later looks, of a model without the clicks or of the repaired
    // audio, see such a head only beside a click they missed (crackle on
    // speech).
    const auto markedUpTo = [&](std::size_t i) {
        for (std::size_t j = i > p ? i - p : 0; j < std::min(n, i + 3); ++j)
            if (marks[j])
                return true;
        return false;
    };
    for (std::size_t i = first; i + p < n; ++i) {
        if (quietFour(i)) {
            i += 3;
            continue;
        }
        const double share = limit(channel.otherForward, i, threshold);
        if (std::fabs(channel.forward[i]) < kCandidateShare * share * channel.forwardScales[i] ||
            (confirmable ? markedUpTo(i) : marked(i, i + 1)) || attack(i))
            continue;
        // At the first look of a channel with others every such head is
        // weighed already (see WeighHeadShapes).
        const bool weighed = confirmable && i < channel.ownShape.size();
        if (!(weighed ? channel.ownShape[i] >= kHeadMargin * share : headWithTail(i, share)))
            continue;
        any = true;
        for (std::size_t j = i >= 2 ? i - 2 : 0; j < std::min(n, i + 3); ++j)
            marks[j] = std::max(marks[j], kHeadOnly);
        i += p;
    }
    return any;
}

bool ClickFilter::RepairMarked(Channel& channel, std::span<float> window, std::size_t start, bool handOver)
{
    const auto& marks = channel.marks;
    const std::size_t p = m_order, n = window.size();
    // A click past the segment's end and too near the window's end for its
    // tail to be weighed is left to the next segment, which sees it whole:
    // repaired here, its head would be gone and its tail no longer found
    // there. Where the repair here gives up (see RepairClicks), the
    // decrackler must not take its head either: every pass notes it.
    const bool more = n == start + kHop + m_longest + 3 * p;
    bool repaired = false;
    channel.notedDecays.clear();
    // The burst before, where this one cut its tail short (see TailReach).
    std::size_t earlierFirst = n, earlierEnd = n;
    for (std::size_t i = start; i < n;) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && marks[end])
            ++end;
        const bool close = earlierEnd < n && i < earlierEnd + m_longest / 2 + p;
        const bool headOnly = std::find(marks.begin() + std::ptrdiff_t(i), marks.begin() + std::ptrdiff_t(end),
                                        kHeadOnly) != marks.begin() + std::ptrdiff_t(end);
        if (more && (headOnly || end - i > kSplitLongest) && i >= start + kHop && end + m_longest / 2 + 2 * p >= n) {
            channel.handedOver = std::min(channel.handedOver, i);
            if (handOver)
                break;
        }
        if (end + p <= n) {
            repaired = RepairBurst(channel, window, i, end, headOnly) || repaired;
            repaired = (close && TakeAwayPair(channel, window, earlierFirst, earlierEnd, i, end)) || repaired;
        }
        earlierFirst = i;
        earlierEnd = end;
        i = end;
    }
    return repaired;
}

// Two clicks closer than the model's order are repaired apart badly: the
// first one's tail is cut short where the second one's errors begin (see
// TailReach), and the second one's context holds that tail, which draws
// its shape. Taken away together as two decaying shapes (see
// DecayingClick::FitPair), they replace the repairs apart where they
// cost less, weighed as RepairTail weighs a shape against rebuilding, the
// samples within bound and each shape as large as a click. True when they
// do.
bool ClickFilter::TakeAwayPair(Channel& channel, std::span<float> window, std::size_t earlierFirst,
                               std::size_t earlierEnd, std::size_t first, std::size_t end)
{
    const std::size_t p = m_order, reach = TailReach(channel, window.size(), end), high = end + reach + p;
    // Crackle (see SplitOffCrackle) has no decaying tail to fit.
    const auto crackle = [&](std::size_t from, std::size_t to) {
        return std::any_of(channel.crackle.begin() + std::ptrdiff_t(from), channel.crackle.begin() + std::ptrdiff_t(to),
                           [](std::uint8_t m) { return m != 0; });
    };
    if (earlierFirst < p || crackle(earlierFirst, earlierEnd) || crackle(first, end))
        return false;
    const ArModel& model = channel.model;
    const double scale = channel.forwardScales[earlierFirst];
    std::vector<float>& decayed = channel.decayed;
    decayed.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    std::copy(channel.original.begin() + std::ptrdiff_t(earlierFirst), channel.original.begin() + std::ptrdiff_t(high),
              decayed.begin() + std::ptrdiff_t(earlierFirst));
    const float bound = RepairBound(decayed, earlierFirst, end + reach, p);
    if (!channel.decay.FitPair(model, decayed, earlierFirst, std::min(earlierEnd - 1, earlierFirst + kDecayStarts),
                               first, std::min(end - 1, first + kDecayStarts), end + reach, m_decayTimes,
                               scale * scale))
        return false;
    channel.decay.Remove(decayed);
    // The window around holds both repairs apart: music, not clicks.
    if (channel.decay.SmallerPeak() < kDecayShare * LargestAround(window, earlierFirst, end) ||
        !WithinBound({decayed.data() + earlierFirst, end + reach - earlierFirst}, bound))
        return false;
    // Each sample the repairs apart changed costs as one rebuilt (a shape
    // they took away costs more so, which matters little: the pair's shapes
    // fit that click as well).
    std::size_t changed = 0;
    for (std::size_t i = earlierFirst; i < high; ++i)
        changed += window[i] != channel.original[i] ? 1 : 0;
    const double apart =
        model.ErrorEnergy(window, earlierFirst, high) + kSplitPenalty * scale * scale * double(changed);
    const double together = model.ErrorEnergy(decayed, earlierFirst, high) + 2.0 * kDecayPenalty * scale * scale;
    if (together >= apart)
        return false;
    Keep(decayed, window, earlierFirst);
    return true;
}

// A repair beyond the bound is the model failing: the samples stay, unless
// the click can be taken away as the decaying shape it has, which no model
// of the music need rebuild.
bool ClickFilter::RepairBurst(Channel& channel, std::span<float> window, std::size_t first, std::size_t end,
                              bool headOnly)
{
    const float bound = RepairBound(window, first, end, m_order);
    channel.scratch.assign(window.begin() + std::ptrdiff_t(first), window.begin() + std::ptrdiff_t(end));
    if (!channel.model.Interpolate(window, first, end) || !WithinBound(window.subspan(first, end - first), bound)) {
        std::copy(channel.scratch.begin(), channel.scratch.end(), window.begin() + std::ptrdiff_t(first));
        // Nothing moved: only the music around is measured.
        return TakeAwayDecay(channel, window, first, end, MeasureMove(window, channel.scratch, first, end, m_longest / 2).around);
    }
    const Move move = MeasureMove(window, channel.scratch, first, end, m_longest / 2);
    if (headOnly && move.moved < kHeadShare * move.around) {
        std::copy(channel.scratch.begin(), channel.scratch.end(), window.begin() + std::ptrdiff_t(first));
        return TakeAwayDecay(channel, window, first, end, move.around);
    }
    // A burst that may hold a click or crackle has its tail rebuilt as a
    // click's, and then its split into crackles is weighed against that
    // repair: two clicks close together are one burst whose repair moves
    // the samples less than either click (the second click's tail, beyond
    // the burst, is what the repair bridges to), while the crackles either
    // side of a swing of the music keep the swing only split. A burst that
    // holds a click has its tail rebuilt too where its repair moved the
    // samples as far as a click's found by its head alone must, however
    // little against the errors' size: the samples marked may end before the
    // click does, and their repair, bridging to the tail left beside it,
    // moves them less than the click is large.
    const double scale = channel.firstScales[first];
    if (headOnly || (HoldsClick(channel, first, end) && move.moved >= kHeadShare * move.around) ||
        LargerThanCrackle(move, scale) || ClickOrCrackle(move, scale))
        RepairTail(channel, window, first, end, headOnly);
    if (!headOnly && end - first > kSplitLongest)
        KeepWhatFits(channel, window, first, end);
    return true;
}

// Whether SplitOffCrackle found a click among the burst's marks: a forward
// error that jumped as far as a click's.
bool ClickFilter::HoldsClick(const Channel& channel, std::size_t first, std::size_t end)
{
    const auto& found = channel.found;
    return end <= found.size() && std::any_of(found.begin() + std::ptrdiff_t(first), found.begin() + std::ptrdiff_t(end),
                                              [](std::uint8_t m) { return m != 0; });
}

// A click's tail decays into the music: the errors show its head, but
// below their typical size they lose the rest, which stays beside the
// repair as a step. Longer repairs are tried, up to half the longest click
// (and short of the next click marked), and the one whose prediction errors
// (each cut at a few times their typical size) are least is kept, each
// sample rebuilt beyond the marked ones costing kTailPenalty squares of the
// errors' typical size: only a tail that stands out of the music is worth
// its samples. Behind a head found alone every length is tried.
void ClickFilter::RepairTail(Channel& channel, std::span<float> window, std::size_t first, std::size_t end,
                             bool headOnly)
{
    const std::size_t p = m_order, longest = m_longest / 2, reach = TailReach(channel, window.size(), end);
    if (reach == 0)
        return;
    const ArModel& model = channel.model;
    const std::size_t high = end + reach + p;
    const double scale = channel.forwardScales[first];
    const double penalty = (headOnly ? kHeadTailPenalty : kTailPenalty) * scale * scale;
    const float bound = RepairBound(window, first, end + reach, p);
    std::vector<float>& best = channel.burst;
    std::vector<float>& tried = channel.split;
    best.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    double least = CutErrorEnergy(model, best, first, high, channel.forwardScales);
    std::size_t rebuilt = end - first;
    const std::size_t step = headOnly ? 1 : std::max<std::size_t>(1, longest / 8);
    // Each try changes only [first, high) of its copy of the window.
    tried.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    for (std::size_t to = end + step; to <= end + reach; to += step) {
        std::copy(window.begin() + std::ptrdiff_t(first), window.begin() + std::ptrdiff_t(high),
                  tried.begin() + std::ptrdiff_t(first));
        if (!model.Interpolate(tried, first, to) || !WithinBound({tried.data() + first, to - first}, bound))
            continue;
        const double cost = CutErrorEnergy(model, tried, first, high, channel.forwardScales) + penalty * double(to - end);
        if (cost < least) {
            least = cost;
            rebuilt = to - first;
            best.swap(tried);
        }
    }
    // The click taken away as a whole decaying shape keeps the music under
    // it, where rebuilding loses it. The two are weighed by their whole
    // errors (a shape that misses the click leaves large ones, which no cut
    // may hide), each sample rebuilt costing as in KeepWhatFits.
    std::vector<float>& decayed = channel.decayed;
    decayed.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    std::copy(channel.scratch.begin(), channel.scratch.end(), decayed.begin() + std::ptrdiff_t(first));
    const std::size_t lastStart = std::min(end - 1, first + kDecayStarts);
    if (!channel.decay.Fit(model, decayed, first, lastStart, end + reach, m_decayTimes, scale * scale))
        return Keep(best, window, first);
    channel.decay.Remove(decayed);
    if (!WithinBound({decayed.data() + first, end + reach - first}, bound))
        return Keep(best, window, first);
    const double shaped = model.ErrorEnergy(decayed, first, high) + kDecayPenalty * scale * scale;
    const double rebuilding = model.ErrorEnergy(best, first, high) + kSplitPenalty * scale * scale * double(rebuilt);
    if (shaped > rebuilding)
        return Keep(best, window, first);
    NoteDecay(channel, first, end);
    Keep(decayed, window, first);
}

// How far a click's tail may reach past the end of its burst: up to half
// the longest click, and short of the model's context at the window's end.
// The tail is weighed by the prediction errors up to the model's order past
// it, which must not reach the next click marked: that click's errors would
// draw the tail's shape (a decaying one grown long and large enough to cover
// them), and take away the music between the two.
std::size_t ClickFilter::TailReach(const Channel& channel, std::size_t n, std::size_t end) const
{
    std::size_t reach = 0;
    while (reach < m_longest / 2 && end + reach + 2 * m_order < n && !channel.marks[end + reach + m_order])
        ++reach;
    return reach;
}

// A click found by its head whose repair moved the samples little against
// the music around may still be a click that rises no higher than the
// music: taken away as a decaying shape when that shape rises as a click
// does against the music (crackle is smaller), lowers the errors as much as
// a click's head stands out of them and leaves few (the start of a note is
// no such shape), the samples within bound as any repair's.
bool ClickFilter::TakeAwayDecay(Channel& channel, std::span<float> window, std::size_t first, std::size_t end,
                                double around)
{
    const std::size_t reach = TailReach(channel, window.size(), end), high = end + reach + m_order;
    const ArModel& model = channel.model;
    const double scale = channel.firstScales[first];
    std::vector<float>& decayed = channel.decayed;
    decayed.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    if (!channel.decay.Fit(model, decayed, first, std::min(end - 1, first + kDecayStarts), end + reach, m_decayTimes,
                           scale * scale))
        return false;
    channel.decay.Remove(decayed);
    const double threshold = ClickThreshold(Parameter(Declick)) * scale;
    const double before = model.ErrorEnergy(window, first, high), after = model.ErrorEnergy(decayed, first, high);
    if (channel.decay.Peak() < kDecayShare * around || before - after < threshold * threshold ||
        after > kDecayLeft * before ||
        !WithinBound({decayed.data() + first, end + reach - first}, RepairBound(window, first, end + reach, m_order)))
        return false;
    NoteDecay(channel, first, end);
    Keep(decayed, window, first);
    return true;
}

// Copies samples [first, end of the repair) into the window.
void ClickFilter::Keep(const std::vector<float>& repair, std::span<float> window, std::size_t first)
{
    std::copy(repair.begin() + std::ptrdiff_t(first), repair.end(), window.begin() + std::ptrdiff_t(first));
}

// Two crackles closer than the model's order look like one long click. A
// long stretch rebuilt whole can miss the music between them badly (a swing
// of the music that the model cannot follow comes out flattened or turned
// over), so the burst is also tried as just the samples that stand out from
// their neighbours (by the interpolation errors of the damaged samples).
// A short burst that its whole repair moves little is also tried as two
// crackles, one at either end. The cheaper split is kept unless rebuilding
// the rest as well lowers the prediction errors (each cut at a few times
// their typical size) by more than freeing that many good samples would, or
// the whole repair moves the samples by more than crackle can: a long click
// stands out of the music around it, and rebuilding only its edges would
// leave its body.
void ClickFilter::KeepWhatFits(Channel& channel, std::span<float> window, std::size_t first, std::size_t end)
{
    const Move move = MeasureMove(window, channel.scratch, first, end, m_longest / 2);
    if (LargerThanCrackle(move, channel.firstScales[first]))
        return;
    const std::size_t p = m_order, length = end - first;
    const ArModel& model = channel.model;
    const std::size_t low = first, high = end + p;
    const double whole = model.ErrorEnergy(window, low, high);
    const double variance = whole / double(high - low);
    // The damaged samples' interpolation errors: their forward errors run
    // backwards through the model.
    std::vector<float>& damaged = channel.burst;
    damaged.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
    std::copy(channel.scratch.begin(), channel.scratch.end(), damaged.begin() + std::ptrdiff_t(first));
    const auto& a = model.Coefficients();
    std::vector<bool> known(length, true);
    double norm = 0.0;
    for (double c : a)
        norm += c * c;
    const double limit = kSplitThreshold * std::sqrt(variance * norm);
    std::vector<double>& errors = channel.burstErrors;
    errors.assign(length, 0.0);
    for (std::size_t i = first; i < end; ++i) {
        double t = 0.0;
        for (std::size_t k = 0; k <= p; ++k) {
            double e = 0.0;
            for (std::size_t j = 0; j <= p; ++j)
                e += a[j] * damaged[i + k - j];
            t += a[k] * e;
        }
        errors[i - first] = std::fabs(t);
    }
    // A crackle is a peak of them (the model spreads it over its
    // neighbours, less): each peak and the samples beside it.
    std::size_t rebuilt = 0;
    for (std::size_t i = 0; i < length; ++i) {
        bool peak = errors[i] > limit;
        for (std::size_t j = i >= 2 ? i - 2 : 0; j < std::min(length, i + 3) && peak; ++j)
            peak = errors[j] <= errors[i];
        if (peak)
            for (std::size_t j = i >= 1 ? i - 1 : i; j < std::min(length, i + 2); ++j)
                known[j] = false;
    }
    // The burst starts where a forward error jumped and ends where a
    // backward one fell back (two samples wider on either side): damage
    // sits at both of its ends, whatever the peaks say.
    for (std::size_t j = 0; j < kSplitEdge; ++j)
        known[j] = known[length - 1 - j] = false;
    for (bool k : known)
        rebuilt += k ? 0 : 1;
    // Peaks all over the burst: nothing to split. (Its two ends alone take
    // more than half of a short burst.)
    const bool peaksAllOver = rebuilt == 0 || rebuilt * 10 > length * 8;
    const bool pair = length <= kPairLongest && move.moved < kPairShare * move.around;
    if (peaksAllOver && !pair)
        return;
    // What a split costs: how far its errors come out above the whole
    // repair's, less what freeing its good samples is worth, in squares of
    // the errors' typical size around the burst (the whole repair fits its
    // own errors to the music it makes up, so their mean says nothing of how
    // well the model follows this music). A split that costs nothing stays.
    const double scale = channel.forwardScales[first];
    const double wholeCut = CutErrorEnergy(model, window, low, high, channel.forwardScales);
    const auto weigh = [&](const std::vector<bool>& keep, std::size_t count, std::vector<float>& out) {
        out.assign(window.begin(), window.begin() + std::ptrdiff_t(high));
        std::copy(channel.scratch.begin(), channel.scratch.end(), out.begin() + std::ptrdiff_t(first));
        if (!model.Interpolate(out, first, end, keep))
            return std::numeric_limits<double>::infinity();
        return CutErrorEnergy(model, out, low, high, channel.forwardScales) - wholeCut -
               kSplitPenalty * double(length - count) * scale * scale;
    };
    std::vector<float>& split = channel.split;
    double best = peaksAllOver ? std::numeric_limits<double>::infinity() : weigh(known, rebuilt, split);
    if (pair) {
        std::vector<bool> ends(length, true);
        for (std::size_t j = 0; j < kSplitEdge; ++j)
            ends[j] = ends[length - 1 - j] = false;
        std::vector<float>& other = channel.burst;
        const double cost = weigh(ends, 2 * kSplitEdge, other);
        if (cost < best) {
            best = cost;
            split.swap(other);
        }
    }
    if (best <= 0.0)
        std::copy(split.begin() + std::ptrdiff_t(first), split.begin() + std::ptrdiff_t(end),
                  window.begin() + std::ptrdiff_t(first));
}

bool ClickFilter::InterpolateFrames(std::span<float> interleaved, std::size_t channels, std::size_t first,
                                    std::size_t end, std::uint32_t mask)
{
    if (channels == 0 || interleaved.size() % channels != 0)
        return false;
    const std::size_t frames = interleaved.size() / channels;
    if (first >= end || end > frames)
        return false;
    // The model can look no further than the context on either side.
    // Longer gaps need longer memories to carry the music across.
    const std::size_t order = std::min<std::size_t>(
        {std::clamp<std::size_t>(3 * (end - first), 32, 256), first, frames - end, (frames - (end - first)) / 3});
    std::vector<float> samples(frames);
    // The block changes only once every channel is repaired.
    std::vector<float> repaired(interleaved.begin(), interleaved.end());
    ArModel model;
    for (std::size_t c = 0; c < channels; ++c) {
        if (!(mask & (1u << (c % 32))))
            continue;
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = interleaved[i * channels + c];
        // The context is what the repair is made of: a value that is no
        // number would spread into it.
        const auto isFinite = [](float x) { return std::isfinite(x); };
        if (!std::all_of(samples.begin(), samples.begin() + std::ptrdiff_t(first), isFinite) ||
            !std::all_of(samples.begin() + std::ptrdiff_t(end), samples.end(), isFinite))
            return false;
        // Estimated with the damage bridged by a straight line, so that it
        // does not colour the model.
        const float from = first > 0 ? samples[first - 1] : samples[end < frames ? end : first];
        const float to = end < frames ? samples[end] : from;
        for (std::size_t i = first; i < end; ++i)
            samples[i] = from + (to - from) * float(i - first + 1) / float(end - first + 1);
        // Silence gives no model: the straight line is its repair. A model
        // whose system cannot be solved repairs nothing.
        if (order > 0 && model.Estimate(samples, order) && !model.Interpolate(samples, first, end))
            return false;
        if (!std::all_of(samples.begin() + std::ptrdiff_t(first), samples.begin() + std::ptrdiff_t(end), isFinite))
            return false;
        for (std::size_t i = first; i < end; ++i)
            repaired[i * channels + c] = samples[i];
    }
    std::copy(repaired.begin(), repaired.end(), interleaved.begin());
    return true;
}

} // namespace audiocore
