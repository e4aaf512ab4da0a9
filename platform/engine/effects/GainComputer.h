#pragma once
// The level-dependent gain of the dynamics effects: a static curve (downward
// compression above a threshold with a soft knee, downward expansion below
// a second threshold, make-up gain) followed by attack and release smoothing
// of the gain. The detector is the peak of all channels, so that the stereo
// image stays where it is.

namespace audiocore {

struct DynamicsCurve
{
    double thresholdDb = -20.0;
    double ratio = 4.0;               // 1: no compression
    double kneeDb = 6.0;
    double expanderThresholdDb = -90.0;
    double expanderRatio = 1.0;       // 1: no expansion; large: a gate
    double makeUpDb = 0.0;

    // The output level for an input level, both in dB.
    double OutputDb(double inputDb) const;
};

class GainComputer
{
public:
    void SetCurve(const DynamicsCurve& curve) { m_curve = curve; }
    void SetTimes(double attackMs, double releaseMs, double rate);
    void Reset() { m_gainDb = m_curve.makeUpDb; }

    // The linear gain for a sample whose detector level (linear peak) is given.
    double Next(double peak);

private:
    DynamicsCurve m_curve;
    double m_attack = 0.0, m_release = 0.0;
    double m_gainDb = 0.0;
};

} // namespace audiocore
