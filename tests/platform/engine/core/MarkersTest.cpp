#include "core/Markers.h"

#include <gtest/gtest.h>

namespace audiocore {
namespace {

Markers Sample()
{
    Markers markers;
    markers.labels = {{10, "a"}, {100, "b"}, {150, "c"}, {400, "d"}};
    markers.spans = {
        {SpanKind::Region, 50, 120, "before", 0},
        {SpanKind::SamplerLoop, 110, 140, "", 3},
        {SpanKind::Region, 130, 180, "over", 0},
        {SpanKind::Region, 300, 500, "after", 0},
    };
    return markers;
}

TEST(MarkersTest, EraseDropsWhatIsInsideAndMovesTheRest)
{
    Markers markers = Sample();
    markers.OnErase(100, 150);   // 50 frames

    const std::vector<Label> labels = {{10, "a"}, {100, "c"}, {350, "d"}};
    EXPECT_EQ(markers.labels, labels);
    const std::vector<Span> spans = {
        {SpanKind::Region, 50, 100, "before", 0},    // cut at the start of the gap
        {SpanKind::Region, 100, 130, "over", 0},     // its remainder moves back
        {SpanKind::Region, 250, 450, "after", 0},
    };
    EXPECT_EQ(markers.spans, spans);   // the loop lay inside and is gone
}

TEST(MarkersTest, InsertMovesLaterPositionsAndGrowsSpansAroundIt)
{
    Markers markers = Sample();
    markers.OnInsert(100, 7);
    EXPECT_EQ(markers.labels[0].pos, 10);
    EXPECT_EQ(markers.labels[1].pos, 107);      // the frame at the insert point moves on
    EXPECT_EQ(markers.spans[0].start, 50);
    EXPECT_EQ(markers.spans[0].end, 127);
    EXPECT_EQ(markers.spans[3].start, 307);
}

TEST(MarkersTest, SliceKeepsWhatLiesWithinFromZero)
{
    Markers slice = Sample().Slice(100, 200);
    const std::vector<Label> labels = {{0, "b"}, {50, "c"}};
    EXPECT_EQ(slice.labels, labels);
    ASSERT_EQ(slice.spans.size(), 2u);
    EXPECT_EQ(slice.spans[0].start, 10);
    EXPECT_EQ(slice.spans[1].name, "over");
}

TEST(MarkersTest, RegionsAreCountedAmongLoops)
{
    Markers markers = Sample();
    EXPECT_EQ(markers.RegionCount(), 3);
    EXPECT_EQ(markers.RegionIndex(0), 0);
    EXPECT_EQ(markers.RegionIndex(1), 2);
    EXPECT_EQ(markers.RegionIndex(2), 3);
    EXPECT_EQ(markers.RegionIndex(3), -1);
    EXPECT_EQ(markers.RegionIndex(-1), -1);
}

} // namespace
} // namespace audiocore
