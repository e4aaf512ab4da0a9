// The recording window's label, region and sampler loop commands: the names
// they give, the undo steps they make and the loop dialog's tuning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogInput.h"
#include "MarkerLists.h"
#include "RecordingWindowResource.h"
#include "SmallDialogsResource.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "classlib/com/ComBSTR.h"

namespace {

using dialog_input::Click;
using dialog_input::DialogSteps;

using marker_lists::Label;
using marker_lists::Labels;
using marker_lists::Loop;
using marker_lists::Region;
using marker_lists::Regions;

std::vector<Loop> SamplerLoops(IAudioObject* pAudio)
{
    std::vector<Loop> loops = marker_lists::Loops(pAudio);
    std::erase_if(loops, [](const Loop& loop) { return loop.kind == LOOPKIND_REGION; });
    return loops;
}

// A step that types the text into the dialog's focused name field.
DialogSteps::Step TypeName(const std::string& text)
{
    return [text](HWND hDlg) {
        if (!hDlg)
            return false;
        ::SetFocus(::GetDlgItem(hDlg, IDC_ANCHOR_NAME));
        dialog_input::TypeText(text);
        return true;
    };
}

class MarkersTest : public testing::Test
{
protected:
    MarkersTest() : m_window(NewRampDocument(8000, 8000, 2))
    {
        m_window.SetMask(3);
        TheShellApp().m_messages.clear();
    }

    IAudioObject* Audio() const { return m_window.Doc()->m_pAudio; }
    void AddTitled(UINT nID, const char* caption, const std::string& name)
    {
        const DialogSteps steps(caption, {TypeName(name), dialog_input::WaitForText(IDC_ANCHOR_NAME, name),
                                          Click(IDOK)});
        m_window.Command(nID);
        ASSERT_TRUE(steps.Finished());
    }

    testing_support::ComApartment m_apartment;
    ViewWindow m_window;
};

// The automatic names count only automatic labels; each label is one step
// that Undo takes back and Redo puts again.
TEST_F(MarkersTest, LabelsAtTheCursorNumberedOneByOne)
{
    const int64_t positions[] = {100, 200, 300};
    m_window.SetCursor(positions[0]);
    m_window.Command(ID_ADD_LABEL);
    m_window.SetCursor(positions[1]);
    m_window.Command(ID_ADD_LABEL);
    m_window.SetCursor(150);
    AddTitled(ID_ADD_LABEL_TITLED, "Add Label", "Intro");
    m_window.SetCursor(positions[2]);
    m_window.Command(ID_ADD_LABEL);

    const std::vector<Label> expected = {{100, "Label 1"}, {200, "Label 2"}, {150, "Intro"}, {300, "Label 3"}};
    EXPECT_EQ(Labels(Audio()), expected);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>(4, "Add Label"));

    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(Labels(Audio()), std::vector<Label>(expected.begin(), expected.end() - 1));
    m_window.Command(ID_EDIT_REDO);
    EXPECT_EQ(Labels(Audio()), expected);
}

TEST_F(MarkersTest, CancellingTheLabelDialogAddsNothing)
{
    const DialogSteps steps("Add Label", {TypeName("gone"), Click(IDCANCEL)});
    m_window.Command(ID_ADD_LABEL_TITLED);
    ASSERT_TRUE(steps.Finished());
    EXPECT_TRUE(Labels(Audio()).empty());
    EXPECT_TRUE(UndoNames(m_window.Doc()).empty());
}

// A titled region takes a number too: after R, Shift+R and R the automatic
// regions carry 1 and 3.
TEST_F(MarkersTest, RegionsOverTheSelectionCountTitledOnes)
{
    m_window.Select(100, 500);
    m_window.Command(ID_ADD_REGION);
    m_window.Select(1000, 2000);
    AddTitled(ID_ADD_REGION_TITLED, "Add Region Marker", "Chorus");
    m_window.Select(3000, 3500);
    m_window.Command(ID_ADD_REGION);

    const std::vector<Region> expected = {{100, 500, "Region 1"}, {1000, 2000, "Chorus"}, {3000, 3500, "Region 3"}};
    EXPECT_EQ(Regions(Audio()), expected);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>(3, "Add Region Marker"));
    m_window.Command(ID_EDIT_UNDO);
    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(Regions(Audio()), std::vector<Region>{expected[0]});
    m_window.Command(ID_EDIT_REDO);
    EXPECT_EQ(Regions(Audio()), std::vector<Region>(expected.begin(), expected.end() - 1));
}

TEST_F(MarkersTest, RegionsNeedASelection)
{
    m_window.Select(400, 400);
    EXPECT_FALSE(m_window.State(ID_ADD_REGION).enabled);
    EXPECT_FALSE(m_window.State(ID_ADD_REGION_TITLED).enabled);
    EXPECT_TRUE(m_window.State(ID_ADD_LABEL).enabled);
    EXPECT_TRUE(m_window.State(ID_ADD_SAMPLER_LOOP).enabled);
    m_window.Command(ID_ADD_REGION);
    EXPECT_TRUE(Regions(Audio()).empty());
    m_window.Select(400, 401);
    EXPECT_TRUE(m_window.State(ID_ADD_REGION).enabled);
}

TEST_F(MarkersTest, ACDProjectIsOfferedOnceTheRecordingHasARegion)
{
    EXPECT_FALSE(m_window.State(ID_CD_PROJECT_FROM_REGIONS).enabled);
    m_window.Select(100, 500);
    m_window.Command(ID_ADD_REGION);
    EXPECT_TRUE(m_window.State(ID_CD_PROJECT_FROM_REGIONS).enabled);
}

// The loop dialog as the user leaves it: its fine tuning field and whether
// it is answered.
class LoopDialog
{
public:
    explicit LoopDialog(std::vector<DialogSteps::Step> more)
    {
        std::vector<DialogSteps::Step> steps = {[this](HWND hDlg) {
            if (!hDlg)
                return false;
            char text[16] = {};
            ::GetDlgItemTextA(hDlg, IDC_LOOP_FINE_TUNING, text, sizeof text);
            m_fineTuning = text;
            return true;
        }};
        steps.insert(steps.end(), more.begin(), more.end());
        m_steps = std::make_unique<DialogSteps>("Add Sampler Loop", std::move(steps));
    }
    bool Finished() const { return m_steps->Finished(); }
    std::string m_fineTuning;

private:
    std::unique_ptr<DialogSteps> m_steps;
};

TEST_F(MarkersTest, SamplerLoopTuningInCentsAndTheLoopAsOneStep)
{
    CComQIPtr<ILoopList> loops(Audio());
    // Half a semitone shows as 50 cents; 50 cents are stored truncated.
    loops->SetSamplerInfo(64, static_cast<LONG>(2147483648u));
    m_window.Select(1000, 3000);
    const std::vector<float> original = SamplesOf(Audio());
    LoopDialog dialog({Click(IDC_LOOP_COUNTED), Click(IDOK)});
    m_window.Command(ID_ADD_SAMPLER_LOOP);
    ASSERT_TRUE(dialog.Finished());
    EXPECT_EQ(dialog.m_fineTuning, "50");

    LONG note = 0, fraction = 0;
    loops->GetSamplerInfo(&note, &fraction);
    EXPECT_EQ(note, 64);
    EXPECT_EQ(static_cast<uint32_t>(fraction), 2147483647u);
    EXPECT_EQ(SamplerLoops(Audio()), (std::vector<Loop>{{LOOPKIND_SAMPLER, 1000, 3000, "", 1}}));
    EXPECT_EQ(SamplesOf(Audio()), original) << "no crossfade: the audio stays";
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Add MIDI Sampler Loop"});

    m_window.Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamplerLoops(Audio()).empty());
    loops->GetSamplerInfo(&note, &fraction);
    EXPECT_EQ(static_cast<uint32_t>(fraction), 2147483647u) << "the tuning is kept outside the step";
}

// A tuning just under a semitone would round to 100 cents, which the dialog
// refuses; it shows 99 so that OK works unchanged. An infinite loop is
// stored with the count 0, not as a single pass.
TEST_F(MarkersTest, NearlyASemitoneShowsAsNinetyNineCentsAndInfiniteLoopsRepeatForever)
{
    CComQIPtr<ILoopList> loops(Audio());
    loops->SetSamplerInfo(60, static_cast<LONG>(4294967000u));
    m_window.Select(1000, 3000);
    LoopDialog dialog({Click(IDOK)});
    m_window.Command(ID_ADD_SAMPLER_LOOP);
    ASSERT_TRUE(dialog.Finished());
    EXPECT_EQ(dialog.m_fineTuning, "99");
    EXPECT_EQ(SamplerLoops(Audio()), (std::vector<Loop>{{LOOPKIND_SAMPLER, 1000, 3000, "", 0}}));
}

TEST_F(MarkersTest, CrossfadingChangesTheLoopsEdgesInTheSameStep)
{
    m_window.Select(2000, 4000);
    const std::vector<float> original = SamplesOf(Audio());
    LoopDialog dialog({Click(IDC_LOOP_CROSSFADE), Click(IDOK)});
    m_window.Command(ID_ADD_SAMPLER_LOOP);
    ASSERT_TRUE(dialog.Finished());
    EXPECT_NE(SamplesOf(Audio()), original);
    EXPECT_EQ(UndoNames(m_window.Doc()), std::vector<std::string>{"Add MIDI Sampler Loop"});
    m_window.Command(ID_EDIT_UNDO);
    EXPECT_EQ(SamplesOf(Audio()), original);
    EXPECT_TRUE(SamplerLoops(Audio()).empty());
}

} // namespace
