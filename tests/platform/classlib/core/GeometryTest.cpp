// Points, sizes and rectangles.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

namespace {

TEST(Geometry, RectangleArithmetic)
{
    CRect rect(10, 20, 110, 70);
    EXPECT_EQ(100, rect.Width());
    EXPECT_EQ(50, rect.Height());
    EXPECT_EQ(CPoint(60, 45), rect.CenterPoint());
    EXPECT_EQ(CSize(100, 50), rect.Size());

    // Right and bottom edges are outside.
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(110, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 70)));

    CRect deflated(rect);
    deflated.DeflateRect(5, 10);
    EXPECT_EQ(CRect(15, 30, 105, 60), deflated);
    deflated.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(14, 28, 108, 64), deflated);
    deflated.OffsetRect(-14, -28);
    EXPECT_EQ(CRect(0, 0, 94, 36), deflated);
    deflated.TopLeft() = CPoint(4, 6);
    EXPECT_EQ(CRect(4, 6, 94, 36), deflated);

    CRect reversed(50, 40, 10, 5);
    EXPECT_TRUE(reversed.IsRectEmpty());
    reversed.NormalizeRect();
    EXPECT_EQ(CRect(10, 5, 50, 40), reversed);

    CRect overlap;
    EXPECT_TRUE(overlap.IntersectRect(rect, CRect(100, 60, 200, 200)));
    EXPECT_EQ(CRect(100, 60, 110, 70), overlap);
    EXPECT_FALSE(overlap.IntersectRect(rect, CRect(500, 500, 600, 600)));
    EXPECT_TRUE(overlap.IsRectNull());
    EXPECT_EQ(CRect(0, 0, 110, 70), rect | CRect(0, 0, 1, 1));
}

TEST(Geometry, PointsFromMessageParametersAreSigned)
{
    CPoint point(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-5), 300)));
    EXPECT_EQ(-5, point.x);
    EXPECT_EQ(300, point.y);
    EXPECT_EQ(CSize(5, -300), CPoint(0, 0) - point);
    EXPECT_EQ(CPoint(-3, 302), point + CSize(2, 2));
}

} // namespace
