// Writes the seed corpus of the workspace values fuzzer into the folder
// given: a first start, a current layout, older and maximised ones.
#include <fstream>
#include <string>

#include "StoredValues.h"

namespace {

void Save(const std::string& folder, const std::string& name, const WorkspaceValues& values)
{
    const std::vector<std::uint8_t> bytes = JoinStoredValues(values);
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

WorkspaceValues Layout(std::int32_t major, std::int32_t minor, std::uint32_t showCmd)
{
    WorkspaceValues values;
    values.major = major;
    values.minor = minor;
    values.placement = SavedPlacement{40, 40, 680, 520, 0, showCmd};
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    Save(folder, "first-start", {});
    Save(folder, "current", Layout(varoLayoutMajor, varoLayoutMinor, 1));
    Save(folder, "older", Layout(8, 12, 1));
    Save(folder, "one-digit-minor", Layout(9, 5, 3));
    WorkspaceValues placementOnly;
    placementOnly.placement = SavedPlacement{-200, -10, 300, 400, 2, 1};
    Save(folder, "placement-only", placementOnly);
    return 0;
}
