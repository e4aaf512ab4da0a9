#include <gtest/gtest.h>

#include "Section.h"

namespace {

struct ClampCase
{
    int64_t start, end, boundsStart, boundsEnd, wantStart, wantEnd;
};

TEST(SectionTest, ClampFitsTheRangeIntoTheBounds)
{
    const int64_t big = int64_t(1) << 33;
    const ClampCase cases[] = {
        {10, 20, 0, 100, 10, 20},          // inside: unchanged
        {0, 99, 0, 100, 0, 99},            // touches the start, shorter: unchanged
        {100, 200, 0, 100, 0, 100},        // as long as the bounds: becomes them
        {-50, 300, 0, 100, 0, 100},        // longer: becomes the bounds
        {90, 120, 0, 100, 70, 100},        // past the end: moved left
        {-20, 10, 0, 100, 0, 30},          // before the start: moved right
        {150, 150, 0, 100, 100, 100},      // empty beyond the end
        {-5, -5, 0, 100, 0, 0},            // empty before the start
        {big + 90, big + 120, big, big + 100, big + 70, big + 100},
    };
    for (const ClampCase& c : cases) {
        CSection section(c.start, c.end);
        section.Clamp(CSection(c.boundsStart, c.boundsEnd));
        EXPECT_EQ(section.m_nStart, c.wantStart) << c.start << ".." << c.end;
        EXPECT_EQ(section.m_nEnd, c.wantEnd) << c.start << ".." << c.end;
    }
}

TEST(SectionTest, DefaultIsEmptyAtZero)
{
    const CSection section;
    EXPECT_EQ(section.m_nStart, 0);
    EXPECT_EQ(section.m_nEnd, 0);
}

} // namespace
