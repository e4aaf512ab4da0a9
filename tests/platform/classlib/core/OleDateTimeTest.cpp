// Dates as automation DATEs: parts, the negative-date convention, arithmetic,
// validity, map keys and the archive form.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <ctime>
#include <vector>

namespace {

TEST(COleDateTime, DatesMapToDateValues)
{
    const struct {
        int y, m, d, h, min, s;
        DATE expected;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1970, 1, 1, 0, 0, 0, 25569.0},
        {2000, 1, 1, 12, 0, 0, 36526.5},
        {2026, 12, 12, 18, 0, 0, 46368.75},
        // Before 1899 the day counts down while the time still counts up.
        {1899, 12, 29, 6, 0, 0, -1.25},
        {1899, 12, 29, 18, 0, 0, -1.75},
        {1752, 9, 14, 0, 0, 0, -53797.0},
    };
    for (const auto& c : cases) {
        COleDateTime date(c.y, c.m, c.d, c.h, c.min, c.s);
        ASSERT_EQ(COleDateTime::valid, date.GetStatus());
        EXPECT_DOUBLE_EQ(c.expected, date.m_dt) << c.y << "-" << c.m << "-" << c.d;

        COleDateTime back(c.expected);
        EXPECT_EQ(c.y, back.GetYear());
        EXPECT_EQ(c.m, back.GetMonth());
        EXPECT_EQ(c.d, back.GetDay());
        EXPECT_EQ(c.h, back.GetHour());
        EXPECT_EQ(c.min, back.GetMinute());
        EXPECT_EQ(c.s, back.GetSecond());
    }
    EXPECT_EQ(7, COleDateTime(2026, 12, 12, 0, 0, 0).GetDayOfWeek()); // Saturday
    EXPECT_EQ(5, COleDateTime(1752, 9, 14, 0, 0, 0).GetDayOfWeek());  // Thursday
    EXPECT_EQ(1, COleDateTime(2026, 12, 13, 0, 0, 0).GetDayOfWeek()); // Sunday
    EXPECT_EQ(366, COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear());
    EXPECT_EQ(1, COleDateTime(2025, 1, 1, 23, 0, 0).GetDayOfYear());

    // Parts are rounded to the nearest second, carrying into the next day.
    COleDateTime almostMidnight(36526.0 + 86399.6 / 86400.0);
    EXPECT_EQ(2, almostMidnight.GetDay());
    EXPECT_EQ(0, almostMidnight.GetHour());
}

TEST(COleDateTime, InvalidDatesAreMarkedAndAnswerMinusOne)
{
    const int bad[][6] = {
        {2026, 2, 29, 0, 0, 0}, {99, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, -1},
    };
    for (const auto& b : bad) {
        COleDateTime date;
        EXPECT_EQ(1, date.SetDateTime(b[0], b[1], b[2], b[3], b[4], b[5]));
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        EXPECT_EQ(-1, date.GetYear());
        EXPECT_EQ(-1, date.GetDayOfWeek());
        SYSTEMTIME st;
        EXPECT_FALSE(date.GetAsSystemTime(st));
    }
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(1e10).GetStatus());
    EXPECT_EQ(0, COleDateTime().SetDateTime(2024, 2, 29, 23, 59, 59));
}

TEST(COleDateTime, ArithmeticAndComparisonFollowTime)
{
    COleDateTime epoch(1899, 12, 30, 0, 0, 0);
    COleDateTime earlier = epoch - COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(-1.75, earlier.m_dt);
    EXPECT_EQ(18, earlier.GetHour());

    COleDateTime morning(1899, 12, 29, 6, 0, 0); // -1.25
    EXPECT_TRUE(morning < earlier);
    EXPECT_TRUE(earlier < epoch);
    EXPECT_DOUBLE_EQ(0.5, (earlier - morning).GetTotalDays());

    COleDateTime start(2026, 12, 31, 23, 30, 0);
    COleDateTime next = start + COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(2027, next.GetYear());
    EXPECT_EQ(1, next.GetMonth());
    EXPECT_EQ(0, next.GetHour());
    EXPECT_EQ(30, next.GetMinute());

    COleDateTimeSpan span = next - start;
    EXPECT_EQ(0, span.GetDays());
    EXPECT_EQ(1, span.GetHours());
    EXPECT_EQ(0, span.GetMinutes());
    EXPECT_NEAR(60.0, span.GetTotalMinutes(), 1e-6);

    COleDateTimeSpan negative = -COleDateTimeSpan(1, 2, 3, 4);
    EXPECT_EQ(-1, negative.GetDays());
    EXPECT_EQ(-2, negative.GetHours());
    EXPECT_EQ(-3, negative.GetMinutes());
    EXPECT_EQ(-4, negative.GetSeconds());

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(COleDateTime::invalid, (invalid + span).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (invalid - start).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(2.0)).GetStatus());
}

TEST(COleDateTime, FromSystemTimeAndTimeT)
{
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 12;
    st.wHour = 6;
    st.wMinute = 30;
    st.wSecond = 15;
    COleDateTime date(st);
    SYSTEMTIME back{};
    ASSERT_TRUE(date.GetAsSystemTime(back));
    EXPECT_EQ(0, memcmp(&st.wYear, &back.wYear, sizeof(WORD) * 2));
    EXPECT_EQ(6, back.wDayOfWeek); // Saturday, counted from Sunday = 0
    EXPECT_EQ(15, back.wSecond);

    __time64_t t = 1700000000;
    std::tm local{};
    ASSERT_EQ(0, _localtime64_s(&local, &t));
    COleDateTime fromTime(t);
    EXPECT_EQ(local.tm_year + 1900, fromTime.GetYear());
    EXPECT_EQ(local.tm_hour, fromTime.GetHour());
    EXPECT_EQ(local.tm_min, fromTime.GetMinute());

    EXPECT_EQ(COleDateTime::valid, COleDateTime::GetCurrentTime().GetStatus());
}

TEST(COleDateTime, ServesAsMapKey)
{
    CMap<COleDateTime, const COleDateTime&, int, int> days;
    days.SetAt(COleDateTime(2026, 12, 12, 0, 0, 0), 12);
    days.SetAt(COleDateTime(2026, 12, 13, 0, 0, 0), 13);
    int value = 0;
    EXPECT_TRUE(days.Lookup(COleDateTime(2026, 12, 13, 0, 0, 0), value));
    EXPECT_EQ(13, value);
    EXPECT_FALSE(days.Lookup(COleDateTime(2026, 12, 14, 0, 0, 0), value));
}

TEST(COleDateTime, ArchiveFormIsStatusThenDouble)
{
    COleDateTime date(2000, 1, 1, 12, 0, 0);
    COleDateTimeSpan span(1.5);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << date << span;
    }
    ASSERT_EQ(24u, file.GetLength());
    const BYTE* bytes = file.GetBuffer();
    const double half = 36526.5;
    EXPECT_EQ(0, memcmp(bytes, "\0\0\0\0", 4));
    EXPECT_EQ(0, memcmp(bytes + 4, &half, 8));

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    COleDateTime dateRead;
    COleDateTimeSpan spanRead;
    ar >> dateRead >> spanRead;
    EXPECT_EQ(date, dateRead);
    EXPECT_EQ(span, spanRead);

    // Stored data that claims a valid date outside the calendar is not believed.
    BYTE corrupt[12] = {};
    const double huge = 1e12;
    memcpy(corrupt + 4, &huge, 8);
    CMemFile corruptFile(corrupt, sizeof corrupt);
    CArchive corruptArchive(&corruptFile, CArchive::load);
    corruptArchive >> dateRead;
    EXPECT_EQ(COleDateTime::invalid, dateRead.GetStatus());
}

} // namespace
