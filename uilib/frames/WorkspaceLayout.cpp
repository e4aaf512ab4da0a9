#include "frames/WorkspaceLayout.h"

#include <cstring>

namespace {

// Screen coordinates of any desktop fit in 16 bits.
constexpr std::int32_t coordinateLimit = 32767;
// SW_FORCEMINIMIZE, the highest show command.
constexpr std::uint32_t lastShowCommand = 11;

bool IsMissing(const StoredValue& value)
{
    return value.type == storedMissing;
}

std::optional<std::uint32_t> ReadDword(const StoredValue& value)
{
    if (value.type != storedDword || value.bytes.size() != sizeof(std::uint32_t))
        return std::nullopt;
    std::uint32_t result = 0;
    std::memcpy(&result, value.bytes.data(), sizeof result);
    return result;
}

bool InRange(std::int32_t coordinate)
{
    return coordinate >= -coordinateLimit && coordinate <= coordinateLimit;
}

// Both parts or neither; a part out of range or newer than ours is foreign.
bool ReadVersion(const StoredWorkspace& stored, WorkspaceValues& values)
{
    if (IsMissing(stored.major) && IsMissing(stored.minor))
        return true;
    const std::optional<std::uint32_t> major = ReadDword(stored.major);
    const std::optional<std::uint32_t> minor = ReadDword(stored.minor);
    if (!major || !minor || *major < 1 || *major > static_cast<std::uint32_t>(varoLayoutMajor) || *minor > 99)
        return false;
    if (PackLayoutVersion(static_cast<std::int32_t>(*major), static_cast<std::int32_t>(*minor)) >
        PackLayoutVersion(varoLayoutMajor, varoLayoutMinor))
        return false;
    values.major = static_cast<std::int32_t>(*major);
    values.minor = static_cast<std::int32_t>(*minor);
    return true;
}

bool ReadPlacement(const StoredWorkspace& stored, WorkspaceValues& values)
{
    if (IsMissing(stored.windowRect) && IsMissing(stored.flags) && IsMissing(stored.showCmd))
        return true;
    const std::optional<std::uint32_t> flags = ReadDword(stored.flags);
    const std::optional<std::uint32_t> showCmd = ReadDword(stored.showCmd);
    if (stored.windowRect.type != storedBinary || stored.windowRect.bytes.size() != 4 * sizeof(std::int32_t) ||
        !flags || !showCmd || *showCmd > lastShowCommand)
        return false;
    SavedPlacement placement;
    std::int32_t coordinates[4];
    std::memcpy(coordinates, stored.windowRect.bytes.data(), sizeof coordinates);
    for (std::int32_t coordinate : coordinates)
        if (!InRange(coordinate))
            return false;
    placement.left = coordinates[0];
    placement.top = coordinates[1];
    placement.right = coordinates[2];
    placement.bottom = coordinates[3];
    if (placement.right <= placement.left || placement.bottom <= placement.top)
        return false;
    placement.flags = *flags;
    placement.showCmd = *showCmd;
    values.placement = placement;
    return true;
}

} // namespace

std::int32_t PackLayoutVersion(std::int32_t major, std::int32_t minor)
{
    if (major == -1 || minor == -1)
        return -1;
    const std::int32_t minorPart = minor < 10 ? minor * 256 : (minor / 10) * 256 + (minor % 10) * 16;
    return major * 65536 + minorPart;
}

std::optional<WorkspaceValues> ReadWorkspaceValues(const StoredWorkspace& stored)
{
    WorkspaceValues values;
    if (!ReadVersion(stored, values) || !ReadPlacement(stored, values))
        return std::nullopt;
    return values;
}
