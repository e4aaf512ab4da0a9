// The reader of the MDI client area's saved arrangement on arbitrary bytes,
// as written by this version and by versions before pane ids: no crash, no
// undefined behaviour, and what reads back writes and reads the same again.
#include <cstdint>

#include "RoundTrip.h"

#include "frames/MDITabsArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (bool withPaneIds : {true, false})
        CheckRoundTrip(
            ReadMDITabsState(bytes, withPaneIds),
            [withPaneIds](const SavedMDITabsState& state) { return WriteMDITabsState(state, withPaneIds); },
            [withPaneIds](const std::vector<std::uint8_t>& written) {
                return ReadMDITabsState(written, withPaneIds);
            });
    return 0;
}
