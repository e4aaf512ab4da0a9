#pragma once
// The decay time that a recording's clicks share: one playback chain
// (stylus, preamp) gives every click of a record the same tail, which a
// single click's prediction errors often pin down poorly (the errors weigh
// a tail's low frequencies, where the music is loud, lightly). Each click
// taken away as a decaying shape adds what its errors say of the decay;
// the time they agree on is taken where one click's errors leave doubt.

#include <cstddef>
#include <span>
#include <vector>

namespace audiocore {

class SharedDecay
{
public:
    // What one click's errors say of its decay: its time where they leave
    // no doubt, and in any case how much less likely each of the decay times
    // tried is than the likeliest (the logarithm of their likelihood's
    // ratio, one entry per time tried).
    struct Evidence
    {
        bool certain = false;
        double time = 0.0;
        std::vector<double> unlikeliness;
    };

    // timeConstants: the decay times every click is tried with, in samples.
    void Reset(std::span<const double> timeConstants);
    void Add(const Evidence& evidence);
    // The decay time shared, in samples; 0 until enough clicks agree.
    double Time() const { return m_time; }

private:
    void Estimate();

    std::vector<double> m_times;
    // The logarithms of the times found without doubt, and over the times
    // tried, the sum of every click's unlikeliness (each cut, see Add).
    std::vector<double> m_certain, m_unlikeliness;
    std::size_t m_clicks = 0, m_nextEstimate = 0;
    double m_time = 0.0;
};

} // namespace audiocore
