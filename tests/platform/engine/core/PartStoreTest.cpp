#include "CoreTestSupport.h"

#include "core/CoreError.h"
#include "core/PartStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace audiocore::test {
namespace {

class PartStoreTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::shared_ptr<SampleStore> store = std::make_shared<SampleStore>(folder.path());
    PartStore parts{store};

    void WritePart(std::vector<float> samples)
    {
        parts.BeginPart();
        parts.Write(samples.data(), static_cast<int64_t>(samples.size()) / parts.format().channels);
        parts.EndPart();
    }
};

TEST_F(PartStoreTest, HandsOverPartsInOrderThenStartsAfresh)
{
    parts.SetFormat(22050, 1);
    WritePart({0.25f, 0.5f});
    WritePart({});                 // nothing written: no part
    WritePart({-0.25f});

    auto first = parts.TakePart();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->format(), (AudioFormat{22050, 1, 32}));
    EXPECT_EQ(ReadAll(first->samples()), (std::vector<float>{0.25f, 0.5f}));
    auto second = parts.TakePart();
    ASSERT_TRUE(second);
    EXPECT_EQ(ReadAll(second->samples()), (std::vector<float>{-0.25f}));
    EXPECT_FALSE(parts.TakePart());

    // After a hand-over, a run that writes nothing yields nothing.
    parts.BeginPart();
    parts.EndPart();
    EXPECT_FALSE(parts.TakePart());
}

// Parts of 16 bits or less take two bytes a sample on disk and read back
// exactly, full scale included.
TEST_F(PartStoreTest, NarrowPartsTakeHalfTheDisk)
{
    const int64_t frames = kBlockFrames + 1000;
    auto samples = ToneSamples(0, frames, 2);
    samples[0] = -1.0f;
    samples[1] = 32767.0f / 32768.0f;
    std::vector<AudioContent> kept;   // so that the second part cannot reuse the first one's space
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        parts.SetFormat(44100, 2);
        parts.SetResolution(bits, 0);
        const uint64_t before = store->size();
        WritePart(samples);
        EXPECT_EQ(store->size() - before, static_cast<uint64_t>(frames * 2 * 2));
        auto part = parts.TakePart();
        ASSERT_TRUE(part);
        const float step = std::ldexp(1.0f, 1 - bits);
        auto output = ReadAll(part->samples());
        ASSERT_EQ(output.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(output[i], std::clamp(std::nearbyint(samples[i] / step), -1 / step, 1 / step - 1) * step) << i;
        kept.push_back(std::move(*part));
    }
}

TEST_F(PartStoreTest, NewRunDropsPartsLeftFromTheLastOne)
{
    parts.SetFormat(44100, 1);
    WritePart({0.1f});
    WritePart({0.2f});
    ASSERT_TRUE(parts.TakePart());
    WritePart({0.3f});
    auto part = parts.TakePart();
    ASSERT_TRUE(part);
    EXPECT_EQ(ReadAll(part->samples()), (std::vector<float>{0.3f}));
    EXPECT_FALSE(parts.TakePart());
}

TEST_F(PartStoreTest, WritingWithoutBeginAndTakingAnOpenPart)
{
    parts.SetFormat(44100, 2);
    std::vector<float> frames = {0.5f, -0.5f};
    parts.Write(frames.data(), 1);
    auto part = parts.TakePart();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->length(), 1);
}

TEST_F(PartStoreTest, RefusesBadFormats)
{
    EXPECT_THROW(parts.SetFormat(0, 2), CoreError);
    EXPECT_THROW(parts.SetFormat(44100, 9), CoreError);
    EXPECT_THROW(parts.SetResolution(12, 0), CoreError);
    EXPECT_THROW(parts.SetResolution(16, 3), CoreError);
}

// Each mode puts every sample on the 16-bit grid; without dither a tiny
// steady level vanishes, with dither its average survives.
TEST_F(PartStoreTest, QuantisesToTheResolutionWithEachDitherMode)
{
    const float lsb = 1.0f / 32768.0f;
    const int64_t frames = 20000;
    for (int dither : {0, 1, 2}) {
        SCOPED_TRACE(dither);
        parts.SetFormat(44100, 1);
        parts.SetResolution(16, dither);
        std::vector<float> input(frames, 0.3f * lsb);
        input[0] = 1.5f;        // clipped to the highest level
        input[1] = -1.5f;
        WritePart(input);
        auto part = parts.TakePart();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->format().bits, 16);
        auto output = ReadAll(part->samples());
        EXPECT_EQ(output[0], 32767.0f * lsb);
        EXPECT_EQ(output[1], -1.0f);
        for (float sample : output)
            ASSERT_EQ(sample / lsb, std::nearbyint(sample / lsb));
        double mean = std::accumulate(output.begin() + 2, output.end(), 0.0) / (frames - 2) / lsb;
        if (dither == 0)
            EXPECT_EQ(mean, 0.0);
        else
            EXPECT_NEAR(mean, 0.3, 0.05);
    }
}

} // namespace
} // namespace audiocore::test
