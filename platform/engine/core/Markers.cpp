#include "Markers.h"

#include <algorithm>

namespace audiocore {

void Markers::OnInsert(int64_t pos, int64_t frames)
{
    for (Label& label : labels) {
        if (label.pos >= pos)
            label.pos += frames;
    }
    for (Span& span : spans) {
        if (span.start >= pos)
            span.start += frames;
        if (span.end > pos)
            span.end += frames;
    }
}

void Markers::OnErase(int64_t start, int64_t end)
{
    const int64_t removed = end - start;
    if (removed <= 0)
        return;
    std::erase_if(labels, [&](const Label& label) { return label.pos >= start && label.pos < end; });
    for (Label& label : labels) {
        if (label.pos >= end)
            label.pos -= removed;
    }
    auto map = [&](int64_t pos) { return pos <= start ? pos : pos >= end ? pos - removed : start; };
    for (Span& span : spans) {
        span.start = map(span.start);
        span.end = map(span.end);
    }
    std::erase_if(spans, [](const Span& span) { return span.end <= span.start; });
}

Markers Markers::Slice(int64_t start, int64_t end) const
{
    Markers slice;
    slice.sampler = sampler;
    for (const Label& label : labels) {
        if (label.pos >= start && label.pos < end)
            slice.labels.push_back({label.pos - start, label.name});
    }
    for (const Span& span : spans) {
        if (span.start >= start && span.end <= end) {
            Span moved = span;
            moved.start -= start;
            moved.end -= start;
            slice.spans.push_back(std::move(moved));
        }
    }
    return slice;
}

void Markers::Truncate(int64_t length)
{
    std::erase_if(labels, [&](const Label& label) { return label.pos > length; });
    for (Span& span : spans)
        span.end = std::min(span.end, length);
    std::erase_if(spans, [](const Span& span) { return span.end <= span.start; });
}

int Markers::RegionCount() const
{
    return static_cast<int>(std::count_if(spans.begin(), spans.end(),
                                          [](const Span& span) { return span.kind == SpanKind::Region; }));
}

int Markers::RegionIndex(int region) const
{
    if (region < 0)
        return -1;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].kind == SpanKind::Region && region-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace audiocore
