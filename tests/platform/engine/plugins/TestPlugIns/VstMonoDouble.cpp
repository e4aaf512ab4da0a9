// A mono VST 2 plug-in (one input, one output) that doubles its input.
#include <windows.h>

#include "plugins/VstAbi.h"

namespace {

vst::Effect g_effect{};

intptr_t Dispatcher(vst::Effect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

void ProcessReplacing(vst::Effect*, float** inputs, float** outputs, int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i)
        outputs[0][i] = 2.0f * inputs[0][i];
}

void SetParameter(vst::Effect*, int32_t, float) {}
float GetParameter(vst::Effect*, int32_t)
{
    return 0.0f;
}

} // namespace

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback)
{
    g_effect.magic = vst::kEffectMagic;
    g_effect.dispatcher = Dispatcher;
    g_effect.setParameter = SetParameter;
    g_effect.getParameter = GetParameter;
    g_effect.processReplacing = ProcessReplacing;
    g_effect.numPrograms = 1;
    g_effect.numInputs = 1;
    g_effect.numOutputs = 1;
    g_effect.flags = vst::kFlagCanReplacing;
    g_effect.uniqueId = vst::FourCC('T', 'w', 'M', 'd');
    return &g_effect;
}
