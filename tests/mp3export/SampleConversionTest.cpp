// Float samples become 16-bit PCM with rounding and clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SampleConversion.h"

namespace {

TEST(SampleConversion, RoundsAndClips)
{
    const struct {
        float sample;
        int pcm;
    } cases[] = {
        {-1.0f, -32767}, {0.0f, 0},      {1.0f, 32767},   {0.5f, 16384},  {-0.5f, -16383},
        {2.0f, 32767},   {-2.0f, -32768}, {-1.00002f, -32768},
        {std::numeric_limits<float>::quiet_NaN(), 32767},
        {std::numeric_limits<float>::infinity(), 32767}, {-std::numeric_limits<float>::infinity(), -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToPcm16(c.sample), c.pcm) << c.sample;
}

} // namespace
