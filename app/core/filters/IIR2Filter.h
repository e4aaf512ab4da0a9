// One second-order section (biquad) in direct form I. A new one passes
// samples through unchanged at 44100 Hz; its coefficients are plain members
// that a caller may set after the sample rate, or design as a DC-removing
// high-pass.
#pragma once

#include "filters/AudioStreamOp.h"

class CIIR2Filter : public IAudioStreamOp, public IAudioFilter
{
public:
    void SetSampleRate(int nRate) override;
    void Reset() override;
    // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, in extended precision.
    float ProcessSample(float x) override;
    std::complex<float> GetResponse(float re, float im) override;

    // A second-order Butterworth high-pass at 1 Hz by the bilinear
    // transform, for the stored rate; the history is left as it is.
    void DesignDCHighPass();

    double y1 = 0.0, y2 = 0.0;   // the last and the previous output
    float x1 = 0.0f, x2 = 0.0f;  // the last and the previous input
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;   // a0 = 1
    int m_nSampleRate = 44100;
};
