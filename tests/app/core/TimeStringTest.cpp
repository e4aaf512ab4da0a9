#include <gtest/gtest.h>

#include "TimeString.h"

namespace {

CTimeString Formatted(int mode, int64_t position, int64_t rate = 44100)
{
    CTimeString text;
    text.m_nMode = mode;
    text.m_nSampleRate = rate;
    text.Format(position);
    return text;
}

TEST(TimeStringTest, FormatsPositionZeroInEveryMode)
{
    const char* expected[] = {"00:00:00:000", "0m 00s:000", "1:1:000", "00:00:00:00", "0", "0 ms"};
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_STREQ(Formatted(mode, 0), expected[mode]) << "mode " << mode;
}

TEST(TimeStringTest, FormatsAnHourLongPosition)
{
    const int64_t p = 44100LL * 3725 + 22050;   // 1 h 2 min 5.5 s
    EXPECT_STREQ(Formatted(0, p), "01:02:05:500");
    EXPECT_STREQ(Formatted(1, p), "62m 05s:500");
    EXPECT_STREQ(Formatted(3, p), "01:02:05:12");
    EXPECT_STREQ(Formatted(5, p), "3725500 ms");
}

TEST(TimeStringTest, HoursGrowPastTwoDigitsAndPositionsPast32Bits)
{
    const int64_t p = 44100LL * 3600 * 120;     // 120 hours, beyond 2^32 frames
    EXPECT_STREQ(Formatted(0, p), "120:00:00:000");
    EXPECT_STREQ(Formatted(5, p), "432000000 ms");
}

TEST(TimeStringTest, FormatsBarsAndBeats)
{
    CTimeString text;
    text.m_nMode = CTimeString::BarsAndBeats;
    text.m_nSampleRate = 44100;
    text.m_nFramesPerBeat = 22050;              // tempo 120
    text.m_nBeatsPerBar = 4;
    text.Format(22050 * 5 + 11025);
    EXPECT_STREQ(text, "2:2:500");
}

TEST(TimeStringTest, GroupsSampleIndexDigits)
{
    EXPECT_STREQ(Formatted(4, 1000000), "1 000 000");
    EXPECT_STREQ(Formatted(4, 1234), "1 234");
    EXPECT_STREQ(Formatted(4, 100), "100");
    EXPECT_STREQ(Formatted(4, 5000000000LL), "5 000 000 000");
}

TEST(TimeStringTest, UnknownModeKeepsTheText)
{
    CTimeString text;
    static_cast<CString&>(text) = "kept";
    text.m_nMode = 6;
    text.Format(12345);
    EXPECT_STREQ(text, "kept");
}

struct ParseCase
{
    const char* text;
    int64_t rate;
    int64_t frames;
};

TEST(TimeStringTest, ParsesTheClockForm)
{
    const ParseCase cases[] = {
        {"00:01:05:250", 44100, 65 * 44100 + 11025},
        {"0:1:5:25", 1000, 65250},              // short milliseconds are a fraction: 250
        {"0:0:5:0", 44100, 5 * 44100},          // a one-digit second is that second, not 50
        {"1:2:3:5", 1000, 3723500},
        {"12:34", 44100, 0},                    // too few colons
        {"1234", 44100, 0},
        {"::", 44100, 0},
        {":::", 1000, 0},                       // empty fields read as zero
        {"01:02:05:500", 44100, 44100LL * 3725 + 22050},
    };
    for (const ParseCase& c : cases) {
        CTimeString text;
        static_cast<CString&>(text) = c.text;
        text.m_nSampleRate = c.rate;
        EXPECT_EQ(text.Parse(), c.frames) << c.text;
    }
}

TEST(TimeStringTest, ParseReadsOnlyTheClockMode)
{
    CTimeString text;
    static_cast<CString&>(text) = "00:01:05:250";
    text.m_nSampleRate = 44100;
    text.m_nMode = CTimeString::SampleIndex;
    EXPECT_EQ(text.Parse(), 0);
}

TEST(TimeStringTest, ParseOfFormattedTextNeverPassesThePosition)
{
    for (int64_t p : {0LL, 1LL, 44099LL, 44100LL * 3725 + 22050, 123456789LL}) {
        CTimeString text = Formatted(0, p);
        EXPECT_LE(text.Parse(), p);
        EXPECT_GT(text.Parse(), p - 44100 / 1000 - 1);
    }
}

} // namespace
