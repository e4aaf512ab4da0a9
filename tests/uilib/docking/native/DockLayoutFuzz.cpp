// The saved docking layout's reader on arbitrary bytes: no crash, no
// undefined behaviour, and what reads back writes and reads the same again.
#include <cstdint>
#include <cstdlib>

#include "docking/DockLayoutArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (std::uint32_t version : {0x90500u, varoClosedDocumentBarsVersion - 1}) {
        const std::optional<SavedDockLayout> layout = ReadDockLayout(bytes, version);
        if (layout && ReadDockLayout(WriteDockLayout(*layout), version) != layout)
            std::abort();
    }
    const std::optional<SavedGroup> group = ReadSavedGroup(bytes);
    if (group && ReadSavedGroup(WriteSavedGroup(*group)) != group)
        std::abort();
    return 0;
}
