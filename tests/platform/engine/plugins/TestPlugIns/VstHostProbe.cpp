// A VST 2 plug-in that asks its host what plug-ins commonly ask at load and
// when processing starts, and keeps the answers for the tests. It passes its
// audio through unchanged.
#include <windows.h>

#include "VstHostProbe.h"
#include "TestVstEffect.h"

#include <cstring>

namespace {

vst::Effect g_effect{};
vst::HostCallback g_host = nullptr;
VstProbeAnswers g_answers{};

intptr_t Ask(int32_t opcode, void* ptr = nullptr)
{
    return g_host(&g_effect, opcode, 0, 0, ptr, 0.0f);
}

intptr_t Dispatcher(vst::Effect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    switch (opcode) {
    case vst::effOpen:
        g_answers.openRate = Ask(vst::hostGetSampleRate);
        g_answers.openBlock = Ask(vst::hostGetBlockSize);
        g_answers.currentId = Ask(vst::hostCurrentId);
        g_answers.canSupplyIdle = Ask(vst::hostCanDo, const_cast<char*>("supplyIdle"));
        g_answers.canNonsense = Ask(vst::hostCanDo, const_cast<char*>("flyToTheMoon"));
        Ask(vst::hostGetVendorString, g_answers.vendor);
        Ask(vst::hostGetProductString, g_answers.product);
        return 0;
    case vst::effStartProcess:
        g_answers.startRate = Ask(vst::hostGetSampleRate);
        g_answers.startBlock = Ask(vst::hostGetBlockSize);
        return 0;
    default:
        return 0;
    }
}

void ProcessReplacing(vst::Effect*, float** inputs, float** outputs, int32_t frames)
{
    g_answers.automate = g_host(&g_effect, vst::hostAutomate, 0, 0, nullptr, 0.5f);
    g_answers.idle = Ask(vst::hostIdle);
    for (int channel = 0; channel < 2; ++channel)
        std::memcpy(outputs[channel], inputs[channel], sizeof(float) * size_t(frames));
}

void SetParameter(vst::Effect*, int32_t, float) {}
float GetParameter(vst::Effect*, int32_t)
{
    return 0.5f;
}

} // namespace

extern "C" __declspec(dllexport) const VstProbeAnswers* TarnwickProbeAnswers()
{
    return &g_answers;
}

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback host)
{
    g_host = host;
    g_answers = {};
    g_answers.version = host(nullptr, vst::hostVersion, 0, 0, nullptr, 0.0f);
    test_vst::Describe(g_effect, Dispatcher, ProcessReplacing, 2, vst::FourCC('T', 'w', 'P', 'r'));
    // One parameter, so that the host has something to automate.
    g_effect.numParams = 1;
    g_effect.setParameter = SetParameter;
    g_effect.getParameter = GetParameter;
    return &g_effect;
}
