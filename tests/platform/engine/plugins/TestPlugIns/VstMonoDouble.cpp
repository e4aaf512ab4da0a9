// A mono VST 2 plug-in (one input, one output) that doubles its input.
#include <windows.h>

#include "TestVstEffect.h"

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

} // namespace

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback)
{
    return test_vst::Describe(g_effect, Dispatcher, ProcessReplacing, 1, vst::FourCC('T', 'w', 'M', 'd'));
}
