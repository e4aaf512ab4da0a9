// A VST 2 plug-in that shows in its output what its host's time-info
// request answers: the left channel becomes the transport's sample position
// (frame by frame), the right its sample rate; both become -1 when the host
// answers no time info.
#include <windows.h>

#include "TestVstEffect.h"

namespace {

vst::Effect g_effect{};
vst::HostCallback g_host = nullptr;

intptr_t Dispatcher(vst::Effect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

void ProcessReplacing(vst::Effect* effect, float**, float** outputs, int32_t frames)
{
    const auto* time = reinterpret_cast<const vst::TimeInfo*>(g_host(effect, vst::hostGetTime, 0, 0, nullptr, 0.0f));
    for (int32_t i = 0; i < frames; ++i) {
        outputs[0][i] = time ? float(time->samplePos + i) : -1.0f;
        outputs[1][i] = time ? float(time->sampleRate) : -1.0f;
    }
}

} // namespace

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback host)
{
    g_host = host;
    return test_vst::Describe(g_effect, Dispatcher, ProcessReplacing, 2, vst::FourCC('T', 'w', 'T', 'p'));
}
