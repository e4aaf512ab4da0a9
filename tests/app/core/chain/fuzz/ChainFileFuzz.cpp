// Fuzz target: effect chain files, current and older layout. A chain that is
// read writes back and reads again to the same entries.
#include "chain/ChainFile.h"

#include <cstdlib>

using namespace chainfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto chain = Read(std::span<const std::uint8_t>(data, size));
    if (!chain)
        return 0;
    const auto written = Write(chain->entries);
    if (!written)
        std::abort();
    const auto again = Read(*written);
    if (!again || again->entries.size() != chain->entries.size())
        std::abort();
    for (std::size_t i = 0; i < chain->entries.size(); ++i) {
        const Entry& before = chain->entries[i];
        const Entry& after = again->entries[i];
        if (before.classId != after.classId || before.enabled != after.enabled || before.state != after.state)
            std::abort();
    }
    if (Write(again->entries) != written)
        std::abort();
    return 0;
}
