// The effect record of a small test plug-in: one program, no parameters of
// its own, as many outputs as inputs, processing in place.
#pragma once

#include "plugins/VstAbi.h"

namespace test_vst {

inline void IgnoreParameter(vst::Effect*, int32_t, float) {}
inline float NoParameter(vst::Effect*, int32_t)
{
    return 0.0f;
}

inline vst::Effect* Describe(vst::Effect& effect, vst::DispatcherProc dispatcher, vst::ProcessProc processReplacing,
                             int32_t channels, int32_t uniqueId)
{
    effect.magic = vst::kEffectMagic;
    effect.dispatcher = dispatcher;
    effect.setParameter = IgnoreParameter;
    effect.getParameter = NoParameter;
    effect.processReplacing = processReplacing;
    effect.numPrograms = 1;
    effect.numInputs = channels;
    effect.numOutputs = channels;
    effect.flags = vst::kFlagCanReplacing;
    effect.uniqueId = uniqueId;
    return &effect;
}

} // namespace test_vst
