// Measuring a noise profile: the average spectrum of the selected channels
// follows the noise's spectrum, the automatic estimate finds the noise
// under louder sound, and a profile reaches the document and the effect
// only when one was measured.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "CoreResource.h"
#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/SafeArray.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/View.h"
#include "document/AudioDoc.h"
#include "tasks/NoiseAnalysisTask.h"

namespace noise_analysis_test {

using namespace task_test;

const long kRate = 44100;
const int kBins = CNoiseAnalysisTask::kBins;

// White noise through a one-pole low-pass at about 700 Hz: strong low bins,
// weak high ones.
std::vector<float> LowNoise(int64_t frames, float level, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> white(0.0f, level);
    std::vector<float> samples(static_cast<size_t>(frames));
    float state = 0.0f;
    for (float& sample : samples) {
        state = 0.9f * state + 0.1f * white(random);
        sample = state;
    }
    return samples;
}

// Left and right interleaved.
std::vector<float> Stereo(const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<float> samples;
    for (size_t i = 0; i < left.size(); ++i) {
        samples.push_back(left[i]);
        samples.push_back(right[i]);
    }
    return samples;
}

std::vector<float> ProfileOf(const CAudioDoc& doc)
{
    if (!doc.m_noiseProfile.Get())
        return {};
    SafeArrayData<float> values(doc.m_noiseProfile);
    return std::vector<float>(values.Data(), values.Data() + doc.m_noiseProfile.GetCount());
}

double Db(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The mean of the profile over bins [first, last).
double Mean(const std::vector<float>& profile, int first, int last)
{
    double sum = 0.0;
    for (int k = first; k < last; ++k)
        sum += profile[k];
    return sum / (last - first);
}

class NoiseAnalysis : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
        // The help after a manual analysis is shown in its own test.
        TheTestApp().WriteProfileInt("General", "ShowNoiseAnalysisDialog", 0);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }

    testing_support::ComApartment com;
};

TEST_F(NoiseAnalysis, AverageSpectrumFollowsTheNoiseOfTheSelectedChannels)
{
    // Noise on the left, silence on the right, louder sound after the selection.
    auto left = LowNoise(200000, 0.1f);
    std::vector<float> right(left.size(), 0.0f);
    for (size_t i = 100000; i < left.size(); ++i)
        left[i] = right[i] = 0.8f * static_cast<float>(std::sin(0.3 * static_cast<double>(i)));
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(Stereo(left, right), 2, kRate));

    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 90000), doc.get(), 1, false)));
    const auto leftOnly = ProfileOf(*doc);
    ASSERT_EQ(leftOnly.size(), static_cast<size_t>(kBins));
    // The low-pass's shape: about 20 dB between 100 Hz and 10 kHz, flat below.
    const double low = Mean(leftOnly, 2, 6), high = Mean(leftOnly, 460, 470);
    EXPECT_NEAR(Db(low / high), 22.0, 3.0);
    EXPECT_NEAR(Db(Mean(leftOnly, 6, 10) / low), 0.0, 1.5);

    // Both channels: their mean, half the noise.
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 90000), doc.get(), 3, false)));
    const auto both = ProfileOf(*doc);
    ASSERT_EQ(both.size(), static_cast<size_t>(kBins));
    for (int k = 0; k < kBins; ++k)
        ASSERT_NEAR(both[k], leftOnly[k] * 0.5f, leftOnly[k] * 1e-5f + 1e-12f) << k;
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    EXPECT_TRUE(doc->m_undoList.empty());
}

TEST_F(NoiseAnalysis, AutomaticEstimateFindsTheNoiseUnderLouderSound)
{
    // Noise throughout, with a loud tone in every other half second.
    const auto noise = LowNoise(20 * kRate, 0.05f);
    auto recording = noise;
    for (size_t i = 0; i < recording.size(); ++i) {
        if (i / (kRate / 2) % 2 == 1)
            recording[i] += 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265 * 1000.0 * i / kRate));
    }
    std::unique_ptr<CAudioDoc> noiseOnly(NewDocumentWith(noise, 1, kRate));
    ASSERT_TRUE(RunOnDocument(*noiseOnly, new CNoiseAnalysisTask(CSection(0, 20 * kRate), noiseOnly.get(), 1, false)));
    const auto average = ProfileOf(*noiseOnly);

    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(recording, 1, kRate));
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 20 * kRate), doc.get(), 1, true)));
    const auto estimate = ProfileOf(*doc);
    ASSERT_EQ(estimate.size(), static_cast<size_t>(kBins));
    // Away from the tone's bin (46) the estimate lies a few decibels below
    // the noise's mean magnitude, however loud the tone.
    for (int first : {2, 200, 400, 800}) {
        SCOPED_TRACE(first);
        EXPECT_NEAR(Db(Mean(estimate, first, first + 20) / Mean(average, first, first + 20)), -3.0, 3.0);
    }
}

TEST_F(NoiseAnalysis, ASelectionShorterThanOneFrameIsRefusedWithAMessage)
{
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(LowNoise(10000, 0.1f), 1, kRate));
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        TheTestApp().m_messages.clear();
        ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(100, 2147), doc.get(), 1, automatic)));
        EXPECT_EQ(doc->m_noiseProfile.Get(), nullptr);
        ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
        EXPECT_NE(TheTestApp().m_messages[0].find("too short"), std::string::npos);
    }
    // Exactly one frame's length: the second frame reads past the selection.
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(100, 2148), doc.get(), 1, false)));
    EXPECT_EQ(ProfileOf(*doc).size(), static_cast<size_t>(kBins));
}

TEST_F(NoiseAnalysis, TheAutomaticEstimateStepsThroughLongRangesInAboutFiveThousandFrames)
{
    struct Case
    {
        int64_t length;
        std::vector<int64_t> firstReads;
    };
    // 2 x 2646000 / 2048 = 2583 frames at the plain hop of 1024; ten minutes
    // (26460000 frames) take a hop of 5292.
    const Case cases[] = {{2646000, {0, 1024, 2048}}, {26460000, {0, 5292, 10584}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Reads past the samples give silence: the range alone sets the hop.
        FakeReader source(std::vector<float>(4096, 0.0f), 1);
        source.m_failRead = 3;   // three reads are enough to see the hop
        CNoiseAnalysisTask task(&source, CSection(0, c.length));
        ASSERT_TRUE(RunToEnd(task));
        ASSERT_GE(source.m_reads.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(source.m_reads[i].first, c.firstReads[i]);
            EXPECT_EQ(source.m_reads[i].second, CNoiseAnalysisTask::kFrameLength);
        }
        // The failed read leaves no profile to hand on.
        CComPtr<IUnknown> reduction;
        ASSERT_EQ(CreateEngineObject(CLSID_NoiseReductionTransform, IID_IUnknown, &reduction.p), S_OK);
        EXPECT_FALSE(task.ApplyProfile(reduction));
    }
}

TEST_F(NoiseAnalysis, AnAbortKeepsThePreviousProfile)
{
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(LowNoise(400000, 0.1f), 1, kRate));
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 5000), doc.get(), 1, false)));
    const auto previous = ProfileOf(*doc);
    ASSERT_EQ(previous.size(), static_cast<size_t>(kBins));
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 400000), doc.get(), 1, false),
                              [&] { doc->OnAbortTask(); }));
    EXPECT_EQ(ProfileOf(*doc), previous);
    EXPECT_TRUE(TheTestApp().m_messages.empty());
}

TEST_F(NoiseAnalysis, OnlyATransformWithANoiseProfileTakesOne)
{
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(LowNoise(20000, 0.1f), 1, kRate));
    CComPtr<IUnknown> source(doc->m_pAudio.p);
    CNoiseAnalysisTask task(source, CSection(0, 20000));
    ASSERT_TRUE(RunToEnd(task));
    CComPtr<IUnknown> clickFilter;
    ASSERT_EQ(CreateEngineObject(CLSID_ClickFilterTransform, IID_IUnknown, &clickFilter.p), S_OK);
    EXPECT_FALSE(task.ApplyProfile(clickFilter));
    CComPtr<IUnknown> reduction;
    ASSERT_EQ(CreateEngineObject(CLSID_NoiseReductionTransform, IID_IUnknown, &reduction.p), S_OK);
    EXPECT_TRUE(task.ApplyProfile(reduction));
}

// A recording's window: a frame around a view of the document that records
// the noise reduction commands that reach it.
class CBlankView : public CView
{
    DECLARE_DYNCREATE(CBlankView)

public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

class CRecordingFrame : public CFrameWnd
{
public:
    void OnNoiseReduction() { ++m_nNoiseReductions; }
    int m_nNoiseReductions = 0;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
    ON_COMMAND(ID_NOISE_REDUCTION, OnNoiseReduction)
END_MESSAGE_MAP()

TEST_F(NoiseAnalysis, AnAutomaticAnalysisStartsNoiseReductionInTheWindowOfItsRecording)
{
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(LowNoise(50000, 0.1f), 1, kRate));
    doc->m_bAutoDelete = FALSE;
    std::unique_ptr<CAudioDoc> other(NewDocumentWith(LowNoise(50000, 0.1f), 1, kRate));
    other->m_bAutoDelete = FALSE;
    CRecordingFrame* frames[2] = {};
    CAudioDoc* docs[2] = {doc.get(), other.get()};
    for (int i = 0; i < 2; ++i) {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CBlankView);
        context.m_pCurrentDoc = docs[i];
        frames[i] = new CRecordingFrame;
        ASSERT_TRUE(frames[i]->Create(nullptr, "Recording", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                      nullptr, 0, &context));
    }
    // The other recording's window is the active one when the analysis ends.
    frames[1]->ActivateFrame();
    ASSERT_TRUE(RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 50000), doc.get(), 1, true)));
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    EXPECT_EQ(frames[0]->m_nNoiseReductions, 1);
    EXPECT_EQ(frames[1]->m_nNoiseReductions, 0);
    EXPECT_EQ(ProfileOf(*doc).size(), static_cast<size_t>(kBins));
    for (CRecordingFrame* pFrame : frames)
        pFrame->DestroyWindow();
}

} // namespace noise_analysis_test
