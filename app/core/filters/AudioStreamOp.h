// A filter that runs over a stream of samples one at a time, and the
// frequency response of such a filter.
#pragma once

#include <complex>

class IAudioStreamOp
{
public:
    virtual ~IAudioStreamOp() = default;

    // Also starts the stream afresh.
    virtual void SetSampleRate(int nRate) = 0;
    // Forgets the samples seen so far.
    virtual void Reset() = 0;
    virtual float ProcessSample(float x) = 0;
};

class IAudioFilter
{
public:
    virtual ~IAudioFilter() = default;

    // The response H at the point w (re + j im) that stands for z^-1: on the
    // unit circle, w = e^(-j 2 pi f / rate) gives the response at f.
    virtual std::complex<float> GetResponse(float re, float im) = 0;
};
