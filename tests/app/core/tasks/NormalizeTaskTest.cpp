// Normalizing a range as a document's task: the common gain of the selected
// channels, silence left alone, and the two passes' progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

#include "TaskFixtures.h"
#include "TestSupport.h"
#include "document/AudioDoc.h"
#include "tasks/ConvertPcm16ToFloat.h"
#include "tasks/NormalizeTask.h"

namespace normalize_test {

using namespace task_test;

// A stereo recording whose channels peak at the given levels in the frames
// of [1000, 30000) and hold louder samples outside it.
std::vector<float> StereoPeaks(float left, float right)
{
    std::vector<float> samples;
    for (int64_t f = 0; f < 40000; ++f) {
        const bool inside = f >= 1000 && f < 30000;
        const float shape = static_cast<float>(std::sin(0.01 * static_cast<double>(f)));
        samples.push_back(inside ? left * shape : 0.9f);
        samples.push_back(inside ? right * shape : -0.9f);
    }
    return samples;
}

float PeakOf(const std::vector<float>& samples, int channel, int64_t start, int64_t end)
{
    float peak = 0.0f;
    for (int64_t f = start; f < end; ++f)
        peak = std::max(peak, std::fabs(samples[static_cast<size_t>(2 * f + channel)]));
    return peak;
}

TEST(NormalizeTaskTest, SelectedChannelsShareOneGainThatTakesTheirPeakToTheTarget)
{
    testing_support::ComApartment com;
    struct Case
    {
        const char* what;
        uint32_t mask;
        float target;
        float leftGain, rightGain;
        int loudest;    // the selected channel that reaches the target
    };
    const Case cases[] = {
        {"both channels", 3, 0.8f, 2.0f, 2.0f, 1},     // the right channel's 0.4 decides
        {"left only", 1, 0.8f, 4.0f, 1.0f, 0},         // the right channel does not count
        {"past full scale", 2, 1.2f, 1.0f, 3.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = StereoPeaks(0.2f, 0.4f);
        std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
        ASSERT_TRUE(RunOnDocument(*doc, new CNormalizeTask(doc->m_pAudio, CComQIPtr<IAudioWriter>(doc->m_pStorage), 1000, 30000,
                                                           c.mask, c.target)));
        const auto normalized = ReadAll(doc->m_pAudio);
        ASSERT_EQ(normalized.size(), original.size());
        for (size_t i = 0; i < original.size(); ++i) {
            const int64_t frame = static_cast<int64_t>(i / 2);
            const bool inside = frame >= 1000 && frame < 30000;
            const float gain = !inside ? 1.0f : i % 2 == 0 ? c.leftGain : c.rightGain;
            if (gain == 1.0f)
                ASSERT_EQ(normalized[i], original[i]) << i;
            else
                ASSERT_NEAR(normalized[i], original[i] * gain, 1e-6) << i;
        }
        EXPECT_NEAR(PeakOf(normalized, c.loudest, 1000, 30000), c.target, 1e-6);

        ASSERT_EQ(doc->m_undoList.size(), 1u);
        EXPECT_STREQ(doc->m_undoList.back()->m_strName, "Normalize");
        ASSERT_TRUE(doc->UndoRedo(-1));
        EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    }
}

TEST(NormalizeTaskTest, SilenceAndAnAbortLeaveTheRecordingAsItWas)
{
    testing_support::ComApartment com;
    auto original = StereoPeaks(0.0f, 0.3f);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    // The left channel holds only 0.0 in the range: nothing to scale.
    ASSERT_TRUE(RunOnDocument(*doc, new CNormalizeTask(doc->m_pAudio, CComQIPtr<IAudioWriter>(doc->m_pStorage), 1000, 30000, 1,
                                                       1.0f)));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_TRUE(doc->m_undoList.empty());

    ASSERT_TRUE(RunOnDocument(*doc, new CNormalizeTask(doc->m_pAudio, CComQIPtr<IAudioWriter>(doc->m_pStorage), 0, 40000, 3, 1.0f),
                              [&] { doc->OnAbortTask(); }));
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_TRUE(doc->m_undoList.empty());
}

// A reader that stops before the read with the given index until it is let go.
class GatedReader : public FakeReader
{
public:
    using FakeReader::FakeReader;
    ~GatedReader()
    {
        CloseHandle(m_reached);
        CloseHandle(m_release);
    }

    HRESULT STDMETHODCALLTYPE ReadBlock(LONGLONG pos, SAFEARRAY** block) override
    {
        if (static_cast<int>(m_reads.size()) == m_stopAt) {
            SetEvent(m_reached);
            WaitForSingleObject(m_release, INFINITE);
        }
        return FakeReader::ReadBlock(pos, block);
    }

    void StopBefore(int read) { m_stopAt = read; }
    bool Reached() { return WaitForSingleObject(m_reached, 10000) == WAIT_OBJECT_0; }
    // Lets a stopped worker go on to the read with that index.
    bool ContinueTo(int read)
    {
        m_stopAt = read;
        SetEvent(m_release);
        return Reached();
    }
    void LetGo()
    {
        m_stopAt = -1;
        SetEvent(m_release);
    }

private:
    std::atomic<int> m_stopAt{-1};
    HANDLE m_reached = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE m_release = CreateEventA(nullptr, FALSE, FALSE, nullptr);
};

TEST(NormalizeTaskTest, EachPassIsHalfOfTheProgress)
{
    testing_support::ComApartment com;
    // Two blocks per pass: halfway through a pass the worker is before its second read.
    GatedReader source(std::vector<float>(2 * 32768, 0.25f), 2);
    FakeWriter destination;
    CNormalizeTask task(&source, &destination, 0, 32768, 3, 0.5f);
    source.StopBefore(1);
    ASSERT_TRUE(task.Start());
    ASSERT_TRUE(source.Reached());
    EXPECT_FLOAT_EQ(task.GetProgress(), 0.25f);
    ASSERT_TRUE(source.ContinueTo(3));
    EXPECT_FLOAT_EQ(task.GetProgress(), 0.75f);
    source.LetGo();
    task.WaitUntilEnded();
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    ASSERT_EQ(destination.m_samples.size(), 2u * 32768);
    EXPECT_EQ(destination.m_samples.front(), 0.5f);
}

// On the engine's scale, so that 16-bit samples survive the way into the
// engine's 16-bit storage and back unchanged.
TEST(NormalizeTaskTest, Pcm16SamplesBecomeFloatsOnTheEnginesScale)
{
    const int16_t pcm[] = {16384, 32767, -32768, 0};
    float converted[4] = {};
    ConvertPcm16ToFloat(converted, 4, pcm);
    EXPECT_EQ(converted[0], 0.5f);
    EXPECT_LT(converted[1], 1.0f);
    EXPECT_EQ(converted[2], -1.0f);
    EXPECT_EQ(converted[3], 0.0f);
}

} // namespace normalize_test
