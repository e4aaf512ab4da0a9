// The workspace's saved values on arbitrary registry contents: no crash, no
// undefined behaviour, nothing accepted that a frame could not be placed
// from, and what is accepted reads the same once written again.
#include <cstdint>
#include <cstdlib>

#include "StoredValues.h"

namespace {

bool Placeable(const SavedPlacement& placement)
{
    return placement.right > placement.left && placement.bottom > placement.top && placement.showCmd <= 11;
}

bool operator==(const SavedPlacement& a, const SavedPlacement& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.flags == b.flags &&
           a.showCmd == b.showCmd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<WorkspaceValues> values = ReadWorkspaceValues(SplitStoredValues({data, size}));
    if (!values)
        return 0;
    if (values->major.has_value() != values->minor.has_value())
        std::abort();
    if (values->major && PackLayoutVersion(*values->major, *values->minor) >
                             PackLayoutVersion(varoLayoutMajor, varoLayoutMinor))
        std::abort();
    if (values->placement && !Placeable(*values->placement))
        std::abort();

    const std::vector<std::uint8_t> written = JoinStoredValues(*values);
    const std::optional<WorkspaceValues> again = ReadWorkspaceValues(SplitStoredValues(written));
    if (!again || again->major != values->major || again->minor != values->minor ||
        again->placement.has_value() != values->placement.has_value() ||
        (again->placement && !(*again->placement == *values->placement)))
        std::abort();
    return 0;
}
