// The readers of the navigation bar's custom pages and the tasks pane's
// settings on arbitrary bytes, in every data version that changes what they
// read: no crash, no undefined behaviour, and what reads back writes and
// reads the same again.
#include <cstdint>

#include "RoundTrip.h"

#include "panes/OutlookBarArchive.h"
#include "panes/TasksPaneArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (std::int32_t version : {-1, 0x60700, 0x60710, 0x70000, 0x90500})
        CheckRoundTrip(ReadOutlookCustomPages(bytes, version), WriteOutlookCustomPages,
                       [version](const std::vector<std::uint8_t>& written) {
                           return ReadOutlookCustomPages(written, version);
                       });
    for (std::int32_t version : {-1, 0x60210, 0x60500, 0x70000, 0x90500}) {
        const std::optional<TasksPaneSettings> read = ReadTasksPaneSettings(bytes, version);
        // What an older version leaves unread is not written back: compare what it read.
        if (read && ReadTasksPaneSettings(WriteTasksPaneSettings(*read), version) != read)
            std::abort();
    }
    return 0;
}
