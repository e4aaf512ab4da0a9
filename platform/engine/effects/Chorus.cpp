#include "effects/Chorus.h"

#include <cmath>
#include <numbers>

namespace audiocore {

namespace {

const ParameterInfo kChorusParameters[] = {
    {"Voices", 1.0f, 4.0f, 2.0f, "", 1.0f},
    {"Delay", 5.0f, 50.0f, 20.0f, "ms", 0.5f},
    {"Depth", 0.0f, 20.0f, 4.0f, "ms", 0.1f},
    {"Rate", 0.01f, 10.0f, 0.8f, "Hz", 0.01f},
    {"Mix", 0.0f, 1.0f, 0.5f, "%", 0.01f},
};

const FactoryPreset kChorusPresets[] = {
    {"Warm", {2.0f, 20.0f, 4.0f, 0.8f, 0.5f}},
    {"Ensemble", {4.0f, 25.0f, 6.0f, 0.5f, 0.6f}},
    {"Shimmer", {3.0f, 12.0f, 2.0f, 3.0f, 0.4f}},
    {"Doubler", {1.0f, 30.0f, 1.5f, 0.3f, 0.5f}},
};

} // namespace

Chorus::Chorus()
    : ModulatedDelay(kChorusParameters, kChorusPresets, double(kChorusParameters[Delay].maximum + kChorusParameters[Depth].maximum))
{
}

std::span<const ParameterInfo> Chorus::ParameterTable()
{
    return kChorusParameters;
}

ModulatedDelay::Sweep Chorus::CurrentSweep() const
{
    const int voices = int(std::lround(Parameter(Voices)));
    return {voices, Parameter(Delay), Parameter(Depth), Parameter(Rate), std::numbers::pi / voices, 0.0f,
            Parameter(Mix)};
}

} // namespace audiocore
