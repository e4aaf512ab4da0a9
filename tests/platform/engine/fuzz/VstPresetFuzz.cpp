// Fuzz target: VST program and bank files. Whatever is read must write back
// and read again to the same thing.
#include "plugins/VstPresetFile.h"

#include <cstdlib>

using namespace audiocore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto program = ReadProgramFile(bytes)) {
        const auto written = WriteProgramFile(*program);
        auto again = ReadProgramFile(written);
        if (!again || WriteProgramFile(*again) != written)
            std::abort();
    }
    if (auto bank = ReadBankFile(bytes)) {
        const auto written = WriteBankFile(*bank);
        auto again = ReadBankFile(written);
        if (!again || WriteBankFile(*again) != written)
            std::abort();
    }
    return 0;
}
