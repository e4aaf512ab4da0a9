// Every reader of the pickers' saved forms on arbitrary bytes: no crash, no
// undefined behaviour, and what reads back writes and reads the same again.
#include <cstdint>

#include "RoundTrip.h"

#include "commandbars/ToolBarArchive.h"
#include "panes/PickerArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(ReadColorBarRecord(bytes), WriteColorBarRecord,
                   [](const std::vector<std::uint8_t>& written) { return ReadColorBarRecord(written); });
    CheckRoundTrip(ReadCalendarBarRecord(bytes), WriteCalendarBarRecord,
                   [](const std::vector<std::uint8_t>& written) { return ReadCalendarBarRecord(written); });
    // The colour and calendar menu buttons as a dragged button and inside a toolbar.
    CheckRoundTrip(
        ReadButtonObject(bytes, varoCurrentDataVersion),
        [](const ArchiveButton& button) { return WriteButtonObject(button, varoCurrentDataVersion); },
        [](const std::vector<std::uint8_t>& written) { return ReadButtonObject(written, varoCurrentDataVersion); });
    CheckRoundTrip(
        ReadToolBarRecord(bytes, varoCurrentDataVersion, false),
        [](const ToolBarRecord& record) { return WriteToolBarRecord(record, varoCurrentDataVersion); },
        [](const std::vector<std::uint8_t>& written) {
            return ReadToolBarRecord(written, varoCurrentDataVersion, false);
        });
    return 0;
}
