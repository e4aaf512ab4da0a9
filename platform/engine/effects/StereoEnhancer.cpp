#include "effects/StereoEnhancer.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

const ParameterInfo kStereoEnhancerParameters[] = {
    {"Width", 0.0f, 3.0f, 1.5f, "%", 0.01f},
    {"Mono bass below", 0.0f, 500.0f, 0.0f, "Hz", 5.0f},
    {"Output gain", -24.0f, 12.0f, 0.0f, "dB", 0.1f},
};

const FactoryPreset kStereoEnhancerPresets[] = {
    {"Wider", {1.5f, 0.0f, 0.0f}},
    {"Extra wide, mono bass", {2.2f, 150.0f, -1.0f}},
    {"Narrower", {0.6f, 0.0f, 0.0f}},
    {"Mono", {0.0f, 0.0f, 0.0f}},
};

} // namespace

StereoEnhancer::StereoEnhancer() : Effect(kStereoEnhancerParameters, kStereoEnhancerPresets) {}

std::span<const ParameterInfo> StereoEnhancer::ParameterTable()
{
    return kStereoEnhancerParameters;
}

bool StereoEnhancer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    m_sideHighPass.SetChannels(1);
    m_meterDecay = std::exp(-1.0 / (kMeterSeconds * rate));
    ParametersChanged();
    Reset();
    return true;
}

void StereoEnhancer::ParametersChanged()
{
    const double bassMono = Parameter(BassMono);
    m_bassMono = bassMono >= 20.0;
    m_sideHighPass.SetCoefficients(BiquadCoefficients::HighPass(bassMono, 0.70710678, m_rate));
    m_output = float(DbToGain(Parameter(Output)));
}

void StereoEnhancer::Reset()
{
    m_sideHighPass.Reset();
    m_lr = m_ll = m_rr = 0.0;
}

void StereoEnhancer::Process(float* samples, std::size_t frames)
{
    if (m_channels < 2)
        return;
    const std::size_t channels = std::size_t(m_channels);
    const double width = Parameter(Width), decay = m_meterDecay;
    double lr = m_lr, ll = m_ll, rr = m_rr;
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels;
        const double mid = 0.5 * (f[0] + f[1]);
        double side = 0.5 * (f[0] - f[1]);
        if (m_bassMono)
            side = m_sideHighPass.Run(side, 0);
        side *= width;
        const double l = (mid + side) * m_output, r = (mid - side) * m_output;
        f[0] = float(l);
        f[1] = float(r);
        lr = decay * lr + l * r;
        ll = decay * ll + l * l;
        rr = decay * rr + r * r;
    }
    m_lr = lr;
    m_ll = ll;
    m_rr = rr;
}

double StereoEnhancer::OutputCorrelation(double inputCorrelation, double width)
{
    // With equal channel levels the mid carries (1 + r) and the side (1 - r)
    // of the energy; the width scales the side's by its square.
    const double mid = 1.0 + inputCorrelation, side = (1.0 - inputCorrelation) * width * width;
    return mid + side > 0.0 ? (mid - side) / (mid + side) : 0.0;
}

std::optional<double> StereoEnhancer::Correlation() const
{
    const double energy = std::sqrt(m_ll * m_rr);
    if (!(energy > 1e-20))
        return std::nullopt;
    return std::clamp(m_lr / energy, -1.0, 1.0);
}

} // namespace audiocore
