// CTime and CTimeSpan in local time.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

namespace {

TEST(CTime, LocalPartsArithmeticAndFormat)
{
    CTime time(2026, 12, 12, 6, 30, 15);
    EXPECT_EQ(2026, time.GetYear());
    EXPECT_EQ(12, time.GetMonth());
    EXPECT_EQ(12, time.GetDay());
    EXPECT_EQ(6, time.GetHour());
    EXPECT_EQ(30, time.GetMinute());
    EXPECT_EQ(15, time.GetSecond());
    EXPECT_EQ(7, time.GetDayOfWeek()); // Saturday
    EXPECT_EQ("2026-12-12 06:30:15", time.Format("%Y-%m-%d %H:%M:%S"));

    CTime later = time + CTimeSpan(1, 18, 0, 0);
    EXPECT_EQ(14, later.GetDay());
    EXPECT_EQ(0, later.GetHour());
    CTimeSpan span = later - time;
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(18, span.GetHours());
    EXPECT_EQ(42, span.GetTotalHours());
    EXPECT_TRUE(time < later);

    SYSTEMTIME st;
    ASSERT_TRUE(time.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), time);
    EXPECT_EQ("1970-01-01 00:00", CTime(0).FormatGmt("%Y-%m-%d %H:%M"));

    try {
        CTime bad(2026, 13, 1, 0, 0, 0);
        FAIL();
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

} // namespace
