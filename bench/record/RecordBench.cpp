// Recording a long take into a document's temporary storage keeps memory
// flat: the engine's null input, fed faster than real time, records for the
// given length while the bench samples the process's resident memory after
// a sixtieth and after a sixth of it (one and ten minutes of an hour) and at
// the end. Fails when the memory grew by more than 50 MB between the two
// samples.
//
//   record-bench.exe [--seconds N]     (3600 unless given)
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "BenchSupport.h"
#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "record/RecordState.h"

namespace {

const long kRate = 44100;
const double kAllowedGrowthMB = 50.0;
// {741C76E5-C902-4473-BC30-AEB76CBE99A3}: the engine's MME input driver,
// which records from its null input on a machine without sound.
const CLSID kMmeInputDriver = {0x741C76E5, 0xC902, 0x4473, {0xBC, 0x30, 0xAE, 0xB7, 0x6C, 0xBE, 0x99, 0xA3}};

double ResidentMB()
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return double(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    long long seconds = 3600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atoll(argv[i + 1]);
    if (!GetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", nullptr, 0))
        SetEnvironmentVariableA("TARNWICK_NULL_INPUT_SPEED", "400");
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    int status = 0;
    {
        bench::ScratchFolder scratch;
        bench::TemporaryFolderSetting temporary(scratch.WindowsPath(""));
        CComPtr<IAudioStorage> storage;
        CComPtr<IAudioWriter> writer;
        if (!temporary.IsSet() || FAILED(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p)) ||
            FAILED(storage->QueryInterface(IID_IAudioWriter, reinterpret_cast<void**>(&writer.p)))) {
            std::fprintf(stderr, "record-bench: the engine's storage cannot be made\n");
            return 2;
        }
        RecordState state;
        state.writer = writer;
        state.driver = kMmeInputDriver;
        state.sampleRate = kRate;
        state.channels = 2;
        state.sampleType = 16;
        state.recording = true;
        state.stopMode = RecordState::StopAfterLength;
        state.lengthLimit = seconds * kRate;
        const bench::Stopwatch watch;
        std::thread worker([&] { RecordThreadProc(&state); });
        double first = 0.0, tenth = 0.0;
        while (state.recording && state.result == S_OK) {
            const int64_t recorded = state.recorded;
            if (first == 0.0 && recorded >= state.lengthLimit / 60)
                first = ResidentMB();
            if (tenth == 0.0 && recorded >= state.lengthLimit / 6)
                tenth = ResidentMB();
            Sleep(20);
        }
        const double last = ResidentMB();
        state.stopRequest = true;
        worker.join();
        std::printf("recorded %.1f minutes in %.1f s: resident %.1f MB after a sixtieth, %.1f MB after a sixth, "
                    "%.1f MB at the end; disk %.1f MB\n",
                    double(state.recorded) / kRate / 60.0, watch.Seconds(), first, tenth, last,
                    double(scratch.DiskUsage()) / (1024.0 * 1024.0));
        if (state.result != S_OK || state.recorded != state.lengthLimit) {
            std::fprintf(stderr, "record-bench: the recording failed (0x%08lx)\n", long(state.result));
            status = 1;
        } else if (tenth - first > kAllowedGrowthMB) {
            std::fprintf(stderr, "record-bench: memory grew by %.1f MB\n", tenth - first);
            status = 1;
        }
    }
    CoUninitialize();
    return status;
}
