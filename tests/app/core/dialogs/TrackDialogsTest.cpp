// The dialogs of track splitting and of saving regions, and the recording's
// tag and tempo pages, answered as a user answers them.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "FakeFilters.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/PropertySheet.h"
#include "dialogs/MetaTagPage.h"
#include "dialogs/SaveRegionsDlg.h"
#include "dialogs/TempoKeyPage.h"
#include "dialogs/TrackSplittingDlg.h"

namespace track_dialogs_test {

using namespace dialog_input;

const char kSplitCaption[] = "Automatic Track Splitting";
const char kSection[] = "Track Splitting";

int ProfileInt(const char* section, const char* entry)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, -9999));
}

std::string Text(HWND hDlg, int nID)
{
    char text[256] = {};
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

std::vector<std::string> Items(HWND hCombo)
{
    std::vector<std::string> items;
    for (int i = 0; i < ::SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        char text[256] = {};
        ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// Types over the edit's text as a user does: the edit focused and its text
// selected, then typed; done once the edit shows the text.
std::vector<DialogSteps::Step> TypeIntoControl(std::function<HWND(HWND)> control, std::string text)
{
    auto textIs = [control, text](HWND hDlg) {
        char shown[256] = {};
        return hDlg && ::GetWindowTextA(control(hDlg), shown, sizeof shown) >= 0 && text == shown;
    };
    return {[control](HWND hDlg) {
                const HWND hEdit = hDlg ? control(hDlg) : nullptr;
                if (!hEdit)
                    return false;
                if (::GetFocus() != hEdit) {
                    ::SetFocus(hEdit);
                    return false;
                }
                ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
                return true;
            },
            [text](HWND) {
                TypeText(text);
                return true;
            },
            textIs};
}

std::vector<DialogSteps::Step> TypeInto(int nID, std::string text)
{
    return TypeIntoControl([nID](HWND hDlg) { return ::GetDlgItem(hDlg, nID); }, std::move(text));
}

// The steps one after the other.
std::vector<DialogSteps::Step> Then(std::initializer_list<std::vector<DialogSteps::Step>> parts)
{
    std::vector<DialogSteps::Step> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

class TrackDialogs : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        TheTestApp().m_messages.clear();
        TheTestApp().m_answer = IDOK;
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }

    testing_support::ComApartment m_com;
};

TEST_F(TrackDialogs, SplittingOffersTheDefaultsAndStoresRoundedValues)
{
    struct Case
    {
        const char* pause;
        const char* threshold;
        int storedPause;
        int storedThreshold;
    };
    // Lengths go to hundredths rounded, the threshold to tenths rounded away
    // from zero at the half.
    for (const Case& c : {Case{"2.5", "-40.06", 250, -401}, Case{"0.994", "-40.04", 99, -400},
                          Case{"1", "-12", 100, -120}}) {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
        CTrackSplittingDlg dlg(FALSE);
        std::vector<std::string> shown;
        const auto capture = [&](HWND hDlg) {
            if (!hDlg)
                return false;
            shown = {Text(hDlg, IDC_SPLIT_MIN_PAUSE), Text(hDlg, IDC_SPLIT_MIN_TRACK), Text(hDlg, IDC_SPLIT_THRESHOLD)};
            return true;
        };
        const auto windowsChosen = [](HWND hDlg) {
            return hDlg && ::IsDlgButtonChecked(hDlg, IDC_SPLIT_WINDOWS) == BST_CHECKED;
        };
        const DialogSteps steps(kSplitCaption, Then({{capture, Click(IDC_SPLIT_WINDOWS), windowsChosen},
                                                     TypeInto(IDC_SPLIT_MIN_PAUSE, c.pause),
                                                     TypeInto(IDC_SPLIT_THRESHOLD, c.threshold), {Click(IDOK)}}));
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.threshold;
        EXPECT_EQ(shown, (std::vector<std::string>{"2", "30", "-40"}));
        EXPECT_EQ(dlg.m_nTarget, CTrackSplittingDlg::TARGET_NEW_WINDOWS);
        EXPECT_EQ(ProfileInt(kSection, "CreateNewWindows"), 1);
        EXPECT_EQ(ProfileInt(kSection, "MinimumPauseLength"), c.storedPause) << c.pause;
        EXPECT_EQ(ProfileInt(kSection, "MinimumTrackLength"), 3000);
        EXPECT_EQ(ProfileInt(kSection, "Threshold"), c.storedThreshold) << c.threshold;
    }
}

TEST_F(TrackDialogs, SplittingRefusesATextThatIsNoNumber)
{
    CTrackSplittingDlg dlg(FALSE);
    bool bStillOpen = false;
    int nMessages = 0;
    const auto stillOpen = [&](HWND hDlg) {
        bStillOpen = hDlg != nullptr && ::IsWindowVisible(hDlg);
        return true;
    };
    const DialogSteps steps(kSplitCaption, Then({TypeInto(IDC_SPLIT_MIN_TRACK, "long"),
                                                 {Click(IDOK), CloseMessageBox(nMessages), stillOpen,
                                                  Click(IDCANCEL)}}));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(nMessages, 1);
    EXPECT_EQ(ProfileInt(kSection, "MinimumTrackLength"), -9999);
}

TEST_F(TrackDialogs, RegionsOnlyHidesTheChoiceAndKeepsTheStoredOne)
{
    TheTestApp().WriteProfileInt(kSection, "CreateNewWindows", 1);
    CTrackSplittingDlg dlg(TRUE);
    bool bChoiceVisible = true;
    const DialogSteps steps(kSplitCaption, {[&](HWND hDlg) {
                                                if (!hDlg)
                                                    return false;
                                                bChoiceVisible = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_SPLIT_REGIONS)) ||
                                                                 ::IsWindowVisible(::GetDlgItem(hDlg, IDC_SPLIT_WINDOWS));
                                                return true;
                                            },
                                            Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(bChoiceVisible);
    EXPECT_EQ(ProfileInt(kSection, "CreateNewWindows"), 1);
    EXPECT_EQ(ProfileInt(kSection, "MinimumPauseLength"), 200);
}

TEST_F(TrackDialogs, TheExtensionOfATypeComesFromItsFirstPattern)
{
    struct Case
    {
        const char* description;
        const char* extension;
    };
    for (const Case& c : {Case{"Wave Files (*.wav)", "wav"}, Case{"Ogg Vorbis (*.ogg;*.oga)", "ogg"},
                          Case{"All Files (*.*)", "*"}, Case{"Raw data", ""}})
        EXPECT_EQ(std::string(CSaveRegionsDlg::ExtensionOf(c.description)), c.extension) << c.description;
}

TEST_F(TrackDialogs, SaveRegionsOffersTheTypesAndTheChosenFiltersOptions)
{
    FakeFilterList filters(true);
    filters.Add({"Fake One", "*.fk1", 100, S_OK, VARIANT_TRUE, S_OK, VARIANT_FALSE});
    filters.Add({"Fake Two", "*.fk2;*.fkb", 100, S_OK, VARIANT_TRUE, S_OK, VARIANT_TRUE});
    TheFakeFilterLog() = {};
    TheTestApp().WriteProfileString("General", "LastAudioDir", "C:\\music");
    TheTestApp().WriteProfileInt("General", "LastSaveFilter", 3);

    CSaveRegionsDlg dlg("Fake One (*.fk1)|*.fk1|All Files (*.*)|*.*|Fake Two (*.fk2;*.fkb)|*.fk2;*.fkb|");
    dlg.m_strPrefix = "x - ";
    std::vector<std::string> types;
    std::string folder, prefix;
    bool bOptionsForTwo = false, bOptionsForOne = true, bOptionsForAll = true;
    const auto optionsEnabled = [](HWND hDlg) { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_REGIONS_OPTIONS)) != 0; };
    const DialogSteps steps("Save Regions as Files",
                            {[&](HWND hDlg) {
                                 if (!hDlg)
                                     return false;
                                 types = Items(::GetDlgItem(hDlg, IDC_REGIONS_TYPE));
                                 folder = Text(hDlg, IDC_REGIONS_FOLDER);
                                 prefix = Text(hDlg, IDC_REGIONS_PREFIX);
                                 bOptionsForTwo = optionsEnabled(hDlg);
                                 return true;
                             },
                             Click(IDC_REGIONS_OPTIONS), WaitFor([] { return TheFakeFilterLog().optionsShown == 1; }),
                             ChooseEntry(IDC_REGIONS_TYPE, 0),
                             [&](HWND hDlg) {
                                 bOptionsForOne = optionsEnabled(hDlg);
                                 return !bOptionsForOne;
                             },
                             ChooseEntry(IDC_REGIONS_TYPE, 1),
                             [&](HWND hDlg) {
                                 bOptionsForAll = optionsEnabled(hDlg);
                                 return dlg.m_strExtension == "*";
                             },
                             Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(types, (std::vector<std::string>{"Fake One (*.fk1)", "All Files (*.*)", "Fake Two (*.fk2;*.fkb)"}));
    EXPECT_EQ(folder, "C:\\music");
    EXPECT_EQ(prefix, "x - ");
    EXPECT_TRUE(bOptionsForTwo);
    EXPECT_EQ(TheFakeFilterLog().optionsShown, 1);
    EXPECT_FALSE(bOptionsForOne);
    // No filter takes "*": the button keeps its state, and none is kept.
    EXPECT_FALSE(bOptionsForAll);
    EXPECT_EQ(dlg.m_pFilter, nullptr);
    // Each filter found is told the sample format.
    ASSERT_GE(TheFakeFilterLog().sampleFormats.size(), 2u);
    for (long bits : TheFakeFilterLog().sampleFormats)
        EXPECT_EQ(bits, 16);
}

// The properties sheet as the document shows it.
class TagAndTempoPages : public TrackDialogs
{
protected:
    static HWND PageControl(CPropertySheet& sheet, int nID)
    {
        CPropertyPage* pPage = sheet.GetActivePage();
        return pPage && pPage->m_hWnd ? ::GetDlgItem(pPage->m_hWnd, nID) : nullptr;
    }
};

TEST_F(TagAndTempoPages, TheTagPageOffersTheGenresAndKeepsAnyText)
{
    CMetaTagPage tags;
    tags.m_strTitle = "Side A";
    tags.m_strGenre = "Field Recording";
    CPropertySheet sheet("Properties");
    sheet.AddPage(&tags);
    std::vector<std::string> genres;
    std::string shownGenre;
    const auto capture = [&](HWND hSheet) {
        const HWND hGenre = PageControl(sheet, IDC_TAG_GENRE);
        if (!hSheet || !hGenre)
            return false;
        genres = Items(hGenre);
        char text[64] = {};
        ::GetWindowTextA(hGenre, text, sizeof text);
        shownGenre = text;
        return true;
    };
    const auto artist = [&sheet](HWND) { return PageControl(sheet, IDC_TAG_ARTIST); };
    const DialogSteps steps("Properties", Then({{capture}, TypeIntoControl(artist, "Quartet"), {Click(IDOK)}}));
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(genres.size(), 78u);
    EXPECT_EQ(genres[0], "Blues");
    EXPECT_EQ(genres[45], "Meditative");
    EXPECT_EQ(genres[46], "Instrumental Rock");
    EXPECT_EQ(genres[77], "Hard Rock");
    EXPECT_EQ(shownGenre, "Field Recording");
    EXPECT_EQ(std::string(tags.m_strTitle), "Side A");
    EXPECT_EQ(std::string(tags.m_strArtist), "Quartet");
    EXPECT_EQ(std::string(tags.m_strGenre), "Field Recording");
}

TEST_F(TagAndTempoPages, TheTempoComesFromTheBeatsInTheRecording)
{
    struct Case
    {
        const char* beats;
        const char* tempo;
    };
    for (const Case& c : {Case{"16", "96.000"}, Case{"0", "0.000"}, Case{"7", "42.000"}}) {
        CTempoKeyPage tempo(441000, 44100);   // ten seconds
        CPropertySheet sheet("Properties");
        sheet.AddPage(&tempo);
        std::string shown;
        const auto beats = [&sheet](HWND) { return PageControl(sheet, IDC_TEMPO_BEATS); };
        const auto calculate = [&](HWND hSheet) {
            if (!hSheet)
                return false;
            ClickControl(PageControl(sheet, IDC_TEMPO_CALCULATE));
            return true;
        };
        const auto calculated = [&](HWND) {
            char text[32] = {};
            ::GetWindowTextA(PageControl(sheet, IDC_TEMPO_TEMPO), text, sizeof text);
            shown = text;
            return shown != "120";
        };
        const DialogSteps steps("Properties", Then({TypeIntoControl(beats, c.beats), {calculate, calculated, Click(IDCANCEL)}}));
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.tempo) << c.beats << " beats";
    }
}

TEST_F(TagAndTempoPages, TheSamplerNoteAndTuningStayInRange)
{
    CTempoKeyPage tempo(44100, 44100);
    tempo.m_nNote = 127;
    tempo.m_nKey = 2;
    CPropertySheet sheet("Properties");
    sheet.AddPage(&tempo);
    std::vector<std::string> notes;
    std::string shownNote, shownKey;
    int nMessages = 0;
    const auto tuning = [&sheet](HWND) { return PageControl(sheet, IDC_TEMPO_FINE_TUNING); };
    const auto capture = [&](HWND hSheet) {
        const HWND hNotes = PageControl(sheet, IDC_TEMPO_NOTE);
        if (!hSheet || !hNotes)
            return false;
        notes = Items(hNotes);
        char text[32] = {};
        ::GetWindowTextA(hNotes, text, sizeof text);
        shownNote = text;
        ::GetWindowTextA(PageControl(sheet, IDC_TEMPO_KEY), text, sizeof text);
        shownKey = text;
        return true;
    };
    const DialogSteps steps("Properties", Then({{capture}, TypeIntoControl(tuning, "100"),
                                                {Click(IDOK), CloseMessageBox(nMessages)},
                                                TypeIntoControl(tuning, "99"), {Click(IDOK)}}));
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(notes.size(), 128u);
    EXPECT_EQ(notes[0], "C-1");
    EXPECT_EQ(notes[60], "C4");
    EXPECT_EQ(notes[61], "C#4");
    EXPECT_EQ(notes[127], "G9");
    EXPECT_EQ(shownNote, "G9");
    EXPECT_EQ(shownKey, "C#");
    EXPECT_EQ(nMessages, 1);
    EXPECT_EQ(tempo.m_nFineTuning, 99);
    EXPECT_EQ(tempo.m_nNote, 127);
    EXPECT_EQ(std::string(tempo.m_strNumerator), "4");
    EXPECT_EQ(std::string(tempo.m_strDenominator), "4");
    EXPECT_FLOAT_EQ(tempo.m_fTempo, 120.0f);
}

} // namespace track_dialogs_test
