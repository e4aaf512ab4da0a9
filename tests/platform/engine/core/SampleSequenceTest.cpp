#include "CoreTestSupport.h"

#include "core/CoreError.h"
#include "core/SampleSequence.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace audiocore::test {
namespace {

class SampleSequenceTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::shared_ptr<SampleStore> store = std::make_shared<SampleStore>(folder.path());
};

TEST_F(SampleSequenceTest, ReadsBackWhatWasWrittenWithSilenceOutside)
{
    const int64_t frames = kBlockFrames * 3 + 1234;
    auto model = ToneSamples(0, frames, 3);
    SampleSequence sequence = Build(store, model, 3);
    ASSERT_EQ(sequence.length(), frames);
    EXPECT_EQ(ReadAll(sequence), model);

    // A window that starts before frame 0 and ends past the end.
    std::vector<float> window(static_cast<size_t>((frames + 20) * 3), 99.0f);
    sequence.Read(-10, frames + 20, window.data());
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(window[static_cast<size_t>(i)], 0.0f);
        EXPECT_EQ(window[window.size() - 1 - static_cast<size_t>(i)], 0.0f);
    }
    EXPECT_TRUE(std::equal(model.begin(), model.end(), window.begin() + 30));
}

// Edits against a plain vector doing the same: every cut, at block edges and
// inside granules, keeps the samples in order.
TEST_F(SampleSequenceTest, EditsMatchAPlainVector)
{
    const int channels = 2;
    auto model = ToneSamples(0, kBlockFrames * 2 + 500, channels);
    SampleSequence sequence = Build(store, model, channels);
    auto other = ToneSamples(1000000, 70000, channels);
    SampleSequence insert = Build(store, other, channels);

    struct Edit { char kind; int64_t a, b; };
    const Edit edits[] = {
        {'e', 100, 300},                       // inside one granule
        {'i', 65536, 0},                       // at a block edge
        {'e', 0, 17},                          // at the start
        {'i', 5, 0},
        {'s', 4000, 140000},                   // keep a slice only
        {'e', 129000, 131000},
        {'i', 0, 0},
        {'e', 65000, 70100},
    };
    auto at = [&](int64_t frame) { return model.begin() + frame * channels; };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(testing::Message() << edit.kind << " " << edit.a << " " << edit.b);
        if (edit.kind == 'e') {
            sequence.Erase(edit.a, edit.b);
            model.erase(at(edit.a), at(edit.b));
        } else if (edit.kind == 'i') {
            sequence.Insert(edit.a, insert);
            model.insert(at(edit.a), other.begin(), other.end());
        } else {
            sequence = sequence.Slice(edit.a, edit.b);
            model = std::vector<float>(at(edit.a), at(edit.b));
        }
        ASSERT_EQ(sequence.length() * channels, static_cast<int64_t>(model.size()));
        ASSERT_EQ(ReadAll(sequence), model);
    }
}

TEST_F(SampleSequenceTest, RefusesRangesOutsideAndOtherChannelCounts)
{
    SampleSequence sequence = Build(store, ToneSamples(0, 1000, 2), 2);
    SampleSequence mono = Build(store, ToneSamples(0, 10, 1), 1);
    EXPECT_THROW(sequence.Erase(-1, 10), CoreError);
    EXPECT_THROW(sequence.Erase(10, 1001), CoreError);
    EXPECT_THROW(sequence.Erase(20, 10), CoreError);
    EXPECT_THROW(sequence.Insert(1001, sequence), CoreError);
    EXPECT_THROW(sequence.Slice(0, 1001), CoreError);
    EXPECT_THROW(sequence.Insert(0, mono), CoreError);
    EXPECT_THROW(SampleSequence(0), CoreError);
    EXPECT_THROW(SampleSequence(9), CoreError);
    EXPECT_EQ(sequence.length(), 1000);
}

TEST_F(SampleSequenceTest, CopiesShareBlocksAndStayIndependent)
{
    auto model = ToneSamples(0, kBlockFrames * 4, 2);
    SampleSequence original = Build(store, model, 2);
    const uint64_t diskBefore = store->size();

    SampleSequence copy = original;
    copy.Erase(1000, kBlockFrames * 3);
    copy.Insert(10, original.Slice(5, 500000 / 2));
    EXPECT_EQ(store->size(), diskBefore);
    EXPECT_EQ(ReadAll(original), model);
}

// Doubling one shared block reaches beyond 2^32 frames without writing more.
TEST_F(SampleSequenceTest, PositionsBeyond32Bits)
{
    auto model = ToneSamples(0, kBlockFrames, 1);
    SampleSequence sequence = Build(store, model, 1);
    while (sequence.length() < (int64_t{1} << 33))
        sequence.Append(sequence);
    const int64_t far = (int64_t{1} << 32) + 12345;
    float value = 0;
    sequence.Read(far, 1, &value);
    EXPECT_EQ(value, model[static_cast<size_t>(far % kBlockFrames)]);

    sequence.Erase(far - 5, far);
    sequence.Read(far - 5, 1, &value);
    EXPECT_EQ(value, model[static_cast<size_t>(far % kBlockFrames)]);
    EXPECT_EQ(sequence.length(), (int64_t{1} << 33) - 5);
}

std::vector<float> ModelPeaks(const std::vector<float>& model, int channels, int64_t start, int64_t end, int64_t steps)
{
    std::vector<float> peaks(static_cast<size_t>(steps * channels * 2), 0.0f);
    const int64_t frames = static_cast<int64_t>(model.size()) / channels;
    for (int64_t i = 0; i < steps; ++i) {
        int64_t a = start + (end - start) * i / steps;
        int64_t b = start + (end - start) * (i + 1) / steps;
        for (int c = 0; c < channels; ++c) {
            float lo = 0, hi = 0;
            bool first = true;
            for (int64_t f = a; f < b; ++f) {
                float v = f >= 0 && f < frames ? model[static_cast<size_t>(f * channels + c)] : 0.0f;
                lo = first ? v : std::min(lo, v);
                hi = first ? v : std::max(hi, v);
                first = false;
            }
            peaks[static_cast<size_t>((i * channels + c) * 2)] = lo;
            peaks[static_cast<size_t>((i * channels + c) * 2 + 1)] = hi;
        }
    }
    return peaks;
}

TEST_F(SampleSequenceTest, PeaksFromSummariesMatchExactPeaksOnGranuleSteps)
{
    const int channels = 2;
    auto model = ToneSamples(0, 2000 * 512, channels);
    SampleSequence sequence = Build(store, model, channels);
    std::vector<float> peaks(2000 * channels * 2);
    sequence.Peaks(0, sequence.length(), 2000, peaks.data());
    EXPECT_EQ(peaks, ModelPeaks(model, channels, 0, sequence.length(), 2000));

    // Fine steps are measured exactly, also across the end.
    std::vector<float> fine(100 * channels * 2);
    const int64_t start = sequence.length() - 3000;
    sequence.Peaks(start, start + 5000, 100, fine.data());
    EXPECT_EQ(fine, ModelPeaks(model, channels, start, start + 5000, 100));
}

// A deleted click must vanish from the overview even though its granule
// still holds it in the block summary.
TEST_F(SampleSequenceTest, PeaksForgetDeletedFrames)
{
    auto model = ToneSamples(0, kBlockFrames * 2, 1);
    const int64_t click = kBlockFrames + 1000;
    model[static_cast<size_t>(click)] = 1.0f;
    model[static_cast<size_t>(click + 1)] = -1.0f;
    SampleSequence sequence = Build(store, model, 1);
    sequence.Erase(click - 3, click + 5);

    std::vector<float> peaks(8 * 2);
    sequence.Peaks(0, sequence.length(), 8, peaks.data());
    for (float peak : peaks)
        EXPECT_LT(std::abs(peak), 0.6f);
}

} // namespace
} // namespace audiocore::test
