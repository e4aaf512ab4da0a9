// Deliberately faulty VST 2 plug-ins for the host's fault tests, one build
// per fault (the definition given):
//   (none)                    crashes (writes through a null pointer) while processing
//   VST_FAULTY_HANG           never returns from its open request
//   VST_FAULTY_HANG_ENTRY     never returns from its entry point
//   VST_FAULTY_HANG_PROCESS   never returns from processing
//   VST_FAULTY_HANG_EDITOR    has an editor that never returns from opening
//   VST_FAULTY_THREAD_CRASH   crashes on a thread of its own while processing
//   VST_FAULTY_HEAP           writes over its heap while processing, then
//                             ends as the system does on heap corruption
//   VST_FAULTY_LEAK           processes (leaves the audio as it is) but
//                             leaks kLeakPerBlock bytes with every block
#include <windows.h>

#include "TestVstEffect.h"

#include <cstdlib>
#include <cstring>

namespace {

vst::Effect g_effect{};
[[maybe_unused]] constexpr size_t kLeakPerBlock = 16 << 20;

[[noreturn, maybe_unused]] void Hang()
{
    for (;;)
        Sleep(1000);
}

[[maybe_unused]] void CrashHere()
{
    volatile float* nowhere = nullptr;
    *nowhere = 1.0f;
}

intptr_t Dispatcher(vst::Effect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
#if defined(VST_FAULTY_HANG)
    if (opcode == vst::effOpen)
        Hang();
#elif defined(VST_FAULTY_HANG_EDITOR)
    if (opcode == vst::effEditOpen)
        Hang();
#else
    (void)opcode;
#endif
    return 0;
}

void ProcessReplacing(vst::Effect*, [[maybe_unused]] float** inputs, [[maybe_unused]] float** outputs,
                      [[maybe_unused]] int32_t frames)
{
#if defined(VST_FAULTY_HANG_PROCESS)
    Hang();
#elif defined(VST_FAULTY_THREAD_CRASH)
    HANDLE thread = CreateThread(
        nullptr, 0, [](void*) -> DWORD {
            CrashHere();
            return 0;
        },
        nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
#elif defined(VST_FAULTY_HEAP)
    auto* block = static_cast<char*>(std::malloc(16));
    std::memset(block, 0xCD, 4096);
    std::free(block);
    RaiseException(STATUS_HEAP_CORRUPTION, 0, 0, nullptr);
#elif defined(VST_FAULTY_LEAK)
    // Touched, so that the memory is really taken.
    std::memset(std::malloc(kLeakPerBlock), 1, kLeakPerBlock);
    for (int channel = 0; channel < 2; ++channel)
        std::memcpy(outputs[channel], inputs[channel], sizeof(float) * size_t(frames));
#else
    CrashHere();
#endif
}

} // namespace

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback)
{
#ifdef VST_FAULTY_HANG_ENTRY
    Hang();
#endif
    test_vst::Describe(g_effect, Dispatcher, ProcessReplacing, 2, vst::FourCC('T', 'w', 'F', 'x'));
#ifdef VST_FAULTY_HANG_EDITOR
    g_effect.flags |= vst::kFlagHasEditor;
#endif
    return &g_effect;
}
