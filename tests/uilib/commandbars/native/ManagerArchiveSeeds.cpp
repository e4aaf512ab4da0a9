// Writes the seed corpus of the managers' archive fuzzer: a well-formed
// saved form of each kind into the folder given.
#include <fstream>
#include <string>

#include "commandbars/ManagerArchive.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    Save(folder, "keyboard", WriteAcceleratorTable({{0x09, 'S', 103}, {0x01, 0x7B, 103}, {0x00, 'a', 7}}));
    Save(folder, "mouse", WriteMouseCommands({{1, 32771}, {4, 101}}));
    Save(folder, "mouse-empty", WriteMouseCommands({}));
    Save(folder, "tools", WriteUserTools({{"&Notepad", "notepad.exe", "$(File)", "C:\\", 0x8000},
                                          {"Sox", "C:\\sox\\sox.exe", "-n stat", "", 0x8001}},
                                         "CVaroUserTool"));
    return 0;
}
