// Every reader of saved toolbar state on arbitrary bytes: no crash, no
// undefined behaviour, and what reads back writes and reads the same again.
#include <cstdint>
#include <cstdlib>

#include "RoundTrip.h"

#include "commandbars/ToolBarArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (std::uint32_t version : {varoCurrentDataVersion, 0x70000u, 0x60410u, 0x600FFu}) {
        for (bool locked : {false, true})
            CheckRoundTrip(
                ReadToolBarRecord(bytes, version, locked),
                [version](const ToolBarRecord& record) { return WriteToolBarRecord(record, version); },
                [version, locked](const std::vector<std::uint8_t>& written) {
                    return ReadToolBarRecord(written, version, locked);
                });
        CheckRoundTrip(
            ReadButtonObject(bytes, version),
            [version](const ArchiveButton& button) { return WriteButtonObject(button, version); },
            [version](const std::vector<std::uint8_t>& written) { return ReadButtonObject(written, version); });
        CheckRoundTrip(
            ReadButtonList(bytes, version),
            [version](const std::vector<ArchiveButton>& buttons) { return WriteButtonList(buttons, version); },
            [version](const std::vector<std::uint8_t>& written) { return ReadButtonList(written, version); });
    }
    CheckRoundTrip(ReadIdList(bytes), WriteIdList, [](const std::vector<std::uint8_t>& written) {
        return ReadIdList(written);
    });
    CheckRoundTrip(ReadIdImageMap(bytes), WriteIdImageMap, [](const std::vector<std::uint8_t>& written) {
        return ReadIdImageMap(written);
    });
    CheckRoundTrip(ReadCommandUsage(bytes), WriteCommandUsage, [](const std::vector<std::uint8_t>& written) {
        return ReadCommandUsage(written);
    });
    return 0;
}
