#pragma once
// A click as a record's playback chain shapes it: a jump that decays as the
// response of one pole, d[n] = A exp(-(n - start) / tau) over [start, end).
// Where the music is dense, rebuilding the samples a click covers from the
// music around them (interpolation) loses much of the music there; taking
// away a click of this shape keeps it, since the click has few unknowns
// however long it is.

#include "effects/ArModel.h"
#include "effects/SharedDecay.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace audiocore {

class DecayingClick
{
public:
    // The click of this shape that starts within [first, lastStart] and
    // ends within (start, lastEnd], as the model's prediction errors over
    // [first, lastEnd + order) show it once it is taken away (they need
    // order samples before first and after lastEnd); variance: that of the
    // music's prediction errors. timeConstants: the decay times tried, in
    // samples; where one shape alone fits, its time is found between them.
    // False when no shape fits.
    bool Fit(const ArModel& model, std::span<const float> samples, std::size_t first, std::size_t lastStart,
             std::size_t lastEnd, std::span<const double> timeConstants, double variance);
    // Two clicks of this shape, the earlier starting within [first,
    // lastStart] and ending by `second`, the later starting within [second,
    // secondLastStart] and ending by lastEnd. Closer than the model's order, each one's prediction
    // errors hold the other's: the later one's context holds the earlier
    // one's tail, which draws its shape, and the earlier one's tail runs
    // into the later one's errors. Each is fitted with the other taken away,
    // in turn, the later first (its head stands out of the tail before it).
    // False when either shape fits nowhere.
    bool FitPair(const ArModel& model, std::span<const float> samples, std::size_t first, std::size_t lastStart,
                 std::size_t second, std::size_t secondLastStart, std::size_t lastEnd,
                 std::span<const double> timeConstants, double variance);
    // The click of this shape that starts at `start` and ends by lastEnd
    // that stands out most of the prediction errors `forward` of the model
    // (which need order samples after lastEnd): how far, as the square root
    // of the least squares drop in their energy over the variance of the
    // music's errors (in the errors' typical sizes, as a single outlying
    // error is measured), and its amplitude. A click's head and its tail
    // add up where either alone may hide in the music's errors. Nothing
    // stands out where there is no room for it.
    struct Evidence
    {
        double standOut = 0.0, amplitude = 0.0;
    };
    static Evidence Weigh(const ArModel& model, std::span<const float> forward, std::size_t start,
                          std::size_t lastEnd, std::span<const double> timeConstants, double variance);
    // The decay time the recording's clicks share (see SharedDecay), which
    // the fits from now on take where the errors leave doubt of it; 0: none
    // (the default).
    void ShareDecay(double time)
    {
        m_sharedTime = time;
        m_doubted = false;
    }
    // Whether the errors of a click fitted since ShareDecay left doubt of
    // its decay: only then does what the fits found depend on the time
    // shared.
    bool Doubted() const { return m_doubted; }
    // What the errors of the click that Fit found last said of its decay,
    // before the time shared was taken.
    const SharedDecay::Evidence& DecayEvidence() const { return m_evidence; }
    // Takes the click found away from the samples.
    void Remove(std::span<float> samples) const;
    // The largest size of the click found (of both, after FitPair).
    double Peak() const;
    // After FitPair: the smaller of the two clicks' largest sizes.
    double SmallerPeak() const { return m_smallerPeak; }

private:
    std::size_t m_first = 0;
    std::vector<double> m_click;   // from m_first on
    double m_smallerPeak = 0.0;
    double m_sharedTime = 0.0;
    bool m_doubted = false;
    SharedDecay::Evidence m_evidence;
    // The errors of the damaged samples over the stretch weighed.
    std::vector<double> m_errors;
    // The errors run backwards through the model, and the coefficients'
    // autocorrelation.
    std::vector<double> m_backward, m_r;
    // Each shape with what it leaves, by start, decay time and end;
    // tried: false where it has no errors to weigh.
    struct Shape
    {
        double amplitude = 0.0, left = 0.0;
        bool tried = false;
    };
    std::vector<Shape> m_shapes;
    // The decay times of m_shapes' columns: those asked for, then those
    // found between them.
    std::vector<double> m_times;
    // The stretch Fit weighs, the energy of its errors and the variance of
    // the music's.
    struct Grid
    {
        std::size_t first = 0, lastStart = 0, lastEnd = 0, columns = 0;
        double energy = 0.0, variance = 0.0;
    };
    Grid m_grid;
    // The shape that leaves the least of the errors.
    struct Best
    {
        double left = std::numeric_limits<double>::infinity();
        std::size_t start = 0, end = 0, column = 0;
    };
    // The most decay times tried between the grid's steps (see RefineDecay).
    static constexpr std::size_t kRefinements = 8;
    Shape& ShapeAt(std::size_t start, std::size_t column, std::size_t end);
    double Exponent(const Shape& shape, const Best& best) const;
    Best TryDecay(double tau);
    bool Bracket(const Best& best, std::size_t& below, std::size_t& above);
    bool RefineDecay(Best& best);
    // FitPair's samples with one click taken away.
    std::vector<float> m_without;
};

} // namespace audiocore
