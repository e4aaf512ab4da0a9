#include "effects/Flanger.h"

#include <numbers>

namespace audiocore {

namespace {

const ParameterInfo kFlangerParameters[] = {
    {"Delay", 0.1f, 10.0f, 1.0f, "ms", 0.1f},
    {"Depth", 0.0f, 10.0f, 2.0f, "ms", 0.1f},
    {"Rate", 0.01f, 10.0f, 0.25f, "Hz", 0.01f},
    {"Feedback", -0.95f, 0.95f, 0.5f, "%", 0.01f},
    {"Mix", 0.0f, 1.0f, 0.5f, "%", 0.01f},
};

const FactoryPreset kFlangerPresets[] = {
    {"Classic", {1.0f, 2.0f, 0.25f, 0.5f, 0.5f}},
    {"Jet plane", {0.5f, 4.0f, 0.1f, 0.85f, 0.5f}},
    {"Subtle", {2.0f, 1.0f, 0.5f, 0.2f, 0.35f}},
    {"Metallic", {0.3f, 1.0f, 1.5f, -0.8f, 0.5f}},
};

} // namespace

Flanger::Flanger()
    : ModulatedDelay(kFlangerParameters, kFlangerPresets, double(kFlangerParameters[Delay].maximum + kFlangerParameters[Depth].maximum))
{
}

std::span<const ParameterInfo> Flanger::ParameterTable()
{
    return kFlangerParameters;
}

ModulatedDelay::Sweep Flanger::CurrentSweep() const
{
    return {1, Parameter(Delay), Parameter(Depth), Parameter(Rate), std::numbers::pi / 2.0, Parameter(Feedback),
            Parameter(Mix)};
}

} // namespace audiocore
