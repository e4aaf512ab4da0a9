#pragma once
// The fuzzer's input as the workspace's five registry values: for each, one
// byte of type (0 missing, 3 binary, 4 DWORD, anything else foreign), one
// byte of length and that many bytes. Input that runs short leaves the last
// values missing.
#include <cstdint>
#include <span>
#include <vector>

#include "frames/WorkspaceLayout.h"

StoredWorkspace SplitStoredValues(std::span<const std::uint8_t> input);
// The values as the workspace writes them, in the fuzzer's input form.
std::vector<std::uint8_t> JoinStoredValues(const WorkspaceValues& values);
