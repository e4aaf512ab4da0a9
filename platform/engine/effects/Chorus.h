#pragma once
// Chorus: up to four voices, each the signal delayed by some twenty
// milliseconds with the delay slowly swept, their sweeps spread evenly over
// the period and the odd channels' sweeps half a spacing further, mixed with
// the dry signal (see ModulatedDelay).

#include "effects/ModulatedDelay.h"

namespace audiocore {

class Chorus final : public ModulatedDelay
{
public:
    enum ParameterIndex { Voices, Delay, Depth, Rate, Mix };

    Chorus();
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "Chorus"; }

protected:
    Sweep CurrentSweep() const override;
};

} // namespace audiocore
