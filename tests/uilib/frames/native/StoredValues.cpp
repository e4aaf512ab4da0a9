#include "StoredValues.h"

#include <algorithm>

namespace {

void AddValue(std::vector<std::uint8_t>& out, std::uint32_t type, const void* data, std::size_t size)
{
    out.push_back(static_cast<std::uint8_t>(type));
    out.push_back(static_cast<std::uint8_t>(size));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void AddMissing(std::vector<std::uint8_t>& out)
{
    out.push_back(static_cast<std::uint8_t>(storedMissing));
    out.push_back(0);
}

void AddDword(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    AddValue(out, storedDword, &value, sizeof value);
}

} // namespace

StoredWorkspace SplitStoredValues(std::span<const std::uint8_t> input)
{
    StoredWorkspace stored;
    for (StoredValue* value : {&stored.major, &stored.minor, &stored.windowRect, &stored.flags, &stored.showCmd}) {
        if (input.size() < 2)
            break;
        const std::size_t size = std::min<std::size_t>(input[1], input.size() - 2);
        value->type = input[0];
        value->bytes = input.subspan(2, size);
        input = input.subspan(2 + size);
    }
    return stored;
}

std::vector<std::uint8_t> JoinStoredValues(const WorkspaceValues& values)
{
    std::vector<std::uint8_t> out;
    if (values.major && values.minor) {
        AddDword(out, static_cast<std::uint32_t>(*values.major));
        AddDword(out, static_cast<std::uint32_t>(*values.minor));
    } else {
        AddMissing(out);
        AddMissing(out);
    }
    if (const auto& placement = values.placement) {
        const std::int32_t rect[4] = {placement->left, placement->top, placement->right, placement->bottom};
        AddValue(out, storedBinary, rect, sizeof rect);
        AddDword(out, placement->flags);
        AddDword(out, placement->showCmd);
    } else {
        AddMissing(out);
        AddMissing(out);
        AddMissing(out);
    }
    return out;
}
