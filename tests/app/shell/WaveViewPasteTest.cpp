// The recording window's paste commands, Insert Silence and audio dropped
// from another display: what the recording holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "MarkerLists.h"
#include "RecordingWindowResource.h"
#include "TestSupport.h"
#include "ViewFixture.h"

namespace {

// Channels ci of the interleaved frames, in order.
std::vector<float> Channels(const std::vector<float>& samples, short nChannels, std::vector<int> chosen)
{
    std::vector<float> result;
    for (size_t f = 0; f < samples.size() / nChannels; ++f)
        for (int c : chosen)
            result.push_back(samples[f * nChannels + c]);
    return result;
}

bool FinishRunningTask(CAudioDoc* pDoc)
{
    return DispatchUntil([&] { return !pDoc->m_pRunningTask; }, 10000);
}

class PasteTest : public testing::Test
{
protected:
    // Copies frames [from, to) of a ramp recording of that many channels
    // with the channel mask.
    void CopyRamp(short nChannels, long nMask, int64_t from, int64_t to, long nRate = 8000)
    {
        ViewWindow source(NewRampDocument(1000, nRate, nChannels));
        source.Select(from, to);
        source.SetMask(nMask);
        source.Command(ID_EDIT_COPY);
    }

    testing_support::ComApartment m_apartment;
};

TEST_F(PasteTest, IntoAnEmptyRecordingTakesTheCopiedChannelsOnly)
{
    CopyRamp(4, 0b0101, 100, 300);
    ViewWindow window(NewDocument({}, 8000, 1));
    ASSERT_EQ(LengthOf(window.Doc()->m_pAudio), 0);
    EXPECT_TRUE(window.State(ID_EDIT_PASTE).enabled);
    window.Command(ID_EDIT_PASTE);
    ASSERT_TRUE(FinishRunningTask(window.Doc()));
    EXPECT_EQ(window.Doc()->GetChannelCount(), 2);
    EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), Channels(RampSamples(100, 300, 4), 4, {0, 2}));
}

TEST_F(PasteTest, AMatchingClipboardGoesInAtOnceOtherwiseThroughTheTask)
{
    CopyRamp(2, 3, 0, 100);
    ViewWindow window(NewRampDocument(1000, 8000, 2));
    window.SetMask(3);
    window.SetCursor(500);
    window.Command(ID_EDIT_PASTE);
    EXPECT_EQ(window.Doc()->m_pRunningTask, nullptr) << "no task for a matching clipboard";
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Paste"});
    std::vector<float> expected = RampSamples(0, 500, 2);
    const std::vector<float> pasted = RampSamples(0, 100, 2);
    expected.insert(expected.end(), pasted.begin(), pasted.end());
    const std::vector<float> rest = RampSamples(500, 1000, 2);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), expected);

    // One of two channels selected: the merge task pastes.
    window.SetMask(1);
    window.Command(ID_EDIT_PASTE);
    EXPECT_NE(window.Doc()->m_pRunningTask, nullptr);
    ASSERT_TRUE(FinishRunningTask(window.Doc()));
    EXPECT_EQ(LengthOf(window.Doc()->m_pAudio), 1200);

    // A clipboard of another rate also goes through the task.
    CopyRamp(2, 3, 0, 100, 16000);
    window.SetMask(3);
    window.Command(ID_EDIT_PASTE);
    EXPECT_NE(window.Doc()->m_pRunningTask, nullptr);
    ASSERT_TRUE(FinishRunningTask(window.Doc()));
}

TEST_F(PasteTest, OverwritePasteReplacesTheSelectionByTheClipboardsStart)
{
    const struct
    {
        int64_t copiedFrames;
        int64_t length;
    } cases[] = {{300, 1000}, {50, 850}};
    for (const auto& c : cases) {
        CopyRamp(1, 1, 0, c.copiedFrames);
        ViewWindow window(NewRampDocument(1000, 8000, 1));
        window.Select(200, 400);
        EXPECT_TRUE(window.State(ID_EDIT_OVERWRITE_PASTE).enabled);
        window.Command(ID_EDIT_OVERWRITE_PASTE);
        EXPECT_EQ(window.Doc()->m_pRunningTask, nullptr);
        EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Overwrite Paste"});
        std::vector<float> expected = RampSamples(0, 200, 1);
        const std::vector<float> pasted = RampSamples(0, std::min<int64_t>(c.copiedFrames, 200), 1);
        expected.insert(expected.end(), pasted.begin(), pasted.end());
        const std::vector<float> rest = RampSamples(400, 1000, 1);
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), expected) << c.copiedFrames << " frames copied";
        EXPECT_EQ(LengthOf(window.Doc()->m_pAudio), c.length);

        window.Select(300, 300);
        EXPECT_FALSE(window.State(ID_EDIT_OVERWRITE_PASTE).enabled) << "no selection to overwrite";
    }
}

// A clipboard shorter than the selection shortens the recording: the labels
// inside the selection go, as with Delete, and the later labels and regions
// move with their audio.
TEST_F(PasteTest, OverwritePasteMovesLaterMarkersWithTheChangeInLength)
{
    CopyRamp(1, 1, 0, 50);
    ViewWindow window(NewRampDocument(1000, 8000, 1));
    CComQIPtr<ILabelList> labels(window.Doc()->m_pAudio);
    CComQIPtr<IMarkerList> regions(window.Doc()->m_pAudio);
    ASSERT_TRUE(labels && regions);
    for (const auto& [position, name] : {std::pair{100, L"before"}, {300, L"inside"}, {400, L"at the end"},
                                         {700, L"after"}})
        labels->Add(position, CComBSTR(name));
    regions->Add(600, 900, CComBSTR(L"later"));
    window.Select(200, 400);
    window.Command(ID_EDIT_OVERWRITE_PASTE);
    ASSERT_EQ(LengthOf(window.Doc()->m_pAudio), 850);
    using marker_lists::Label;
    using marker_lists::Region;
    EXPECT_EQ(marker_lists::Labels(window.Doc()->m_pAudio),
              (std::vector<Label>{{100, "before"}, {250, "at the end"}, {550, "after"}}));
    EXPECT_EQ(marker_lists::Regions(window.Doc()->m_pAudio), (std::vector<Region>{{450, 750, "later"}}));
}

TEST_F(PasteTest, MixPasteAddsTheClipboardToTheSelectionAtTheChosenLevels)
{
    CopyRamp(1, 1, 0, 100);
    ViewWindow window(NewRampDocument(1000, 8000, 1));
    window.Select(200, 300);
    dialog_input::DialogSteps steps("Mix Paste Settings", {dialog_input::Click(IDOK)});
    window.Command(ID_EDIT_MIX_PASTE);
    EXPECT_TRUE(steps.Finished());
    ASSERT_TRUE(FinishRunningTask(window.Doc()));
    const std::vector<float> samples = SamplesOf(window.Doc()->m_pAudio);
    ASSERT_EQ(samples.size(), 1000u);
    const std::vector<float> original = RampSamples(0, 1000, 1);
    const std::vector<float> clipboard = RampSamples(0, 100, 1);
    for (size_t f = 0; f < samples.size(); ++f) {
        const float expected = f >= 200 && f < 300 ? original[f] + clipboard[f - 200] : original[f];
        ASSERT_NEAR(samples[f], expected, 1e-5) << "frame " << f;
    }
}

TEST_F(PasteTest, InsertSilenceAddsTheTypedSecondsAtTheCursor)
{
    ViewWindow window(NewRampDocument(1000, 8000, 1));
    window.SetCursor(400);
    dialog_input::DialogSteps steps("Insert Silence", {[](HWND dialog) {
                                                           if (!dialog)
                                                               return false;
                                                           SetDlgItemTextA(dialog, IDC_INSERT_SILENCE_LENGTH, "0.05");
                                                           return true;
                                                       },
                                                       dialog_input::Click(IDOK)});
    window.Command(ID_EDIT_INSERT_SILENCE);
    EXPECT_TRUE(steps.Finished());
    std::vector<float> expected = RampSamples(0, 400, 1);
    expected.resize(800, 0.0f);
    const std::vector<float> rest = RampSamples(400, 1000, 1);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), expected);
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Insert Silence"});
}

TEST_F(PasteTest, ZeroCrossingsWidenTheSelectionToTheNearestCrossings)
{
    // A 100 Hz sine at 8000 Hz crosses upwards every 80 frames, at 0, 80, 160 ...
    std::vector<float> sine(8000);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * 100.0 * static_cast<double>(i) / 8000.0 + 0.01));
    ViewWindow window(NewDocument(sine, 8000, 1));
    window.Select(1000, 2010);
    window.Command(ID_SELECT_ZERO_CROSSINGS);
    EXPECT_EQ(window.Selection(), (std::pair<int64_t, int64_t>(960, 2080)));
    EXPECT_EQ(window.Cursor(), 960);
}

TEST_F(PasteTest, AudioDroppedWithMixModeOntoAnEmptyRecordingIsPasted)
{
    ViewWindow source(NewRampDocument(500, 8000, 1));
    ViewWindow window(NewDocument({}, 8000, 1));
    IAudioObject* dropped = source.Doc()->m_pAudio;
    const auto pointer = reinterpret_cast<ULONG_PTR>(dropped);
    window.View()->OnAudioDropped(static_cast<ULONG>(static_cast<ULONGLONG>(pointer) >> 32),
                                  static_cast<ULONG>(pointer), 0, 0, 1, 3);
    ASSERT_TRUE(FinishRunningTask(window.Doc()));
    EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), RampSamples(0, 500, 1));
    EXPECT_EQ(TheShellApp().GetClipboard(), dropped) << "the dropped audio is the clipboard now";
    TheShellApp().SetClipboard(nullptr, 0);
}

} // namespace
