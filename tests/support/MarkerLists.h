#pragma once
// The labels, regions and loops of an audio object as plain values, so tests
// compare what the engine holds with what they expect.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace marker_lists {

struct Label
{
    int64_t position;
    std::string name;
    auto operator<=>(const Label&) const = default;
};

struct Region
{
    int64_t start;
    int64_t end;
    std::string name;
    auto operator<=>(const Region&) const = default;
};

// Every entry of the loop list: regions (kind 1) and sampler loops, with the
// repeat count the list keeps.
struct Loop
{
    short kind;
    int64_t start;
    int64_t end;
    std::string name;
    long count;
    auto operator<=>(const Loop&) const = default;
};

void PrintTo(const Label& label, std::ostream* os);
void PrintTo(const Region& region, std::ostream* os);
void PrintTo(const Loop& loop, std::ostream* os);

// Empty when the object has no such list.
std::vector<Label> Labels(IUnknown* audio);
std::vector<Region> Regions(IUnknown* audio);
std::vector<Loop> Loops(IUnknown* audio);

} // namespace marker_lists
