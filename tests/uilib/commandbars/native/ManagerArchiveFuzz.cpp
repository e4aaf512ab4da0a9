// The readers of the managers' saved forms (keyboard tables, the mouse
// map, user tools) on arbitrary bytes: no crash, no undefined behaviour, and
// what reads back writes and reads the same again.
#include <cstdint>
#include <cstdlib>

#include "RoundTrip.h"

#include "commandbars/ManagerArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(ReadAcceleratorTable(bytes), WriteAcceleratorTable, [](const std::vector<std::uint8_t>& written) {
        return ReadAcceleratorTable(written);
    });
    CheckRoundTrip(ReadMouseCommands(bytes), WriteMouseCommands, [](const std::vector<std::uint8_t>& written) {
        return ReadMouseCommands(written);
    });
    CheckRoundTrip(
        ReadUserTools(bytes, "CVaroUserTool"),
        [](const std::vector<SavedUserTool>& tools) { return WriteUserTools(tools, "CVaroUserTool"); },
        [](const std::vector<std::uint8_t>& written) { return ReadUserTools(written, "CVaroUserTool"); });
    return 0;
}
