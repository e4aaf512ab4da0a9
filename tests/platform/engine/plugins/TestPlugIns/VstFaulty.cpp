// A deliberately faulty VST 2 plug-in for the host's fault tests. Built
// twice: VST_FAULTY_HANG never returns from its open request; otherwise it
// opens normally and crashes (writes through a null pointer) in
// processReplacing.
#include <windows.h>

#include "plugins/VstAbi.h"

namespace {

vst::Effect g_effect{};

intptr_t Dispatcher(vst::Effect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
#ifdef VST_FAULTY_HANG
    if (opcode == vst::effOpen)
        for (;;)
            Sleep(1000);
#else
    (void)opcode;
#endif
    return 0;
}

void ProcessReplacing(vst::Effect*, float**, float** outputs, int32_t frames)
{
    volatile float* nowhere = nullptr;
    for (int32_t i = 0; i < frames; ++i)
        nowhere[i] = outputs[0][i];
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
    g_effect.numInputs = 2;
    g_effect.numOutputs = 2;
    g_effect.flags = vst::kFlagCanReplacing;
    g_effect.uniqueId = vst::FourCC('T', 'w', 'F', 'x');
    return &g_effect;
}
