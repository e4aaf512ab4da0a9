// Computing spectrogram and wavelet maps of a recording: where tones and
// chirps land in the map, what an abort leaves, and the window that takes
// the maps when the task is finished.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ColorMapView.h"
#include "CreateMapTask.h"
#include "MapTestSupport.h"
#include "TestSupport.h"
#include "WaveletKernels.h"
#include "document/AudioDoc.h"
#include "classlib/docview/FrameWnd.h"

namespace create_map_test {

using namespace map_test;

const long kRate = 8000;

// The row with the largest value in column c.
int PeakRow(const CColorMap& map, int c)
{
    int best = 0;
    for (int row = 1; row < map.GetHeight(); ++row)
        if (map.GetPixel(c, row) > map.GetPixel(c, best))
            best = row;
    return best;
}

CColorMapView* MapViewOf(CAudioDoc& doc)
{
    for (POSITION pos = doc.GetFirstViewPosition(); pos;) {
        CView* view = doc.GetNextView(pos);
        if (view->IsKindOf(RUNTIME_CLASS(CColorMapView)))
            return static_cast<CColorMapView*>(view);
    }
    return nullptr;
}

void CloseMapWindows(CAudioDoc& doc)
{
    while (CColorMapView* view = MapViewOf(doc))
        view->GetParentFrame()->DestroyWindow();
}

class CreateMapTask : public testing::Test
{
protected:
    void SetUp() override { ClearMapSettings(); }
    void TearDown() override { ClearMapSettings(); }

    CMapAppScope app;
    testing_support::ComApartment com;
};

TEST_F(CreateMapTask, SpectrogramShowsAToneAtItsRowInTheChannelThatHoldsIt)
{
    // 513 rows: a 1024-point transform, rows 7.8125 Hz apart; 1000 Hz is row
    // 128. Each column's stretch (500 frames) holds one window, and the last
    // column's window ends with the recording instead of reading past it.
    SetSetting("Spectrogram", "Width", 16);
    SetSetting("Spectrogram", "Palette", 2);
    const auto tone = Sine(1000.0, kRate, kRate);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Stereo(tone, std::vector<float>(tone.size())), 2, kRate));

    CCreateMapTask task(doc.get(), CSection(0, kRate), CCreateMapTask::Spectrogram);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    const auto& maps = task.GetMaps();
    ASSERT_EQ(maps.size(), 2u);
    const CColorMap& left = *maps[0];
    ASSERT_EQ(left.GetWidth(), 16);
    ASSERT_EQ(left.GetHeight(), 513);
    EXPECT_EQ(left.m_nPalette, 2);
    EXPECT_EQ(left.m_nLowestFrequency, 0);
    EXPECT_EQ(left.m_nHighestFrequency, kRate / 2);
    EXPECT_FALSE(left.m_bLogarithmic);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(PeakRow(left, c), 128) << c;
        // A full-scale sine on a row reaches 0 dB.
        EXPECT_GE(left.GetPixel(c, 128), 252) << c;
        // Far from it only the window's side lobes, some 60 dB down.
        for (int row : {0, 64, 120, 136, 256, 512})
            EXPECT_LE(left.GetPixel(c, row), 100) << c << ", " << row;
    }
    // The silent channel is -90 dB everywhere.
    const CColorMap& right = *maps[1];
    for (int c = 0; c < 16; ++c)
        for (int row = 0; row < 513; ++row)
            ASSERT_EQ(right.GetPixel(c, row), 0) << c << ", " << row;
}

TEST_F(CreateMapTask, SpectrogramFollowsAChirpAcrossTheColumns)
{
    // 500 Hz rising to 3500 Hz in 2 s; rows 31.25 Hz apart.
    SetSetting("Spectrogram", "Width", 32);
    SetSetting("Spectrogram", "Height", 129);
    const int64_t frames = 2 * kRate;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Chirp(500.0, 3500.0, kRate, frames), 1, kRate));

    CCreateMapTask task(doc.get(), CSection(0, frames), CCreateMapTask::Spectrogram);
    ASSERT_TRUE(RunToEnd(task));
    const CColorMap& map = *task.GetMaps().at(0);
    for (int c = 0; c < 32; ++c) {
        // The column covers its sixteenth of a second: the chirp's frequency
        // in the middle of it.
        const double middle = (c + 0.5) * 2.0 / 32;
        const double expected = (500.0 + 1500.0 * middle) / 31.25;
        EXPECT_NEAR(PeakRow(map, c), expected, 2.0) << c;
    }
}

TEST_F(CreateMapTask, SpectrogramOfALongRangeSeesWhatLiesBetweenColumnStarts)
{
    // A burst in the middle of each column's stretch, silence elsewhere: a
    // column that looked only where it starts would see nothing.
    SetSetting("Spectrogram", "Width", 4);
    SetSetting("Spectrogram", "Height", 65);
    const int64_t frames = 4 * kRate;
    std::vector<float> samples(frames, 0.0f);
    const auto burst = Sine(2000.0, kRate, 1024);
    for (int c = 0; c < 4; ++c)
        std::copy(burst.begin(), burst.end(), samples.begin() + c * kRate + kRate / 2);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(samples, 1, kRate));

    CCreateMapTask task(doc.get(), CSection(0, frames), CCreateMapTask::Spectrogram);
    ASSERT_TRUE(RunToEnd(task));
    const CColorMap& map = *task.GetMaps().at(0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(PeakRow(map, c), 32) << c;
        // 1024 of the column's 8000 frames: about 9 dB below full scale.
        EXPECT_NEAR(map.GetPixel(c, 32), 255 - 9 * 2.84, 12) << c;
    }
}

TEST_F(CreateMapTask, WaveletFindsAToneOnItsLogarithmicRow)
{
    SetSetting("Wavelet Transform", "Width", 16);
    SetSetting("Wavelet Transform", "Height", 50);
    SetSetting("Wavelet Transform", "Palette", 3);
    // No upper frequency: half the sample rate. Row 30 of 100 ... 4000 Hz.
    const double frequency = 100.0 * std::pow(40.0, 30.0 / 50.0);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Sine(frequency, kRate, kRate), 1, kRate));

    CCreateMapTask task(doc.get(), CSection(0, kRate), CCreateMapTask::Wavelet);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    const CColorMap& map = *task.GetMaps().at(0);
    ASSERT_EQ(map.GetWidth(), 16);
    ASSERT_EQ(map.GetHeight(), 50);
    EXPECT_EQ(map.m_nPalette, 3);
    EXPECT_EQ(map.m_nLowestFrequency, 100);
    EXPECT_EQ(map.m_nHighestFrequency, kRate / 2);
    EXPECT_TRUE(map.m_bLogarithmic);
    // Column 0 reads its block from frame 0, the others centred on their time.
    for (int c = 0; c < 16; ++c)
        EXPECT_NEAR(PeakRow(map, c), 30, 1) << c;
}

TEST_F(CreateMapTask, WaveletSettingsThatCannotBeAnalysedAreBroughtIntoRange)
{
    struct Case
    {
        int coherence, lower, upper;
        long lowest, highest;   // the map's frequencies
    };
    // A lowest frequency above the highest, an upper one above half the
    // sample rate, and both at once with a one-period kernel.
    const Case cases[] = {
        {20, 3000, 1000, 1000, 1000},
        {20, 100, 100000, 100, 4000},
        {1, 10000, 100000, 4000, 4000},
    };
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Sine(1000.0, kRate, 4000), 1, kRate));
    for (const Case& test : cases) {
        SetSetting("Wavelet Transform", "Width", 8);
        SetSetting("Wavelet Transform", "Height", 20);
        SetSetting("Wavelet Transform", "Coherence", test.coherence);
        SetSetting("Wavelet Transform", "LowerFreq", test.lower);
        SetSetting("Wavelet Transform", "UpperFreq", test.upper);
        CCreateMapTask task(doc.get(), CSection(0, 4000), CCreateMapTask::Wavelet);
        ASSERT_TRUE(RunToEnd(task)) << test.lower;
        const CColorMap& map = *task.GetMaps().at(0);
        EXPECT_FALSE(map.IsEmpty()) << test.lower;
        EXPECT_EQ(map.m_nLowestFrequency, test.lowest) << test.lower;
        EXPECT_EQ(map.m_nHighestFrequency, test.highest) << test.lower;
    }
}

TEST(WaveletKernels, RowsAreSpacedLogarithmicallyWithKernelsOfQPeriods)
{
    colormap::WaveletKernels kernels;
    const std::atomic<bool> abort{false};
    kernels.Build({44100, 400, 20, 100, 22050}, abort);
    EXPECT_EQ(kernels.BlockLength(), 8820);
    EXPECT_EQ(kernels.KernelLength(0), 8820);
    EXPECT_NEAR(kernels.RowFrequency(0), 100.0, 1e-9);
    EXPECT_NEAR(kernels.RowFrequency(399), 21755.0, 1.0);
    // Twenty periods of the row's frequency.
    EXPECT_NEAR(kernels.KernelLength(399), 20 * 44100 / 21755.0, 1.0);
}

TEST_F(CreateMapTask, AbortLeavesNoMapAndOpensNoWindow)
{
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Stereo(Sine(440.0, 44100, 88200), Sine(880.0, 44100, 88200)), 2,
                                                   44100));
    auto* task = new CCreateMapTask(doc.get(), CSection(0, 88200), CCreateMapTask::Wavelet);
    ASSERT_TRUE(doc->StartTask(task));
    // Stopped once the kernels are built and some columns are done.
    const DWORD start = GetTickCount();
    while (task->IsRunning() && task->GetProgress() < 0.15f && GetTickCount() - start < 60000)
        Sleep(1);
    ASSERT_TRUE(task->IsRunning()) << "the task ended before it could be stopped";
    task->Abort();
    task->WaitUntilEnded();
    EXPECT_LT(task->GetProgress(), 1.0f);
    for (const auto& map : task->GetMaps())
        EXPECT_TRUE(map->IsEmpty());
    doc->OnTaskFinished();
    EXPECT_EQ(MapViewOf(*doc), nullptr);
    EXPECT_EQ(doc->m_pRunningTask, nullptr);
    EXPECT_TRUE(doc->m_undoList.empty());
}

TEST_F(CreateMapTask, FinishedTaskHandsItsMapsToANewSpectrogramWindow)
{
    SetSetting("Spectrogram", "Width", 8);
    SetSetting("Spectrogram", "Height", 33);
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Stereo(Sine(500.0, kRate, 4000), Sine(1500.0, kRate, 4000)), 2,
                                                   kRate));
    auto* task = new CCreateMapTask(doc.get(), CSection(1000, 3000), CCreateMapTask::Spectrogram);
    EXPECT_EQ(task->GetName(), "Generating spectrogram");
    ASSERT_TRUE(doc->StartTask(task));
    task->WaitUntilEnded();
    doc->OnTaskFinished();

    CColorMapView* view = MapViewOf(*doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetKind(), CCreateMapTask::Spectrogram);
    EXPECT_EQ(view->GetTitleSuffix(), " (spectrogram)");
    ASSERT_EQ(view->GetMaps().size(), 2u);
    EXPECT_EQ(view->GetMaps()[0]->GetWidth(), 8);
    // 500 Hz on the left is row 4 of 33 (125 Hz apart), 1500 Hz on the right row 12.
    EXPECT_EQ(PeakRow(*view->GetMaps()[0], 3), 4);
    EXPECT_EQ(PeakRow(*view->GetMaps()[1], 3), 12);
    EXPECT_TRUE(view->GetParentFrame()->IsWindowVisible());
    CloseMapWindows(*doc);
}

} // namespace create_map_test
