// Reversing a range: frame order, channel masks, the blocks read from the
// end backwards, progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "tasks/ReverseTask.h"

namespace reverse_task_test {

using namespace task_test;

// Frame f of channel c holds 1000 c + f + 1: exact in a float for these sizes.
std::vector<float> Numbered(int64_t frames, short channels)
{
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int64_t f = 0; f < frames; ++f) {
        for (short c = 0; c < channels; ++c)
            samples[f * channels + c] = static_cast<float>(1000 * c + f + 1);
    }
    return samples;
}

// The output of reversing [start, end) of the samples with the mask, from
// the engine's storage.
std::vector<float> ReverseWithEngine(const std::vector<float>& samples, short channels, int64_t start, int64_t end,
                                     uint32_t mask)
{
    auto source = ObjectWith(samples, channels);
    CComPtr<IAudioStorage> storage;
    EXPECT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p), S_OK);
    CComQIPtr<IAudioWriter> writer(storage.p);
    CReverseTask task(source, writer, start, end, mask);
    EXPECT_TRUE(RunToEnd(task));
    CSection result;
    EXPECT_TRUE(task.GetResultSection(result));
    EXPECT_EQ(result.m_nStart, start);
    EXPECT_EQ(result.m_nEnd, end);
    CComPtr<IUnknown> data;
    EXPECT_EQ(storage->GetData(&data), S_OK);
    return ReadAll(data);
}

TEST(ReverseTaskTest, PlaysTheRangeBackwards)
{
    testing_support::ComApartment com;
    EXPECT_EQ(ReverseWithEngine({1, 2, 3, 4, 5}, 1, 0, 5, 1), (std::vector<float>{5, 4, 3, 2, 1}));

    // A stereo range spanning several blocks, not at the start of the recording.
    const auto samples = Numbered(40000, 2);
    auto expected = Frames(samples, 2, 100, 39950);
    for (size_t i = 0, j = expected.size() - 2; i < j; i += 2, j -= 2)
        std::swap_ranges(expected.begin() + i, expected.begin() + i + 2, expected.begin() + j);
    EXPECT_EQ(ReverseWithEngine(samples, 2, 100, 39950, 3), expected);
}

TEST(ReverseTaskTest, ReversingOneChannelKeepsTheOthersInPlace)
{
    testing_support::ComApartment com;
    const auto samples = Numbered(20000, 2);
    const auto output = ReverseWithEngine(samples, 2, 100, 19950, 1);   // the left channel only
    ASSERT_EQ(output.size(), size_t{2 * 19850});
    for (int64_t f = 0; f < 19850; ++f) {
        ASSERT_EQ(output[2 * f], samples[2 * (19949 - f)]) << f;
        ASSERT_EQ(output[2 * f + 1], samples[2 * (100 + f) + 1]) << f;
    }
}

TEST(ReverseTaskTest, ReadsBlocksFromTheEndBackwards)
{
    FakeReader source(Numbered(16385, 1), 1);
    FakeWriter destination;
    {
        CReverseTask task(&source, &destination, 0, 16385, 1);
        ASSERT_TRUE(RunToEnd(task));
    }
    using Read = std::pair<int64_t, long>;
    EXPECT_EQ(source.m_reads, (std::vector<Read>{{1, 16384}, {0, 1}}));
    EXPECT_EQ(destination.m_blockFrames, (std::vector<long>{16384, 1}));
    std::vector<float> expected(16385);
    std::iota(expected.rbegin(), expected.rend(), 1.0f);
    EXPECT_EQ(destination.m_samples, expected);
}

TEST(ReverseTaskTest, ProgressGrowsFromZeroToOne)
{
    FakeReader source(Numbered(40000, 1), 1);
    FakeWriter destination;
    CReverseTask task(&source, &destination, 0, 40000, 1);
    std::vector<float> seen{task.GetProgress()};
    destination.m_onWrite = [&] { seen.push_back(task.GetProgress()); };
    ASSERT_TRUE(RunToEnd(task));
    seen.push_back(task.GetProgress());
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f, 16384 / 40000.0f, 32768 / 40000.0f, 1.0f}));
}

TEST(ReverseTaskTest, IsNamedReversing)
{
    TheTestApp();
    CReverseTask task(nullptr, nullptr, 0, 0, 1);
    EXPECT_STREQ(task.GetName(), "Reversing");
}

} // namespace reverse_task_test
