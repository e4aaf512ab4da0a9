// The recording window's effect, restoration and analysis commands: which
// effect each command runs on which channels, when each is offered, and
// that a restoration applied is one named undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "RecordingWindowResource.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "resource.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "effects/EffectPageIds.h"
#include "spectrum/SpectrumFrame.h"

namespace {

using dialog_input::ChooseEntry;
using dialog_input::Click;
using dialog_input::InChildWith;
using dialog_input::DialogSteps;

// Both channels carry a 440 Hz tone; the second a quieter one.
std::vector<float> Tones(int64_t nFrames, long nRate)
{
    std::vector<float> samples;
    for (int64_t f = 0; f < nFrames; ++f) {
        const float s = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * f / nRate));
        samples.push_back(s);
        samples.push_back(0.5f * s);
    }
    return samples;
}

std::vector<float> Channel(const std::vector<float>& samples, int nChannel)
{
    std::vector<float> channel;
    for (size_t i = nChannel; i < samples.size(); i += 2)
        channel.push_back(samples[i]);
    return channel;
}

// The first channel carries a 440 Hz tone; the second the same tone driven
// into clipping at 0.9, with a click in the selection: something for every
// effect to change.
std::vector<float> ClippedWithAClick(int64_t nFrames, long nRate)
{
    std::vector<float> samples = Tones(nFrames, nRate);
    for (int64_t f = 0; f < nFrames; ++f)
        samples[f * 2 + 1] = std::clamp(3.0f * samples[f * 2], -0.9f, 0.9f);
    for (int64_t f = 5000; f < 5004; ++f)
        samples[f * 2 + 1] = f % 2 ? 0.9f : -0.9f;
    return samples;
}

// The Freehand Volume Curve's page: a click low in the middle of the curve
// adds a point there, pulling the volume down.
bool PullCurveDown(HWND hPage)
{
    const HWND hCurve = GetDlgItem(hPage, kPageCurve);
    RECT area = {};
    GetWindowRect(hCurve, &area);
    MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&area), 2);
    const LPARAM at = MAKELPARAM((area.left + area.right) / 2, area.bottom - 3);
    SendMessageA(hPage, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hPage, WM_LBUTTONUP, 0, at);
    return true;
}

DialogSteps::Step PressButton(int nID)
{
    return [nID](HWND hDlg) {
        if (!hDlg)
            return false;
        ::SendMessageA(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
        return true;
    };
}

class EffectsTest : public testing::Test
{
protected:
    static constexpr long kRate = 22050;
    static constexpr int64_t kFrames = 11025;

    EffectsTest() : m_window(NewDocument(ClippedWithAClick(kFrames, kRate), kRate, 2))
    {
        m_window.Select(2000, 8000);
        m_window.SetMask(3);
        TheShellApp().m_messages.clear();
    }

    std::vector<float> Samples() const { return SamplesOf(m_window.Doc()->m_pAudio); }
    bool WaitForTask() const
    {
        return DispatchUntil([&] { return !m_window.Doc()->m_pRunningTask; }, 20000);
    }
    // Runs the command, confirms the effect dialog it opens and waits for
    // the effect's task. (Some effects' pages make the dialog larger than
    // the test display, so OK is pressed by its message.)
    void ApplyWithDialog(UINT nID, DialogSteps::Step setUp = nullptr)
    {
        std::vector<DialogSteps::Step> script = {PressButton(IDOK)};
        if (setUp)
            script.insert(script.begin(), setUp);
        const DialogSteps steps("Apply Transform", script);
        m_window.Command(nID);
        EXPECT_TRUE(steps.Finished()) << "the effect dialog was confirmed";
        EXPECT_TRUE(WaitForTask());
    }

    testing_support::ComApartment m_apartment;
    ViewWindow m_window;
};

// Each effect command runs its own effect (the undo step carries the
// effect's name) on the selected channel only: the first channel keeps
// every sample and the selected one changes. Where an effect's first
// settings leave the sound as it is, the user picks a preset first. The
// display's mask holds bits above the channel count too.
TEST_F(EffectsTest, EachEffectCommandRunsItsEffectOnTheSelectedChannels)
{
    const struct
    {
        UINT nID;
        const char* name;
        DialogSteps::Step setUp;
    } commands[] = {
        {ID_VOLUME_ADJUST, "Adjust Volume", ChooseEntry(IDC_TRANSFORM_PRESETS, 1)},   // 0 dB at first
        {ID_VOLUME_CURVE, "Freehand Volume Curve", InChildWith(kPageCurve, PullCurveDown)},   // flat at first
        {ID_VOLUME_FADES, "Fades", nullptr},
        {ID_VOLUME_CHANNEL_MIXER, "Channel Mixer", ChooseEntry(IDC_TRANSFORM_PRESETS, 1)},   // swapped
        {ID_EFFECT_DYNAMIC_PROCESSOR, "Dynamic Processor", nullptr},
        {ID_EFFECT_LIMITER, "Limiter", nullptr},
        {ID_EFFECT_MULTIBAND_COMPRESSOR, "Multiband Compressor", nullptr},
        {ID_EFFECT_ECHO, "Echo", nullptr},
        {ID_EFFECT_REVERB, "Reverb", nullptr},
        {ID_EFFECT_FLANGER, "Flanger", nullptr},
        {ID_EFFECT_CHORUS, "Chorus", nullptr},
        {ID_EFFECT_DISTORTION, "Distortion", nullptr},
        {ID_EFFECT_HARMONIZER, "Harmonizer", nullptr},
        {ID_EFFECT_TRANSPOSE, "Transpose", nullptr},
        {ID_EFFECT_TIME_STRETCH, "Time Stretch", nullptr},
        {ID_ENHANCE_CLICK_FILTER, "Click Filter", nullptr},
        {ID_ENHANCE_DECLIPPER, "Declipper", nullptr},
        {ID_ENHANCE_PHONO_FILTER, "Phono Filter", nullptr},
        {ID_ENHANCE_EQUALIZER, "Equalizer", ChooseEntry(IDC_TRANSFORM_PRESETS, 1)},   // flat at first
        {ID_ENHANCE_STEREO_ENHANCER, "Stereo Enhancer", nullptr},
        {ID_ENHANCE_FREQUENCY_REBIRTH, "High Frequency Rebirth", ChooseEntry(IDC_TRANSFORM_PRESETS, 2)},
        {ID_NOISE_REDUCTION, "Noise Reduction", nullptr},
    };
    const std::vector<float> original = Samples();
    m_window.SetMask(0b1110);
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(m_window.State(command.nID).enabled);
        ApplyWithDialog(command.nID, command.setUp);
        const std::vector<std::string> names = UndoNames(m_window.Doc());
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), command.name);
        // Effects with a tail (echoes, reverberation) make the recording
        // longer after the selection.
        const std::vector<float> result = Samples();
        ASSERT_GE(result.size(), original.size());
        const auto selected = [](const std::vector<float>& samples, int nChannel) {
            const std::vector<float> channel = Channel(samples, nChannel);
            return std::vector<float>(channel.begin() + 2000, channel.begin() + 8000);
        };
        EXPECT_EQ(selected(result, 0), selected(original, 0));
        EXPECT_NE(selected(result, 1), selected(original, 1));
        if (result.size() == original.size()) {
            EXPECT_EQ(Channel(result, 0), Channel(original, 0));
        }
        m_window.Command(ID_EDIT_UNDO);
        ASSERT_EQ(Samples(), original);
    }
    EXPECT_TRUE(TheShellApp().m_messages.empty());
}

// The program's own processing: Reverse turns the selection of the selected
// channel around as one step that Undo takes back.
TEST_F(EffectsTest, ReverseTurnsTheSelectedChannelAroundInOneStep)
{
    const std::vector<float> original = Samples();
    m_window.SetMask(2);
    m_window.Command(ID_EFFECT_REVERSE);
    ASSERT_TRUE(WaitForTask());
    std::vector<float> expected = original;
    for (int64_t f = 2000; f < 8000; ++f)
        expected[f * 2 + 1] = original[(2000 + 7999 - f) * 2 + 1];
    EXPECT_EQ(Samples(), expected);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Reversing"});
    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(Samples(), original);
}

TEST_F(EffectsTest, RemoveDCOffsetTakesTheAverageOut)
{
    std::vector<float> shifted = Tones(kFrames, kRate);
    for (float& s : shifted)
        s += 0.25f;
    ViewWindow window(NewDocument(shifted, kRate, 2));
    window.Select(0, kFrames);
    window.SetMask(3);
    window.Command(ID_ENHANCE_DC_OFFSET);
    ASSERT_TRUE(DispatchUntil([&] { return !window.Doc()->m_pRunningTask; }, 20000));
    const std::vector<float> result = SamplesOf(window.Doc()->m_pAudio);
    double sum = 0;
    for (size_t i = kFrames; i < result.size(); ++i)   // past the filter's settling
        sum += result[i];
    EXPECT_NEAR(sum / static_cast<double>(result.size() - kFrames), 0.0, 0.01);
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Remove DC offset"});
}

// A click in a sine, repaired by the Click Filter with its default settings
// from the menu command, and kept as one step named after the filter.
TEST(ClickFilterCommandTest, RepairsAClickAsOneNamedStep)
{
    testing_support::ComApartment apartment;
    const long nRate = 44100;
    std::vector<float> samples;
    auto sine = [&](int64_t f) { return static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440.0 * f / nRate)); };
    for (int64_t f = 0; f < nRate / 2; ++f) {
        const float click = f >= 10000 && f < 10008 ? 0.9f : 0.0f;
        samples.push_back(sine(f) + click);
    }
    ViewWindow window(NewDocument(samples, nRate, 1));
    window.Select(5000, 15000);
    window.SetMask(1);
    const DialogSteps steps("Apply Transform", {Click(IDOK)});
    window.Command(ID_ENHANCE_CLICK_FILTER);
    ASSERT_TRUE(steps.Finished());
    ASSERT_TRUE(DispatchUntil([&] { return !window.Doc()->m_pRunningTask; }, 20000));
    const std::vector<float> result = SamplesOf(window.Doc()->m_pAudio);
    ASSERT_EQ(result.size(), samples.size());
    for (int64_t f = 10000; f < 10008; ++f)
        EXPECT_NEAR(result[f], sine(f), 0.05) << f;
    EXPECT_EQ(UndoNames(window.Doc()), std::vector<std::string>{"Click Filter"});
    window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(SamplesOf(window.Doc()->m_pAudio), samples);
}

TEST_F(EffectsTest, CommandsAreOfferedByTheirRules)
{
    const UINT effectRule[] = {ID_VOLUME_ADJUST, ID_ENHANCE_CLICK_FILTER, ID_NOISE_REDUCTION, ID_VOLUME_NORMALIZE,
                               ID_ENHANCE_DC_OFFSET, ID_EFFECT_REVERSE, ID_ENHANCE_AUTO_NOISE_REDUCTION,
                               ID_PLUGIN_FIRST, ID_EFFECT_MODULATOR, ID_ENHANCE_BROADBAND_NOISE};
    const UINT selectionRule[] = {ID_ENHANCE_NOISE_ANALYSIS, ID_ANALYSIS_SPECTROGRAM, ID_ANALYSIS_WAVELET,
                                  ID_VIEW_STATISTICS};
    for (const UINT nID : effectRule)
        EXPECT_TRUE(m_window.State(nID).enabled) << nID;
    for (const UINT nID : selectionRule)
        EXPECT_TRUE(m_window.State(nID).enabled) << nID;

    m_window.Select(3000, 3000);
    for (const UINT nID : effectRule)
        EXPECT_FALSE(m_window.State(nID).enabled) << nID;
    for (const UINT nID : selectionRule)
        EXPECT_FALSE(m_window.State(nID).enabled) << nID;
    EXPECT_TRUE(m_window.State(ID_ANALYSIS_SPECTRUM).enabled) << "the recording is not empty";

    // While a task runs only the effects are withheld.
    m_window.Select(0, kFrames);
    m_window.SetMask(2);
    m_window.Command(ID_EFFECT_REVERSE);
    ASSERT_NE(m_window.Doc()->m_pRunningTask, nullptr);
    for (const UINT nID : effectRule)
        EXPECT_FALSE(m_window.State(nID).enabled) << nID;
    for (const UINT nID : selectionRule)
        EXPECT_TRUE(m_window.State(nID).enabled) << nID;
    ASSERT_TRUE(WaitForTask());
}

// The Spectrum Analyzer shows the spectrum at the cursor in a window of the
// main window, named after the recording's window.
TEST(SpectrumAnalyzerTest, OpensTheSpectrumAtTheCursor)
{
    testing_support::ComApartment apartment;
    CShellTestApp& app = TheShellApp();
    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_MAINFRAME));
    CWnd* pOldMain = app.m_pMainWnd;
    app.m_pMainWnd = pMain;
    {
        const long nRate = 22050;
        ViewWindow window(NewDocument(Tones(nRate, nRate), nRate, 2));
        window.Frame()->SetWindowText("tones.wav");
        window.SetCursor(4000);
        window.Command(ID_ANALYSIS_SPECTRUM);

        HWND hSpectrum = FindWindowExA(pMain->m_hWndMDIClient, nullptr, nullptr, "tones.wav (spectrum)");
        ASSERT_NE(hSpectrum, nullptr);
        auto* pFrame = dynamic_cast<CSpectrumFrame*>(CWnd::FromHandlePermanent(hSpectrum));
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_nChannels, 2);
        EXPECT_EQ(pFrame->m_nSampleRate, nRate);
        ASSERT_EQ(pFrame->m_nBins, 1025);
        // 440 Hz lies on bin 440 * 2048 / 22050, about 41, in both channels.
        for (int channel = 0; channel < 2; ++channel) {
            const float* bins = pFrame->m_pSpectrum.get() + channel * 1025;
            EXPECT_NEAR(std::max_element(bins, bins + 1025) - bins, 41, 1) << channel;
        }
        pFrame->DestroyWindow();
    }
    pMain->DestroyWindow();
    app.m_pMainWnd = pOldMain;
}

TEST(EmptyRecordingTest, OffersNoSpectrum)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewDocument({}, 8000, 1));
    EXPECT_FALSE(window.State(ID_ANALYSIS_SPECTRUM).enabled);
}

// Interpolate repairs less than a tenth of a second: 1 to 799 frames at 8 kHz.
TEST(InterpolateRuleTest, OffersOnlyShortSelections)
{
    testing_support::ComApartment apartment;
    ViewWindow window(NewRampDocument(4000, 8000, 1));
    const struct
    {
        int64_t length;
        bool enabled;
    } cases[] = {{0, false}, {1, true}, {799, true}, {800, false}, {2000, false}};
    for (const auto& c : cases) {
        window.Select(1000, 1000 + c.length);
        EXPECT_EQ(window.State(ID_ENHANCE_INTERPOLATE).enabled, c.enabled) << c.length;
    }
}

TEST_F(EffectsTest, ModulatorAndBroadbandNoiseReductionChangeNothing)
{
    const std::vector<float> original = Samples();
    m_window.Command(ID_EFFECT_MODULATOR);
    m_window.Command(ID_ENHANCE_BROADBAND_NOISE);
    EXPECT_EQ(m_window.Doc()->m_pRunningTask, nullptr);
    EXPECT_EQ(Samples(), original);
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
}

// An effect refused while a task runs starts nothing, even when the command
// arrives (by its key) while it is withheld.
TEST_F(EffectsTest, AnEffectWhileATaskRunsStartsNothing)
{
    m_window.SetMask(2);
    m_window.Command(ID_EFFECT_REVERSE);
    ASSERT_NE(m_window.Doc()->m_pRunningTask, nullptr);
    const DialogSteps steps("Apply Transform", {Click(IDCANCEL)});
    m_window.Command(ID_ENHANCE_CLICK_FILTER);
    EXPECT_FALSE(steps.Finished()) << "no effect dialog";
    ASSERT_TRUE(WaitForTask());
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Reversing"});
}

// Noise Analysis leaves the selection's noise profile with the recording;
// Automatic Noise Reduction measures one and goes on to the noise reduction,
// which takes it up and is one step.
TEST_F(EffectsTest, NoiseAnalysisAndAutomaticNoiseReduction)
{
    TheShellApp().WriteProfileInt("General", "ShowNoiseAnalysisDialog", 0);
    m_window.Command(ID_ENHANCE_NOISE_ANALYSIS);
    ASSERT_TRUE(WaitForTask());
    EXPECT_NE(m_window.Doc()->m_noiseProfile.Get(), nullptr);
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
    m_window.Doc()->m_noiseProfile.Destroy();

    const DialogSteps steps("Apply Transform", {PressButton(IDOK)});
    m_window.Command(ID_ENHANCE_AUTO_NOISE_REDUCTION);
    ASSERT_TRUE(DispatchUntil([&] { return steps.Finished(); }, 20000)) << "the noise reduction's dialog came";
    ASSERT_TRUE(WaitForTask());
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Noise Reduction"});
    EXPECT_EQ(m_window.Doc()->m_noiseProfile.Get(), nullptr) << "the profile served this reduction";
}

TEST_F(EffectsTest, StatisticsShowTheSelectionsRows)
{
    int nRows = -1;
    const DialogSteps steps("Statistics", {[&](HWND hDlg) {
                                               if (!hDlg)
                                                   return false;
                                               nRows = static_cast<int>(::SendDlgItemMessageA(
                                                   hDlg, IDC_STATISTICS_LIST, LVM_GETITEMCOUNT, 0, 0));
                                               return true;
                                           },
                                           Click(IDOK)});
    m_window.Command(ID_VIEW_STATISTICS);
    EXPECT_TRUE(steps.Finished());
    EXPECT_GT(nRows, 4);
}

} // namespace
