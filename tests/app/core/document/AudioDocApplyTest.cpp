// Effects applied through the document as the program drives them: the
// effect dialog answered, the effect run on the selection and the selected
// channels as the running task and kept as one undo step; Cancel, the noise
// profile that serves one noise reduction, and a second task while one runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "DocumentFixture.h"
#include "PlugInsTestApp.h"
#include "TaskFixtures.h"
#include "TestGain.h"
#include "classlib/com/GuidString.h"
#include "tasks/NoiseAnalysisTask.h"

namespace doc_apply_test {

using namespace document_test;
using plugin_test::App;
using task_test::FinishRunningTask;

// A noise profile as the noise analysis leaves it in the document.
CComSafeArray FlatProfile()
{
    CComSafeArray profile(VT_R4, 1025);
    SafeArrayData<float> values(profile);
    std::fill(values.Data(), values.Data() + 1025, 0.01f);
    return profile;
}

class AudioDocApplyTest : public DocumentTest
{
protected:
    AudioDocApplyTest()
    {
        App().m_pDevice = plugin_test::MakeNullDevice();
        // The noise analysis ends without its help dialog.
        App().WriteProfileInt("General", "ShowNoiseAnalysisDialog", 0);
    }
    ~AudioDocApplyTest() override { App().m_pDevice.Release(); }

    // Loads a sine with a click and starts the click filter on the click's
    // surroundings through the effect dialog.
    void StartClickFilter(int nChannelMask)
    {
        Load(withClick, 44100, 2);
        const EffectDialogAnswer ok(IDOK);
        ASSERT_TRUE(doc->ApplyTransform(CLSID_ClickFilterTransform, aroundClick, nChannelMask));
        EXPECT_TRUE(ok.Answered());
        ASSERT_NE(doc->m_pRunningTask, nullptr);
    }
    void ExpectClickRepaired(int nChannelMask)
    {
        ExpectAppliedTo(withClick, ReadAll(Audio()), 2, aroundClick, nChannelMask,
                        [](int64_t frame, int, float sample) { return std::fabs(sample - CleanSine(frame)) < 0.05f; });
    }

    OwnedKey clickSettings{LastSettingsKey(CLSID_ClickFilterTransform)};
    OwnedKey noiseSettings{LastSettingsKey(CLSID_NoiseReductionTransform)};
    const Samples withClick = SineWithClick(44100, 20000);
    const CSection aroundClick{15000, 25000};
};

TEST_F(AudioDocApplyTest, TheClickFilterRepairsTheSelectedChannelsOfTheSelectionAsOneUndoStep)
{
    StartClickFilter(0b01);
    ASSERT_TRUE(FinishRunningTask(*doc));
    ExpectClickRepaired(0b01);
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    ExpectUndoRestores("Click Filter", withClick);
}

TEST_F(AudioDocApplyTest, CancelLeavesTheRecordingTheSettingsAndTheNoiseProfileAlone)
{
    Load(withClick, 44100, 2);
    doc->m_noiseProfile = FlatProfile();
    for (const bool noiseReduction : {false, true}) {
        SCOPED_TRACE(noiseReduction);
        const EffectDialogAnswer cancel(IDCANCEL);
        EXPECT_TRUE(noiseReduction ? doc->ApplyNoiseReduction(aroundClick, 0b11)
                                   : doc->ApplyTransform(CLSID_ClickFilterTransform, aroundClick, 0b11));
        EXPECT_TRUE(cancel.Answered());
        EXPECT_EQ(doc->m_pRunningTask, nullptr);
    }
    EXPECT_EQ(ReadAll(Audio()), withClick);
    EXPECT_TRUE(doc->m_undoList.empty());
    EXPECT_NE(doc->m_noiseProfile.Get(), nullptr);
    for (const CLSID* clsid : {&CLSID_ClickFilterTransform, &CLSID_NoiseReductionTransform}) {
        EXPECT_NE(RegGetValueA(HKEY_CURRENT_USER, LastSettingsKey(*clsid).c_str(), "(def)", RRF_RT_ANY, nullptr,
                               nullptr, nullptr),
                  ERROR_SUCCESS)
            << GuidToString(*clsid);
    }
}

// A class that is no effect (unknown here, or a DirectShow filter) is not
// applied and shows no dialog.
TEST_F(AudioDocApplyTest, AClassThatIsNoEffectShowsNothing)
{
    Load(withClick, 44100, 2);
    const CLSID unknown = {0x6e1f0d2a, 0x3b4c, 0x4d5e, {0x8f, 0x90, 0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xfe}};
    for (const CLSID* clsid : {&unknown, &CLSID_TestGainFilter}) {
        SCOPED_TRACE(GuidToString(*clsid));
        const EffectDialogAnswer cancel(IDCANCEL);
        EXPECT_FALSE(doc->ApplyTransform(*clsid, aroundClick, 0b11));
        EXPECT_FALSE(cancel.Answered());
        EXPECT_EQ(doc->m_pRunningTask, nullptr);
    }
    EXPECT_EQ(ReadAll(Audio()), withClick);
}

// One second of noise, then a sine under the same noise, on both channels.
struct NoisyRecording
{
    static constexpr int64_t kFrames = 3 * 44100;
    Samples samples;
    Samples sine;

    NoisyRecording() : samples(2 * kFrames), sine(2 * kFrames)
    {
        uint32_t seed = 12345;
        for (size_t i = 0; i < samples.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = 0.05f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            const int64_t frame = static_cast<int64_t>(i / 2);
            sine[i] = frame < 44100 ? 0.0f : CleanSine(frame);
            samples[i] = sine[i] + noise;
        }
    }
};

// The power of what is left of the noise in one channel of the range.
double NoisePower(const Samples& samples, const Samples& sine, int channel, const CSection& range)
{
    double sum = 0;
    for (int64_t f = range.m_nStart; f < range.m_nEnd; ++f) {
        const double noise = samples[2 * f + channel] - sine[2 * f + channel];
        sum += noise * noise;
    }
    return sum / static_cast<double>(range.m_nEnd - range.m_nStart);
}

TEST_F(AudioDocApplyTest, NoiseReductionUsesTheMeasuredProfileForOneRunOnly)
{
    const NoisyRecording recording;
    Load(recording.samples, 44100, 2);
    ASSERT_TRUE(task_test::RunOnDocument(*doc, new CNoiseAnalysisTask(CSection(0, 44100), doc, 0b11, false)));
    ASSERT_NE(doc->m_noiseProfile.Get(), nullptr);

    const CSection selection(44100, 2 * 44100);
    {
        const EffectDialogAnswer ok(IDOK);
        ASSERT_TRUE(doc->ApplyNoiseReduction(selection, 0b01));
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(doc->m_noiseProfile.Get(), nullptr);
    ASSERT_TRUE(FinishRunningTask(*doc));
    const Samples reduced = ReadAll(Audio());
    ExpectAppliedTo(recording.samples, reduced, 2, selection, 0b01, [](int64_t, int, float) { return true; });
    // Leaving aside the first and last tenth of a second, where the
    // reduction settles, the noise has lost at least 10 dB.
    const CSection inner(selection.m_nStart + 4410, selection.m_nEnd - 4410);
    EXPECT_LT(NoisePower(reduced, recording.sine, 0, inner), 0.1 * NoisePower(recording.samples, recording.sine, 0, inner));

    // The next one runs without a profile, on the settings kept by the first.
    {
        const EffectDialogAnswer ok(IDOK);
        ASSERT_TRUE(doc->ApplyNoiseReduction(selection, 0b10));
        EXPECT_TRUE(ok.Answered());
    }
    ASSERT_TRUE(FinishRunningTask(*doc));
    EXPECT_LT(NoisePower(ReadAll(Audio()), recording.sine, 1, inner),
              0.5 * NoisePower(recording.samples, recording.sine, 1, inner));
    EXPECT_EQ(doc->m_undoList.size(), 2u);
    ExpectUndoRestores("Noise Reduction", reduced);
    ExpectUndoRestores("Noise Reduction", recording.samples);
}

TEST_F(AudioDocApplyTest, AnEffectOkdWhileATaskRunsIsDroppedAndTheProfileKept)
{
    StartClickFilter(0b11);
    IAudioTask* pRunning = doc->m_pRunningTask.get();

    doc->m_noiseProfile = FlatProfile();
    {
        const EffectDialogAnswer ok(IDOK);
        EXPECT_FALSE(doc->ApplyNoiseReduction(CSection(0, 44100), 0b11));
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(doc->m_pRunningTask.get(), pRunning);
    EXPECT_NE(doc->m_noiseProfile.Get(), nullptr);

    ASSERT_TRUE(FinishRunningTask(*doc));
    ExpectClickRepaired(0b11);
    EXPECT_EQ(doc->m_undoList.size(), 1u);
    ExpectUndoRestores("Click Filter", withClick);
}

} // namespace doc_apply_test
