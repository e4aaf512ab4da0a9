#pragma once
// Flanger: the signal mixed with a copy of itself delayed by a few
// milliseconds, the delay swept and fed back for a sharper comb (see
// ModulatedDelay). The odd channels' sweeps run a quarter period ahead.

#include "effects/ModulatedDelay.h"

namespace audiocore {

class Flanger final : public ModulatedDelay
{
public:
    enum ParameterIndex { Delay, Depth, Rate, Feedback, Mix };

    Flanger();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Flanger"; }

protected:
    Sweep CurrentSweep() const override;
};

} // namespace audiocore
