#pragma once
// The jobs of the engine's own parts: opening a WAV file into an audio
// object, whole-file peaks, an undo snapshot and saving as 16-bit WAV.

#include "BenchSupport.h"

namespace bench {

struct BenchInput
{
    int seconds = 3600;
    const ScratchFolder* folder = nullptr;
    std::string wav = "input.wav";        // stereo 16-bit 44.1 kHz, made by SoX
    std::string engineTemp = "engine";    // the engine's temporary folder
};

std::vector<JobResult> RunEngineJobs(const BenchInput& input);

} // namespace bench
