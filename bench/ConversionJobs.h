#pragma once
// The jobs of the engine's conversion and spectrum parts: resampling a
// recording to 48 kHz into a WAV file, and a short-time Fourier transform
// of the whole recording.

#include "BenchSupport.h"
#include "EngineJobs.h"

#include <ole2.h>

struct IAudioObject;

namespace bench {

std::vector<JobResult> RunConversionJobs(IAudioObject* object, const BenchInput& input);

} // namespace bench
