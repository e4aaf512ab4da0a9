// audiocore-bench: times the engine's jobs through its COM objects and, in
// the same run and on the same input, their SoX twins.
//
//   audiocore-bench [--seconds N]     (default: 3600, a 60-minute recording)
#include "BenchSupport.h"
#include "EngineJobs.h"

#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    bench::BenchInput input;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            input.seconds = std::atoi(argv[++i]);
    }
    if (input.seconds < 1) {
        std::fprintf(stderr, "usage: audiocore-bench [--seconds N]\n");
        return 2;
    }

    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "audiocore-bench: COM is not available\n");
        return 1;
    }
    int status = 0;
    {
        bench::ScratchFolder folder;
        input.folder = &folder;
        std::filesystem::create_directories(folder.WindowsPath(input.engineTemp));
        const bench::TemporaryFolderSetting temporary(folder.WindowsPath(input.engineTemp));

        std::printf("input: %d s of stereo 16-bit 44.1 kHz\n", input.seconds);
        std::fflush(stdout);
        if (!temporary.IsSet()) {
            status = 1;   // the message is on stderr already
        } else if (!bench::RunTimed("sox -n -r 44100 -c 2 -b 16 " + folder.UnixPath(input.wav) + " synth " +
                                    std::to_string(input.seconds) + " sine 440 sine 660")) {
            std::fprintf(stderr, "audiocore-bench: SoX could not make the input\n");
            status = 1;
        } else {
            const auto results = bench::RunEngineJobs(input);
            bench::PrintTable(results);
            if (results.size() < 4)   // no audio object could be made
                status = 1;
        }
    }
    CoUninitialize();
    return status;
}
