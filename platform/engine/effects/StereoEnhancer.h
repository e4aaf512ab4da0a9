#pragma once
// Stereo Enhancer: widens or narrows the stereo image by scaling the side
// (difference) signal against the mid (sum) signal. The side signal below a
// chosen frequency can be removed, keeping the bass mono. Because the mid
// signal is never changed, the mono sum of the result is that of the input;
// the correlation of the two output channels is measured for the page's
// mono-compatibility check. Mono recordings pass unchanged.

#include "effects/Biquad.h"
#include "effects/Effect.h"

#include <cstddef>
#include <optional>

namespace audiocore {

class StereoEnhancer final : public Effect
{
public:
    enum ParameterIndex { Width, BassMono, Output };

    StereoEnhancer();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "StereoEnhancer"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;

    // The correlation the output channels have for input channels of a given
    // correlation at a width (the bass left as it is): the page's
    // mono-compatibility check.
    static double OutputCorrelation(double inputCorrelation, double width);

    // How long the correlation meter looks back: its readings follow the
    // sound within about this time.
    static constexpr double kMeterSeconds = 0.3;
    // The correlation of the output channels over the last kMeterSeconds or
    // so, from -1 (out of phase: vanishes in mono) to +1 (mono); nothing
    // before any sound since Reset, or for silence.
    std::optional<double> Correlation() const;

protected:
    void ParametersChanged() override;

private:
    int m_rate = 44100;
    int m_channels = 0;
    Biquad m_sideHighPass;
    bool m_bassMono = false;
    float m_output = 1.0f;
    double m_meterDecay = 1.0; // per frame
    double m_lr = 0.0, m_ll = 0.0, m_rr = 0.0;
};

} // namespace audiocore
