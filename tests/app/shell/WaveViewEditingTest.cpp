// The recording window's edits: the samples they leave, the undo steps they
// make, and when each is offered.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CoreResource.h"
#include "DeviceSettings.h"
#include "DialogInput.h"
#include "MarkerLists.h"
#include "OwnedKey.h"
#include "RecordingWindowResource.h"
#include "TestDrivers.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "ViewFixture.h"

namespace {

std::vector<float> Joined(std::vector<float> first, const std::vector<float>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A stereo recording of 1000 ramp frames at 8000 Hz, [200, 500) selected,
// both channels selected.
class EditingTest : public testing::Test
{
protected:
    EditingTest() : m_window(NewRampDocument(1000, 8000, 2))
    {
        m_window.Select(200, 500);
        m_window.SetMask(3);
        TheShellApp().m_messages.clear();
    }

    std::vector<float> Samples() const { return SamplesOf(m_window.Doc()->m_pAudio); }

    testing_support::ComApartment m_apartment;
    ViewWindow m_window;
};

TEST_F(EditingTest, CutTakesTheRangeFromEveryChannelAndFillsTheClipboard)
{
    m_window.SetMask(2);
    m_window.Command(ID_EDIT_CUT);
    EXPECT_EQ(Samples(), Joined(RampSamples(0, 200, 2), RampSamples(500, 1000, 2)));
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Cut"});
    EXPECT_EQ(SamplesOf(TheShellApp().GetClipboard()), RampSamples(200, 500, 2));
    EXPECT_EQ(TheShellApp().m_nClipboardMask, 2) << "the clipboard remembers the copied channels";
}

TEST_F(EditingTest, CopyLeavesTheRecordingAsItIs)
{
    m_window.Command(ID_EDIT_COPY);
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
    EXPECT_EQ(TheShellApp().GetClipboardLength(), 300);
    EXPECT_EQ(TheShellApp().m_nClipboardMask, 3);
}

TEST_F(EditingTest, DeleteNeedsAllChannels)
{
    m_window.SetMask(1);
    m_window.Command(ID_EDIT_DELETE);
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    ASSERT_EQ(TheShellApp().m_messages.size(), 1u);
    EXPECT_EQ(TheShellApp().m_messages[0], "V-EKO Tarnwick 5 can only delete when all channels are selected. Use mute "
                                           "for muting of a single channel.");

    m_window.SetMask(3);
    m_window.Command(ID_EDIT_DELETE);
    EXPECT_EQ(Samples(), Joined(RampSamples(0, 200, 2), RampSamples(500, 1000, 2)));
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Delete"});
}

TEST_F(EditingTest, CropKeepsTheSelectionAndAnEmptySelectionKeepsNothing)
{
    m_window.Command(ID_EDIT_CROP);
    EXPECT_EQ(Samples(), RampSamples(200, 500, 2));
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Crop"});

    m_window.Select(100, 100);
    m_window.Command(ID_EDIT_CROP);
    EXPECT_EQ(LengthOf(m_window.Doc()->m_pAudio), 0);
    EXPECT_EQ(UndoNames(m_window.Doc()), (std::vector<std::string>{"Crop", "Crop"}));
}

TEST_F(EditingTest, MuteOfAllChannelsSilencesTheRangeInOneStep)
{
    CComQIPtr<ILabelList> labels(m_window.Doc()->m_pAudio);
    ASSERT_TRUE(labels);
    labels->Add(300, CComBSTR(L"inside"));
    m_window.Command(ID_VOLUME_MUTE);
    long count = 0;
    LONGLONG position = 0;
    CComBSTR name;
    labels->GetCount(&count);
    ASSERT_EQ(count, 1) << "the label inside the muted range stays";
    labels->Get(0, &position, &name);
    EXPECT_EQ(position, 300);
    std::vector<float> expected = RampSamples(0, 1000, 2);
    std::fill(expected.begin() + 400, expected.begin() + 1000, 0.0f);
    EXPECT_EQ(Samples(), expected);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Mute"});
}

TEST_F(EditingTest, MuteOfOneChannelRunsAsATask)
{
    m_window.SetMask(2);
    m_window.Command(ID_VOLUME_MUTE);
    ASSERT_NE(m_window.Doc()->m_pRunningTask, nullptr);
    EXPECT_FALSE(m_window.State(ID_VOLUME_MUTE).enabled) << "no second task while one runs";
    ASSERT_TRUE(DispatchUntil([&] { return !m_window.Doc()->m_pRunningTask; }, 5000));
    std::vector<float> expected = RampSamples(0, 1000, 2);
    for (int f = 200; f < 500; ++f)
        expected[f * 2 + 1] = 0.0f;
    EXPECT_EQ(Samples(), expected);
}

TEST_F(EditingTest, UndoAndRedoTakeTheChosenNumberOfStepsOnce)
{
    m_window.Command(ID_EDIT_COPY);
    for (int i = 0; i < 3; ++i) {
        m_window.Select(0, 100);
        m_window.Command(ID_EDIT_DELETE);
    }
    m_window.Command(ID_EDIT_CROP);
    EXPECT_EQ(m_window.State(ID_EDIT_UNDO).text, "Undo Crop\tCtrl+Z");
    EXPECT_FALSE(m_window.State(ID_EDIT_REDO).enabled);
    EXPECT_EQ(m_window.State(ID_EDIT_REDO).text, "Redo \tCtrl+Y");

    TheShellApp().m_nUndoStepCount = 3;
    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(LengthOf(m_window.Doc()->m_pAudio), 900) << "crop and two deletes undone";
    EXPECT_EQ(TheShellApp().m_nUndoStepCount, 1);
    EXPECT_EQ(m_window.State(ID_EDIT_REDO).text, "Redo Delete\tCtrl+Y");
    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    EXPECT_FALSE(m_window.State(ID_EDIT_UNDO).enabled);
    m_window.Command(ID_EDIT_REDO);
    EXPECT_EQ(LengthOf(m_window.Doc()->m_pAudio), 900);
}

// Sound > Record on a recording of the plain test driver's format: the kept
// take goes in at the cursor as one step "&Record", its two markers become
// "Label 1" and "Label 2"; Undo takes all of it back. DC correction is off,
// as it would take the driver's constant level away.
TEST_F(EditingTest, RecordInsertsTheKeptTakeAtTheCursorWithItsMarkersAsLabels)
{
    using namespace dialog_input;
    testing_support::OwnedKey settings("Software\\V-EKO\\Tarnwick 5\\Recording");
    const DWORD off = 0;
    ASSERT_TRUE(settings.Set("", "CorrectDC", &off, sizeof off, REG_DWORD));
    WriteDeviceSettings(true, CLSID_TestPlainInputDriver, 0);
    m_window.SetCursor(300);
    const auto inPage = [](DialogSteps::Step step) { return InChildWith(IDC_RECORD_STATE, step); };
    DialogSteps steps("Recording", {inPage(WaitForText(IDC_RECORD_STATE, "Paused")), Press('R'),
                                    inPage(WaitForText(IDC_RECORD_STATE, "Recording")), Pause(300),
                                    inPage(Click(IDC_RECORD_MARKER)), Pause(300), inPage(Click(IDC_RECORD_MARKER)),
                                    Pause(300), Press('S'), inPage(WaitForText(IDC_RECORD_STATE, "Paused")),
                                    Click(IDOK)});
    m_window.Command(ID_SOUND_RECORD);
    WriteDeviceSettings(true, DefaultDriverClass(true), 0);
    ASSERT_TRUE(steps.Finished());

    const std::vector<float> samples = Samples();
    const int64_t nTake = int64_t(samples.size() / 2) - 1000;
    ASSERT_GT(nTake, 0);
    EXPECT_EQ(std::vector<float>(samples.begin(), samples.begin() + 600), RampSamples(0, 300, 2));
    EXPECT_EQ(std::vector<float>(samples.begin() + 600, samples.begin() + 600 + 2 * nTake),
              std::vector<float>(size_t(2 * nTake), kPlainInputLevel));
    EXPECT_EQ(std::vector<float>(samples.begin() + 600 + 2 * nTake, samples.end()), RampSamples(300, 1000, 2));
    const std::vector<marker_lists::Label> labels = marker_lists::Labels(m_window.Doc()->m_pAudio);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, "Label 1");
    EXPECT_EQ(labels[1].name, "Label 2");
    EXPECT_GT(labels[0].position, 300);
    EXPECT_GT(labels[1].position, labels[0].position);
    EXPECT_LE(labels[1].position, 300 + nTake);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"&Record"});

    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    EXPECT_TRUE(marker_lists::Labels(m_window.Doc()->m_pAudio).empty());
}

TEST_F(EditingTest, DiscardedRecordingLeavesTheRecordingAsItWas)
{
    using namespace dialog_input;
    WriteDeviceSettings(true, CLSID_TestPlainInputDriver, 0);
    DialogSteps steps("Recording", {Press('R'), Pause(500),
                                    Click(IDCANCEL)});
    m_window.Command(ID_SOUND_RECORD);
    WriteDeviceSettings(true, DefaultDriverClass(true), 0);
    ASSERT_TRUE(steps.Finished());
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
}

TEST_F(EditingTest, EditsAreOfferedAsTheSelectionAllows)
{
    const struct
    {
        const char* situation;
        std::pair<int64_t, int64_t> selection;
        UINT command;
        bool enabled;
    } cases[] = {
        {"a selection", {200, 500}, ID_EDIT_CUT, true},
        {"no selection", {300, 300}, ID_EDIT_CUT, false},
        {"no selection", {300, 300}, ID_EDIT_COPY, false},
        {"no selection", {300, 300}, ID_EDIT_DELETE, false},
        {"no selection", {300, 300}, ID_FILE_SAVE_SELECTION, false},
        {"no selection", {300, 300}, ID_VOLUME_MUTE, false},
        {"a selection", {200, 500}, ID_VOLUME_MUTE, true},
        {"empty selection: crop leaves nothing", {300, 300}, ID_EDIT_CROP, true},
        {"the whole recording", {0, 1000}, ID_EDIT_CROP, false},
        {"always", {300, 300}, ID_FILE_INSERT_AUDIO, true},
        {"always", {300, 300}, ID_SOUND_RECORD, true},
    };
    for (const auto& c : cases) {
        m_window.Select(c.selection.first, c.selection.second);
        EXPECT_EQ(m_window.State(c.command).enabled, c.enabled) << c.situation << " (" << c.command << ")";
    }
}

// A task that runs until the test lets it end, with no result.
class CRunningTask : public IAudioTask
{
public:
    bool Start() override { return true; }
    void Abort() override {}
    bool IsRunning() override { return m_bRunning; }
    float GetProgress() override { return 0.0f; }
    CString GetName() override { return "Held"; }
    void Finish() override {}

    bool m_bRunning = true;
};

// The worker of a running task reads the recording, and its result goes back
// over the range it started on: no command may change the audio meanwhile,
// from the menu, a key or a direct call.
TEST_F(EditingTest, NothingChangesTheAudioWhileATaskRuns)
{
    m_window.Command(ID_EDIT_COPY);
    m_window.Command(ID_EDIT_DELETE);
    m_window.Command(ID_EDIT_UNDO);
    auto* pTask = new CRunningTask;
    ASSERT_TRUE(m_window.Doc()->StartTask(pTask));
    const UINT commands[] = {ID_EDIT_CUT,          ID_EDIT_PASTE,      ID_EDIT_OVERWRITE_PASTE, ID_EDIT_MIX_PASTE,
                             ID_EDIT_INSERT_SILENCE, ID_EDIT_DELETE,   ID_EDIT_CROP,            ID_VOLUME_MUTE,
                             ID_EDIT_UNDO,         ID_EDIT_REDO,       ID_FILE_INSERT_AUDIO,    ID_ADD_LABEL,
                             ID_ADD_LABEL_TITLED,  ID_ADD_REGION,      ID_ADD_REGION_TITLED,    ID_ADD_SAMPLER_LOOP};
    for (UINT nID : commands)
        EXPECT_FALSE(m_window.State(nID).enabled) << nID;
    EXPECT_EQ(m_window.State(ID_EDIT_REDO).text, "Redo Delete\tCtrl+Y") << "the step is still named";
    EXPECT_TRUE(m_window.State(ID_EDIT_COPY).enabled) << "copying changes nothing";

    // The commands without a dialog, as a key would send them.
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_OVERWRITE_PASTE, ID_EDIT_DELETE, ID_EDIT_CROP,
                     ID_VOLUME_MUTE, ID_EDIT_REDO, ID_ADD_LABEL, ID_ADD_REGION})
        m_window.Command(nID);
    EXPECT_EQ(Samples(), RampSamples(0, 1000, 2));
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
    CComQIPtr<ILabelList> labels(m_window.Doc()->m_pAudio);
    long nLabels = -1;
    ASSERT_TRUE(labels && SUCCEEDED(labels->GetCount(&nLabels)));
    EXPECT_EQ(nLabels, 0);

    pTask->m_bRunning = false;
    ASSERT_TRUE(DispatchUntil([&] { return !m_window.Doc()->m_pRunningTask; }, 5000));
    EXPECT_TRUE(m_window.State(ID_EDIT_DELETE).enabled);
    m_window.Command(ID_EDIT_DELETE);
    EXPECT_EQ(LengthOf(m_window.Doc()->m_pAudio), 700);
}

} // namespace
