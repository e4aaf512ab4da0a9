// Removing a DC offset: the measured stretch, the channels changed, the
// forward block loop.
#include <gtest/gtest.h>

#include <cmath>

#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "tasks/DCOffsetTask.h"

namespace dc_offset_task_test {

using namespace task_test;

const long kRate = 44100;

// A stereo recording whose channels hold the given levels over the given
// numbers of seconds.
std::vector<float> Levels(const std::vector<std::pair<int, std::pair<float, float>>>& stretches)
{
    std::vector<float> samples;
    for (const auto& [seconds, levels] : stretches) {
        for (long f = 0; f < seconds * kRate; ++f) {
            samples.push_back(levels.first);
            samples.push_back(levels.second);
        }
    }
    return samples;
}

// The largest difference between the output and the expected levels.
double Deviation(const std::vector<float>& output,
                 const std::vector<std::pair<int, std::pair<float, float>>>& expected)
{
    const auto levels = Levels(expected);
    if (output.size() != levels.size())
        return INFINITY;
    double deviation = 0.0;
    for (size_t i = 0; i < output.size(); ++i)
        deviation = std::max(deviation, std::fabs(static_cast<double>(output[i]) - levels[i]));
    return deviation;
}

TEST(DCOffsetTaskTest, SubtractsTheMeansOfTheFirstFiveSeconds)
{
    testing_support::ComApartment com;
    using Stretches = std::vector<std::pair<int, std::pair<float, float>>>;
    struct Case
    {
        const char* what;
        Stretches input;
        uint32_t mask;
        Stretches output;
    };
    const Case cases[] = {
        // 3 s: all 132300 frames count (means 0.25 and -0.5).
        {"short range", {{1, {0.75f, -0.5f}}, {2, {0.0f, -0.5f}}}, 3, {{1, {0.5f, 0.0f}}, {2, {-0.25f, 0.0f}}}},
        // 10 s: only the first 220500 frames count (means 0.1 and -0.2).
        {"long range", {{5, {0.1f, -0.2f}}, {5, {0.6f, 0.3f}}}, 3, {{5, {0.0f, 0.0f}}, {5, {0.5f, 0.5f}}}},
        {"left only", {{5, {0.1f, -0.2f}}, {5, {0.6f, 0.3f}}}, 1, {{5, {0.0f, -0.2f}}, {5, {0.5f, 0.3f}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto input = Levels(c.input);
        auto source = ObjectWith(input, 2, kRate);
        CComPtr<IAudioStorage> storage;
        ASSERT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p), S_OK);
        CComQIPtr<IAudioWriter> writer(storage.p);
        const int64_t frames = static_cast<int64_t>(input.size() / 2);
        CDCOffsetTask task(source, writer, 0, frames, c.mask);
        ASSERT_TRUE(RunToEnd(task));
        CSection result;
        ASSERT_TRUE(task.GetResultSection(result));
        EXPECT_EQ(result.m_nEnd, frames);
        CComPtr<IUnknown> data;
        ASSERT_EQ(storage->GetData(&data), S_OK);
        const auto output = ReadAll(data);
        EXPECT_LT(Deviation(output, c.output), 1e-6);
        if (c.mask == 1) {   // the unselected channel is untouched, exactly
            for (size_t i = 1; i < output.size(); i += 2)
                ASSERT_EQ(output[i], input[i]) << i;
        }
    }
}

TEST(DCOffsetTaskTest, MeasuresInOneReadAndStreamsInBlocks)
{
    FakeReader source(std::vector<float>(50000, 0.5f), 1);
    FakeWriter destination;
    CDCOffsetTask task(&source, &destination, 5000, 45000, 1);
    std::vector<float> seen{task.GetProgress()};
    destination.m_onWrite = [&] { seen.push_back(task.GetProgress()); };
    ASSERT_TRUE(RunToEnd(task));
    seen.push_back(task.GetProgress());

    using Read = std::pair<int64_t, long>;
    EXPECT_EQ(source.m_reads, (std::vector<Read>{{5000, 40000}, {5000, 16384}, {21384, 16384}, {37768, 7232}}));
    EXPECT_EQ(destination.m_blockFrames, (std::vector<long>{16384, 16384, 7232}));
    EXPECT_EQ(destination.m_samples, std::vector<float>(40000, 0.0f));
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f, 16384 / 40000.0f, 32768 / 40000.0f, 1.0f}));
    EXPECT_EQ(destination.m_rate, 44100);
    EXPECT_EQ(destination.m_channels, 1);
}

TEST(DCOffsetTaskTest, AnEmptyRangeWritesNothing)
{
    FakeReader source({0.5f, 0.5f}, 1);
    FakeWriter destination;
    CDCOffsetTask task(&source, &destination, 1, 1, 1);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_TRUE(destination.m_blockFrames.empty());
    EXPECT_EQ(task.GetProgress(), 0.0f);
}

TEST(DCOffsetTaskTest, IsNamedRemoveDCOffset)
{
    TheTestApp();
    CDCOffsetTask task(nullptr, nullptr, 0, 0, 1);
    EXPECT_STREQ(task.GetName(), "Remove DC offset");
}

} // namespace dc_offset_task_test
