#pragma once
// Distortion: a guitar-amplifier style overdrive. The driven signal is shaped
// by a soft (hyperbolic tangent like) or hard clipping curve through its
// antiderivative (see ClippingCurve) at four times the sample rate (see
// Oversampler), so that it does not alias, then a tone low-pass and the
// output level follow, mixed with the dry signal.

#include "effects/Biquad.h"
#include "effects/ClippingCurve.h"
#include "effects/Effect.h"
#include "effects/Oversampler.h"

#include <vector>

namespace audiocore {

class Distortion final : public Effect
{
public:
    enum ParameterIndex { Drive, Curve, Tone, Output, Mix };
    enum CurveChoice { Soft, Hard };

    Distortion();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Distortion"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return Oversampler::kLatency; }
    void Process(float* samples, std::size_t frames) override;

protected:
    void ParametersChanged() override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    Oversampler m_oversampler;
    // The tone low-pass with the output level and the shaped signal's share
    // in its gain, per pair of channels (see Oversampler::Process).
    std::vector<BiquadLanes> m_tone;
    // The last Latency() frames of input followed by a block, interleaved.
    std::vector<float> m_input;
    // A block of the input through the oversampler's filters, unshaped.
    std::vector<float> m_unshaped;
    // Per pair of channels, the last sample shaped.
    std::vector<ClippingCurve::History> m_curveHistory;
};

} // namespace audiocore
