// The label, loop, preset and track title dialogs answered as a user answers
// them: what they show, what they hand back, and the values they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "SmallDialogsResource.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "dialogs/AddAnchorDlg.h"
#include "dialogs/AddLoopDlg.h"
#include "dialogs/AddPresetDlg.h"
#include "dialogs/RemovePresetDlg.h"
#include "dialogs/RenameTrackDlg.h"

namespace name_and_loop_dialogs_test {

using namespace dialog_input;

std::string ControlText(HWND hDlg, int nID)
{
    char text[256] = {};
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

std::string Caption(HWND hWnd)
{
    char text[256] = {};
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Types the text into the field and waits until the field shows it.
std::vector<DialogSteps::Step> Enter(int nID, const std::string& text)
{
    return {TypeInto(nID, text), WaitForText(nID, text)};
}

// Clicks the button and waits until the control is enabled or disabled by
// it: input that follows goes to the dialog only once the click is handled.
std::vector<DialogSteps::Step> ClickThenWait(int nButton, int nID, bool bEnabled)
{
    return {Click(nButton), [nID, bEnabled](HWND hDlg) {
                return hDlg && (::IsWindowEnabled(::GetDlgItem(hDlg, nID)) != FALSE) == bEnabled;
            }};
}

class NameAndLoopDialogs : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
    testing_support::ComApartment m_com;
};

TEST_F(NameAndLoopDialogs, AnchorDialogNamesALabelOrARegion)
{
    const struct
    {
        BYTE mode;
        const char* caption;
    } cases[] = {{0, "Add Label"}, {1, "Add Region Marker"}};
    for (const auto& c : cases) {
        CAddAnchorDlg dlg;
        dlg.m_nRegionMode = c.mode;
        dlg.m_strName = "Label 4";
        std::string shownName, label;
        std::vector<DialogSteps::Step> steps = {[&](HWND hDlg) {
            if (!hDlg)
                return false;
            shownName = ControlText(hDlg, IDC_ANCHOR_NAME);
            // The static just before the field names it.
            label = Caption(::GetWindow(::GetDlgItem(hDlg, IDC_ANCHOR_NAME), GW_HWNDPREV));
            return true;
        }};
        for (auto& step : Enter(IDC_ANCHOR_NAME, "Chorus"))
            steps.push_back(step);
        steps.push_back(Click(IDOK));
        const DialogSteps script(c.caption, steps);
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.caption;
        EXPECT_EQ(shownName, "Label 4") << c.caption;
        EXPECT_EQ(label, "Name:") << c.caption;
        EXPECT_STREQ(dlg.m_strName, "Chorus") << c.caption;
    }
}

TEST_F(NameAndLoopDialogs, TrackTitleIsShownAndReadBack)
{
    CRenameTrackDlg dlg;
    dlg.m_strTitle = "Track 5";
    std::string shown;
    const DialogSteps script("Rename Track", {[&](HWND hDlg) {
                                                  if (!hDlg)
                                                      return false;
                                                  shown = ControlText(hDlg, IDC_TRACK_TITLE);
                                                  return true;
                                              },
                                              TypeInto(IDC_TRACK_TITLE, "Overture"),
                                              WaitForText(IDC_TRACK_TITLE, "Overture"), Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "Track 5");
    EXPECT_STREQ(dlg.m_strTitle, "Overture");
}

// What the loop dialog shows.
struct LoopShown
{
    std::vector<std::string> notes;
    std::string note, fineTuning, count, crossfade;
    bool countEnabled = true, countSpinEnabled = true, crossfadeEnabled = true, crossfadeSpinEnabled = true;
};

DialogSteps::Step CaptureLoop(LoopShown& shown)
{
    return [&shown](HWND hDlg) {
        if (!hDlg)
            return false;
        const HWND hNotes = ::GetDlgItem(hDlg, IDC_LOOP_NOTE);
        shown.notes.clear();
        for (int i = 0; i < ::SendMessageA(hNotes, CB_GETCOUNT, 0, 0); ++i) {
            char text[32] = {};
            ::SendMessageA(hNotes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            shown.notes.push_back(text);
        }
        shown.note = ControlText(hDlg, IDC_LOOP_NOTE);
        shown.fineTuning = ControlText(hDlg, IDC_LOOP_FINE_TUNING);
        shown.count = ControlText(hDlg, IDC_LOOP_COUNT);
        shown.crossfade = ControlText(hDlg, IDC_LOOP_CROSSFADE_PERCENT);
        shown.countEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LOOP_COUNT));
        shown.countSpinEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LOOP_COUNT_SPIN));
        shown.crossfadeEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LOOP_CROSSFADE_PERCENT));
        shown.crossfadeSpinEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LOOP_CROSSFADE_SPIN));
        return true;
    };
}

TEST_F(NameAndLoopDialogs, LoopDialogStartsWithTheCallersNoteAndTheLoopSettingsOff)
{
    CAddLoopDlg dlg;
    dlg.m_nNote = 69;
    dlg.m_nFineTuning = 50;
    LoopShown shown;
    const DialogSteps script("Add Sampler Loop", {CaptureLoop(shown), Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(shown.notes.size(), 128u);
    EXPECT_EQ(shown.notes[0], "C-1");
    EXPECT_EQ(shown.notes[1], "C#-1");
    EXPECT_EQ(shown.notes[60], "C4");
    EXPECT_EQ(shown.notes[127], "G9");
    EXPECT_EQ(shown.note, "A4");
    EXPECT_EQ(shown.fineTuning, "50");
    EXPECT_EQ(shown.count, "1");
    EXPECT_EQ(shown.crossfade, "10");
    EXPECT_FALSE(shown.countEnabled || shown.countSpinEnabled || shown.crossfadeEnabled || shown.crossfadeSpinEnabled);
    // Unchanged, the loop plays endlessly: the loop list's count 0.
    EXPECT_EQ(dlg.m_nLoopMode, 0);
    EXPECT_EQ(dlg.m_nLoopCount, 1u);
    EXPECT_EQ(dlg.GetLoopPlayCount(), 0);
    EXPECT_EQ(dlg.m_nNote, 69);
    EXPECT_EQ(dlg.m_nFineTuning, 50);
    EXPECT_EQ(dlg.m_bCrossfading, 0);
}

TEST_F(NameAndLoopDialogs, ChoicesEnableTheirFieldsAndEveryValueIsReadBack)
{
    CAddLoopDlg dlg;
    LoopShown counted, crossfading, infiniteAgain;
    std::vector<DialogSteps::Step> steps;
    for (const auto& part : {ClickThenWait(IDC_LOOP_COUNTED, IDC_LOOP_COUNT, true), {CaptureLoop(counted)},
                             ClickThenWait(IDC_LOOP_CROSSFADE, IDC_LOOP_CROSSFADE_PERCENT, true),
                             {CaptureLoop(crossfading)}, Enter(IDC_LOOP_COUNT, "12"),
                             Enter(IDC_LOOP_CROSSFADE_PERCENT, "25"), Enter(IDC_LOOP_FINE_TUNING, "99"),
                             {ChooseEntry(IDC_LOOP_NOTE, 62), WaitForText(IDC_LOOP_NOTE, "D4")},
                             // Back to the infinite loop: the count keeps its value but is off.
                             ClickThenWait(IDC_LOOP_INFINITE, IDC_LOOP_COUNT, false), {CaptureLoop(infiniteAgain)},
                             {Click(IDOK)}})
        steps.insert(steps.end(), part.begin(), part.end());
    const DialogSteps script("Add Sampler Loop", steps);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(script.Finished());
    EXPECT_TRUE(counted.countEnabled && counted.countSpinEnabled);
    EXPECT_FALSE(counted.crossfadeEnabled || counted.crossfadeSpinEnabled);
    EXPECT_TRUE(crossfading.crossfadeEnabled && crossfading.crossfadeSpinEnabled);
    EXPECT_FALSE(infiniteAgain.countEnabled || infiniteAgain.countSpinEnabled);
    EXPECT_EQ(dlg.m_nLoopMode, 0);
    EXPECT_EQ(dlg.m_nLoopCount, 12u);
    EXPECT_EQ(dlg.GetLoopPlayCount(), 0);
    EXPECT_EQ(dlg.m_bCrossfading, 1);
    EXPECT_EQ(dlg.m_nCrossfadePercent, 25);
    EXPECT_EQ(dlg.m_nFineTuning, 99);
    EXPECT_EQ(dlg.m_nNote, 62);
}

TEST_F(NameAndLoopDialogs, ACountedLoopHandsOnItsCount)
{
    CAddLoopDlg dlg;
    std::vector<DialogSteps::Step> steps = ClickThenWait(IDC_LOOP_COUNTED, IDC_LOOP_COUNT, true);
    for (const auto& step : Enter(IDC_LOOP_COUNT, "3"))
        steps.push_back(step);
    steps.push_back(Click(IDOK));
    const DialogSteps script("Add Sampler Loop", steps);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nLoopMode, 1);
    EXPECT_EQ(dlg.GetLoopPlayCount(), 3);
}

TEST_F(NameAndLoopDialogs, AValueOutOfItsRangeKeepsTheDialogOpenWithTheFocusOnIt)
{
    const struct
    {
        int nID;
        const char* refused;
        const char* message;
        const char* accepted;
    } cases[] = {
        {IDC_LOOP_FINE_TUNING, "100", "Please enter an integer between 0 and 99.", "99"},
        {IDC_LOOP_COUNT, "1000", "Please enter an integer between 1 and 999.", "999"},
        {IDC_LOOP_COUNT, "0", "Please enter an integer between 1 and 999.", "1"},
        {IDC_LOOP_CROSSFADE_PERCENT, "101", "Please enter an integer between 0 and 100.", "100"},
    };
    for (const auto& c : cases) {
        CAddLoopDlg dlg;
        int boxes = 0;
        std::vector<std::string> messages;
        bool focusOnField = false;
        std::vector<DialogSteps::Step> steps = ClickThenWait(IDC_LOOP_COUNTED, IDC_LOOP_COUNT, true);
        for (const auto& step : ClickThenWait(IDC_LOOP_CROSSFADE, IDC_LOOP_CROSSFADE_PERCENT, true))
            steps.push_back(step);
        for (const auto& step : Enter(c.nID, c.refused))
            steps.push_back(step);
        steps.push_back(Click(IDOK));
        steps.push_back(CloseMessageBox(boxes, &messages));
        steps.push_back([&](HWND hDlg) {
            if (!hDlg || !::IsWindowEnabled(hDlg))
                return false;
            focusOnField = ::GetFocus() == ::GetDlgItem(hDlg, c.nID);
            return true;
        });
        for (const auto& step : Enter(c.nID, c.accepted))
            steps.push_back(step);
        steps.push_back(Click(IDOK));
        const DialogSteps script("Add Sampler Loop", steps);
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.refused;
        EXPECT_EQ(boxes, 1) << c.refused;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.refused;
        EXPECT_TRUE(focusOnField) << c.refused;
    }
}

// A recording's tuning that rounds to 100 cents is offered as 99, so that
// OK on an unchanged dialog is not refused.
TEST_F(NameAndLoopDialogs, ATuningRoundedUpToAFullSemitoneIsOfferedAsTheHighestCent)
{
    CAddLoopDlg dlg;
    dlg.m_nFineTuning = 100;
    LoopShown shown;
    const DialogSteps script("Add Sampler Loop", {CaptureLoop(shown), Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown.fineTuning, "99");
    EXPECT_EQ(dlg.m_nFineTuning, 99);
}

// The field takes no more than 80 characters as they are typed.
TEST_F(NameAndLoopDialogs, APresetNameStopsAt80Characters)
{
    CAddPresetDlg dlg("Add VST Program", nullptr);
    const std::string longest(80, 'n');
    // The caller's caption replaces "Add Preset".
    const DialogSteps script("Add VST Program", {TypeInto(IDC_PRESET_NAME, longest + "xyz"),
                                                 WaitForText(IDC_PRESET_NAME, longest), Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::string(dlg.m_strName), longest);
}

TEST_F(NameAndLoopDialogs, RemovingWithNoPresetChosenNamesNone)
{
    CRemovePresetDlg dlg;
    dlg.m_names.AddTail("[User] Warm");
    dlg.m_names.AddTail("[User] Bright");
    int rows = 0;
    const DialogSteps script("Remove Preset", {[&](HWND hDlg) {
                                                   if (!hDlg)
                                                       return false;
                                                   rows = static_cast<int>(::SendDlgItemMessageA(
                                                       hDlg, IDC_PRESET_NAMES, LB_GETCOUNT, 0, 0));
                                                   return true;
                                               },
                                               Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(dlg.m_strSelected.IsEmpty());
}

} // namespace name_and_loop_dialogs_test
