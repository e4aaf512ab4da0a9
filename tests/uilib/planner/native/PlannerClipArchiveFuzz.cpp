// The reader of the planner's clipboard and drag archives on arbitrary bytes:
// no crash, no undefined behaviour, no allocation beyond what the bytes can
// hold, and what reads back writes and reads the same again.
#include <cstdint>

#include "RoundTrip.h"

#include "planner/PlannerClipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(planner::ReadPlannerClipArchive({data, size}), planner::WritePlannerClipArchive,
                   [](const std::vector<std::uint8_t>& written) { return planner::ReadPlannerClipArchive(written); });
    return 0;
}
