#include "MarkerLists.h"

#include "AudioCore.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

namespace marker_lists {

namespace {

template <class List, class Read>
auto ReadAll(IUnknown* audio, Read read)
{
    std::vector<decltype(read(static_cast<List*>(nullptr), 0L))> entries;
    CComQIPtr<List> list(audio);
    long count = 0;
    if (!list || FAILED(list->GetCount(&count)))
        return entries;
    for (long i = 0; i < count; ++i)
        entries.push_back(read(list.p, i));
    return entries;
}

} // namespace

void PrintTo(const Label& label, std::ostream* os)
{
    *os << "{" << label.position << ", \"" << label.name << "\"}";
}

void PrintTo(const Region& region, std::ostream* os)
{
    *os << "[" << region.start << ", " << region.end << ") \"" << region.name << "\"";
}

void PrintTo(const Loop& loop, std::ostream* os)
{
    *os << "{kind " << loop.kind << ", [" << loop.start << ", " << loop.end << ") \"" << loop.name
        << "\", count " << loop.count << "}";
}

std::vector<Label> Labels(IUnknown* audio)
{
    return ReadAll<ILabelList>(audio, [](ILabelList* list, long i) {
        Label label{};
        CComBSTR name;
        list->Get(i, &label.position, &name);
        label.name = name.ToAnsi();
        return label;
    });
}

std::vector<Region> Regions(IUnknown* audio)
{
    return ReadAll<IMarkerList>(audio, [](IMarkerList* list, long i) {
        Region region{};
        CComBSTR name;
        list->Get(i, &region.start, &region.end, &name);
        region.name = name.ToAnsi();
        return region;
    });
}

std::vector<Loop> Loops(IUnknown* audio)
{
    return ReadAll<ILoopList>(audio, [](ILoopList* list, long i) {
        Loop loop{};
        CComBSTR name;
        list->Get(i, &loop.start, &loop.end, &name);
        list->GetKind(i, &loop.kind);
        list->GetValue(i, &loop.count);
        loop.name = name.ToAnsi();
        return loop;
    });
}

} // namespace marker_lists
