// Paste, mix paste and overwrite paste of a clipboard into a recording, as
// the waveform view starts them through the document: which frames and
// channels receive the clipboard, how long the recording becomes, the undo
// step, a clipboard of another sample rate, and an abort.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "dialogs/MixPasteDlg.h"
#include "document/AudioDoc.h"
#include "tasks/MergeTask.h"

namespace merge_task_test {

using namespace task_test;

const int64_t kEnd = INT64_MAX;

// The recording and the clipboard differ in every frame and channel.
float R(int64_t f, int c)
{
    return static_cast<float>(0.5 * std::sin(0.001 * static_cast<double>(f) + c));
}
float K(int64_t f, int c)
{
    return 0.25f + 0.0001f * static_cast<float>(f % 1000) + 0.3f * static_cast<float>(c);
}

std::vector<float> Make(int64_t frames, short channels, float (*value)(int64_t, int))
{
    std::vector<float> samples;
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(value(f, c));
    }
    return samples;
}

std::vector<std::string> UndoNames(CAudioDoc& doc)
{
    CStringList names;
    doc.GetUndoNames(names);
    std::vector<std::string> result;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        result.emplace_back(static_cast<LPCSTR>(names.GetNext(pos)));
    return result;
}

// Runs the paste as the view does and waits for its task, if it has one.
void Paste(CAudioDoc& doc, IUnknown* clipboard, uint32_t offered, int mode, const CSection& section, int mask,
           bool whole = false, float sourceGain = 1.0f, float destinationGain = 1.0f)
{
    const CMergeSource source{clipboard, offered};
    ASSERT_TRUE(doc.PasteAudio(source, mode, section, mask, whole, sourceGain, destinationGain));
    ASSERT_TRUE(FinishRunningTask(doc));
}

TEST(MergeTaskTest, TheClipboardGoesIntoTheSelectedChannelsFromTheSectionStart)
{
    testing_support::ComApartment com;
    const float g = CMixPasteDlg::GainOfLevel(-60);   // 0.50119
    struct Case
    {
        const char* what;
        short clipChannels;
        uint32_t offered;
        int mode;
        CSection section;
        int mask;
        bool whole;
        float sourceGain, destinationGain;
        int64_t length;   // of the recording afterwards
        std::function<float(int64_t, int)> expected;
    };
    // A stereo recording of 30000 frames; clipboards of 20000 frames (more
    // than one block each).
    const Case cases[] = {
        {"paste mono into both channels", 1, 1, 1, {1000, kEnd}, 3, false, 1, 1, 50000,
         [](int64_t f, int c) { return f < 1000 ? R(f, c) : f < 21000 ? K(f - 1000, 0) : R(f - 20000, c); }},
        {"paste mono into the right channel only", 1, 1, 1, {1000, kEnd}, 2, false, 1, 1, 50000,
         [](int64_t f, int c) {
             return f < 1000 ? R(f, c) : f < 21000 ? (c == 1 ? K(f - 1000, 0) : 0.0f) : R(f - 20000, c);
         }},
        {"paste stereo into the left channel only", 2, 3, 1, {1000, kEnd}, 1, false, 1, 1, 50000,
         [](int64_t f, int c) {
             return f < 1000 ? R(f, c) : f < 21000 ? (c == 0 ? K(f - 1000, 0) : 0.0f) : R(f - 20000, c);
         }},
        {"paste stereo, all channels, at the end", 2, 3, 1, {30000, kEnd}, 3, false, 1, 1, 50000,
         [](int64_t f, int c) { return f < 30000 ? R(f, c) : K(f - 30000, c); }},
        {"paste the right channel of a stereo clipboard", 2, 2, 1, {0, kEnd}, 3, false, 1, 1, 50000,
         [](int64_t f, int c) { return f < 20000 ? K(f, 1) : R(f - 20000, c); }},
        {"overwrite a section shorter than the clipboard", 1, 1, 3, {1000, 6000}, 1, false, 1, 1, 30000,
         [](int64_t f, int c) { return f >= 1000 && f < 6000 && c == 0 ? K(f - 1000, 0) : R(f, c); }},
        {"overwrite past the end", 1, 1, 3, {25000, 45000}, 3, false, 1, 1, 45000,
         [](int64_t f, int c) { return f < 25000 ? R(f, c) : K(f - 25000, 0); }},
        {"overwrite stereo over a longer range", 2, 3, 3, {2000, 29000}, 3, false, 1, 1, 30000,
         [](int64_t f, int c) { return f >= 2000 && f < 22000 ? K(f - 2000, c) : R(f, c); }},
        {"mix, minimum: the selection's length", 1, 1, 2, {1000, 9000}, 3, false, 1, 1, 30000,
         [](int64_t f, int c) { return f >= 1000 && f < 9000 ? R(f, c) + K(f - 1000, 0) : R(f, c); }},
        {"mix, maximum: the whole clipboard", 1, 1, 2, {1000, 9000}, 3, true, 1, 1, 30000,
         [](int64_t f, int c) { return f >= 1000 && f < 21000 ? R(f, c) + K(f - 1000, 0) : R(f, c); }},
        {"mix, minimum: a clipboard shorter than the selection", 1, 1, 2, {1000, 29000}, 3, false, 1, 1, 30000,
         [](int64_t f, int c) { return f >= 1000 && f < 21000 ? R(f, c) + K(f - 1000, 0) : R(f, c); }},
        {"mix, maximum past the end", 1, 1, 2, {25000, 27000}, 3, true, 1, 1, 45000,
         [](int64_t f, int c) { return f < 25000 ? R(f, c) : (f < 30000 ? R(f, c) : 0.0f) + K(f - 25000, 0); }},
        {"mix into one channel", 2, 3, 2, {0, 30000}, 2, false, 1, 1, 30000,
         [](int64_t f, int c) { return f < 20000 && c == 1 ? R(f, c) + K(f, 0) : R(f, c); }},
        {"mix with a silent clipboard", 1, 1, 2, {0, 30000}, 3, false, 0.0f, 1, 30000,
         [](int64_t f, int c) { return R(f, c); }},
        {"mix both sides at -6 dB", 1, 1, 2, {0, 30000}, 3, false, g, g, 30000,
         [g](int64_t f, int c) { return f < 20000 ? g * (R(f, c) + K(f, 0)) : R(f, c); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = Make(30000, 2, R);
        std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
        auto clipboard = ObjectWith(Make(20000, c.clipChannels, K), c.clipChannels);
        Paste(*doc, clipboard, c.offered, c.mode, c.section, c.mask, c.whole, c.sourceGain, c.destinationGain);

        const auto result = ReadAll(doc->m_pAudio);
        ASSERT_EQ(static_cast<int64_t>(result.size()), 2 * c.length);
        for (int64_t f = 0; f < c.length; ++f) {
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_NEAR(result[static_cast<size_t>(2 * f + ch)], c.expected(f, ch), 1e-6)
                    << "frame " << f << " channel " << ch;
        }
        ASSERT_EQ(UndoNames(*doc), std::vector<std::string>{CMergeTask::ModeName(c.mode).GetString()});
        ASSERT_TRUE(doc->UndoRedo(-1));
        EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    }
}

TEST(MergeTaskTest, APasteIntoAnEmptyRecordingGivesItTheClipboardsFormat)
{
    testing_support::ComApartment com;
    TheTestApp();
    auto doc = std::make_unique<CAudioDoc>();
    ASSERT_EQ(doc->GetLength(), 0);
    // Only the right channel of the stereo clipboard is offered: one channel.
    const auto clip = Make(30000, 2, K);
    auto clipboard = ObjectWith(clip, 2, 22050);
    Paste(*doc, clipboard, 2, CMergeTask::Paste, CSection(0, kEnd), 1);
    EXPECT_EQ(doc->GetSampleRate(), 22050);
    ASSERT_EQ(doc->GetChannelCount(), 1);
    const auto result = ReadAll(doc->m_pAudio);
    ASSERT_EQ(result.size(), 30000u);
    for (int64_t f = 0; f < 30000; ++f)
        ASSERT_EQ(result[static_cast<size_t>(f)], K(f, 1)) << f;
}

TEST(MergeTaskTest, AClipboardOfAnotherRateIsResampled)
{
    testing_support::ComApartment com;
    // One second of a 200 Hz tone at 22050 Hz into a 44100 Hz recording.
    const auto tone = [](double seconds) { return static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 200 * seconds)); };
    std::vector<float> clip;
    for (int f = 0; f < 22050; ++f)
        clip.push_back(tone(f / 22050.0));
    auto clipboard = ObjectWith(clip, 1, 22050);
    const auto original = Make(88200, 2, R);
    struct Case
    {
        const char* what;
        int mode;
        CSection section;
        int64_t start, frames, length;
    };
    const Case cases[] = {
        {"mix, minimum: a selection of 44100 frames takes 22050 clipboard frames", 2, {10000, 54100}, 10000, 44100,
         88200},
        {"mix, minimum: half the selection takes half the clipboard", 2, {10000, 32050}, 10000, 22050, 88200},
        {"paste", 1, {5000, kEnd}, 5000, 44100, 132300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
        Paste(*doc, clipboard, 1, c.mode, c.section, 3);
        const auto result = ReadAll(doc->m_pAudio);
        ASSERT_EQ(static_cast<int64_t>(result.size()), 2 * c.length);
        for (int64_t f = 0; f < c.length; ++f) {
            for (int ch = 0; ch < 2; ++ch) {
                const float got = result[static_cast<size_t>(2 * f + ch)];
                const bool inside = f >= c.start && f < c.start + c.frames;
                const int64_t before = !inside && f >= c.start && c.mode == 1 ? f - c.frames : f;
                const float recording = inside && c.mode == 1 ? 0.0f : R(before, ch);
                if (!inside) {
                    ASSERT_EQ(got, recording) << f;
                } else if (f - c.start > 64 && c.start + c.frames - f > 64) {   // the resampler's edges aside
                    ASSERT_NEAR(got - recording, tone((f - c.start) / 44100.0), 2e-3) << f;
                }
            }
        }
    }
}

TEST(MergeTaskTest, AnAbortedPasteLeavesTheRecordingUnchanged)
{
    testing_support::ComApartment com;
    const auto original = Make(30000, 2, R);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    auto clipboard = ObjectWith(Make(200000, 1, K), 1);
    const CMergeSource source{clipboard, 1};
    for (int mode : {1, 2, 3}) {
        ASSERT_TRUE(RunOnDocument(*doc, new CMergeTask(doc.get(), &source, 3, mode, true, 1.0f, 1.0f, CSection(0, 30000)),
                                  [&] { doc->OnAbortTask(); }));
        EXPECT_EQ(ReadAll(doc->m_pAudio), original);
        EXPECT_TRUE(doc->m_undoList.empty());
    }
}

TEST(MergeTaskTest, NothingChangesWhenNothingIsTaken)
{
    testing_support::ComApartment com;
    const auto original = Make(30000, 2, R);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    auto clipboard = ObjectWith(Make(20000, 1, K), 1);
    // An empty section takes nothing, by the task and at once alike.
    Paste(*doc, clipboard, 1, CMergeTask::OverwritePaste, CSection(1000, 1000), 1);
    Paste(*doc, ObjectWith(Make(20000, 2, K), 2), 3, CMergeTask::OverwritePaste, CSection(1000, 1000), 3);
    Paste(*doc, clipboard, 1, CMergeTask::MixPaste, CSection(1000, 1000), 3);
    EXPECT_EQ(ReadAll(doc->m_pAudio), original);
    EXPECT_TRUE(doc->m_undoList.empty());
    // No clipboard, or an unknown mode: refused.
    EXPECT_FALSE(doc->PasteAudio(CMergeSource{nullptr, 1}, CMergeTask::Paste, CSection(0, kEnd), 3));
    EXPECT_FALSE(doc->PasteAudio(CMergeSource{clipboard, 1}, 4, CSection(0, kEnd), 3));
}

TEST(MergeTaskTest, EditsAtOnceWaitForTheRunningTask)
{
    testing_support::ComApartment com;
    const auto original = Make(30000, 2, R);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
    FakeReader held(Make(20000, 1, K), 1);
    held.Hold();
    const CMergeSource running{&held, 1};
    ASSERT_TRUE(doc->StartTask(new CMergeTask(doc.get(), &running, 3, CMergeTask::Paste, false, 1.0f, 1.0f,
                                              CSection(0, kEnd))));
    // The storage and the recording are the worker's until it ends: neither
    // a paste that would edit at once nor a loop's crossfade may touch them.
    auto clipboard = ObjectWith(Make(20000, 2, K), 2);
    EXPECT_FALSE(doc->PasteAudio(CMergeSource{clipboard, 3}, CMergeTask::Paste, CSection(0, kEnd), 3));
    EXPECT_FALSE(doc->CrossfadeLoop(10, CSection(10000, 20000)));
    held.Resume();
    ASSERT_TRUE(FinishRunningTask(*doc));
    EXPECT_EQ(doc->GetLength(), 50000);
    EXPECT_EQ(UndoNames(*doc), std::vector<std::string>{"Paste"});
}

TEST(MergeTaskTest, ChannelsAreMappedInOrderOfSelection)
{
    struct Case
    {
        uint32_t destination, source;
        short sourceChannels;
        int channel, expected;
    };
    const Case cases[] = {
        {3, 1, 1, 0, 0}, {3, 1, 1, 1, 0},      // mono into both
        {3, 3, 2, 0, 0}, {3, 3, 2, 1, 1},      // stereo channel by channel
        {2, 3, 2, 1, 0},                       // the first selected takes the first offered
        {3, 2, 2, 0, 1}, {3, 2, 2, 1, 1},      // only the right offered
        {3, 0, 2, 1, 0},                       // none offered
        {0x28, 3, 2, 3, 0}, {0x28, 3, 2, 5, 1}, {0x28, 0x30, 8, 5, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMergeTask::MapChannel(c.destination, c.source, c.sourceChannels, c.channel), c.expected)
            << c.destination << " " << c.source << " " << c.channel;
}

} // namespace merge_task_test
