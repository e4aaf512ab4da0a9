// Splitting a recording into tracks at its pauses, and saving its regions as
// files through the engine's real WAVE filter, checked with sox.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "DocumentFixture.h"
#include "SafeFileName.h"
#include "UnixTools.h"
#include "classlib/app/WinApp.h"
#include "document/NewRecordingService.h"

namespace audio_doc_tracks_test {

using namespace document_test;
using namespace dialog_input;

const char kSection[] = "Track Splitting";

// A stretch of a test signal: its length in milliseconds and the level its
// samples swing to, in both directions.
struct Stretch
{
    int ms;
    float level;
};

const float kLoud = 0.5f;
const float kQuiet = 0.001f;
const double kPi = 3.14159265358979323846;

// At 1000 Hz one analysis step is ten frames. In stereo only the second
// channel carries the signal.
Samples SignalOf(const std::vector<Stretch>& stretches, short channels)
{
    Samples samples;
    for (const Stretch& stretch : stretches) {
        for (int i = 0; i < stretch.ms; ++i) {
            if (channels == 2)
                samples.push_back(0.0f);
            samples.push_back(i % 2 ? -stretch.level : stretch.level);
        }
    }
    return samples;
}

std::vector<std::pair<int64_t, int64_t>> RangesOf(const CList<CSection>& tracks)
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (POSITION pos = tracks.GetHeadPosition(); pos;) {
        const CSection& track = tracks.GetNext(pos);
        ranges.emplace_back(track.m_nStart, track.m_nEnd);
    }
    return ranges;
}

class AudioDocTracks : public DocumentTest
{
protected:
    AudioDocTracks() { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }
    ~AudioDocTracks() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
        TheTestApp().m_answer = IDOK;
    }
};

TEST_F(AudioDocTracks, TracksLieBetweenPausesLongEnough)
{
    using Ranges = std::vector<std::pair<int64_t, int64_t>>;
    struct Case
    {
        const char* what;
        std::vector<Stretch> signal;
        short channels;
        float pause, track, threshold;
        Ranges expected;
    };
    const std::vector<Case> cases = {
        {"no quiet stretch", {{3000, kLoud}}, 1, 0.5f, 1.0f, 0.01f, {{0, 3000}}},
        {"quiet lead-in", {{700, kQuiet}, {2000, kLoud}}, 1, 0.5f, 1.0f, 0.01f, {{700, 2700}}},
        {"a short pause", {{1500, kLoud}, {400, kQuiet}, {1500, kLoud}}, 1, 0.5f, 1.0f, 0.01f, {{0, 3400}}},
        // The first quiet step is not counted: a pause of exactly the
        // minimum stays inside the track, one step more splits.
        {"pause of exactly 2 s", {{31000, kLoud}, {2000, kQuiet}, {31000, kLoud}}, 1, 2.0f, 30.0f, 0.01f,
         {{0, 64000}}},
        {"pause of 2.01 s", {{31000, kLoud}, {2010, kQuiet}, {31000, kLoud}}, 1, 2.0f, 30.0f, 0.01f,
         {{0, 31010}, {33010, 64010}}},
        {"a short track joins the next", {{500, kLoud}, {1000, kQuiet}, {1500, kLoud}}, 1, 0.5f, 1.0f, 0.01f,
         {{0, 3000}}},
        {"silence at the end", {{1500, kLoud}, {1000, kQuiet}}, 1, 0.5f, 1.0f, 0.01f, {{0, 1510}}},
        {"a short last track is dropped", {{1500, kLoud}, {1000, kQuiet}, {500, kLoud}}, 1, 0.5f, 1.0f, 0.01f,
         {{0, 1510}}},
        {"the threshold itself is loud", {{1500, 0.01f}}, 1, 0.5f, 1.0f, 0.01f, {{0, 1500}}},
        {"below the threshold is quiet", {{1500, 0.0099f}}, 1, 0.5f, 1.0f, 0.01f, {}},
        {"frames after the last whole step", {{1505, kLoud}}, 1, 0.5f, 1.0f, 0.01f, {{0, 1500}}},
        {"any channel is loud", {{1500, kLoud}, {1000, kQuiet}, {1500, kLoud}}, 2, 0.5f, 1.0f, 0.01f,
         {{0, 1510}, {2500, 4000}}},
    };
    for (const Case& c : cases) {
        Load(SignalOf(c.signal, c.channels), 1000, c.channels);
        CList<CSection> tracks;
        doc->DetectTracks(tracks, c.pause, c.track, c.threshold);
        EXPECT_EQ(RangesOf(tracks), c.expected) << c.what;
    }
    EXPECT_TRUE(TheTestApp().m_messages.empty());
}

// One side of an LP: tracks of music separated by 4 s of surface noise
// (hiss and crackle below -40 dB), with a quiet passage of exactly 2 s
// inside the second track.
struct LpSide
{
    static constexpr long kRate = 44100;
    Samples samples;
    std::vector<std::pair<int64_t, int64_t>> tracks;   // first and after last loud frame

    LpSide()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> hiss(-0.003f, 0.003f);
        auto surface = [&](int64_t frames) {
            for (int64_t i = 0; i < frames; ++i) {
                const float crackle = random() % 9000 == 0 ? 0.006f : 0.0f;
                samples.push_back(hiss(random) + crackle);
                samples.push_back(hiss(random) - crackle);
            }
        };
        auto music = [&](int64_t frames) {
            const int64_t start = Frames();
            for (int64_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(start + i) / kRate;
                const double swell = 0.6 + 0.4 * std::sin(2 * kPi * 0.5 * t);
                const double note = 0.3 * swell * std::sin(2 * kPi * 196.0 * t) + 0.1 * std::sin(2 * kPi * 523.0 * t);
                samples.push_back(static_cast<float>(note + hiss(random)));
                samples.push_back(static_cast<float>(0.8 * note + hiss(random)));
            }
        };
        auto track = [&](int64_t frames) {
            tracks.emplace_back(Frames(), Frames() + frames);
            music(frames);
        };
        surface(44263);                 // not on a step: the tracks start between steps
        track(35 * kRate + 123);
        surface(4 * kRate);
        const int64_t secondStart = Frames();
        music(15 * kRate - secondStart % 441);   // the passage starts on a step
        surface(2 * kRate);
        music(16 * kRate + 77);
        tracks.emplace_back(secondStart, Frames());
        surface(4 * kRate);
        track(31 * kRate + 200);
        surface(3 * kRate);
    }
    int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

TEST_F(AudioDocTracks, ALongPlayingSideSplitsIntoRegionsAtItsPauses)
{
    const LpSide side;
    Load(side.samples, LpSide::kRate, 2);
    const DialogSteps steps("Automatic Track Splitting", {Click(IDOK)});
    doc->AutoSplitTracks(FALSE);
    ASSERT_TRUE(steps.Finished());

    const std::vector<Region> regions = document_test::Regions(Audio());
    ASSERT_EQ(regions.size(), 3u) << testing::PrintToString(regions);
    const int64_t step = LpSide::kRate / 100;
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i + 1));
        EXPECT_EQ(regions[i].name, "Track" + std::to_string(i + 1));
        // A track starts within a step of its first loud frame and ends
        // one step after the step of its last one.
        const auto [start, end] = side.tracks[i];
        EXPECT_LT(std::abs(regions[i].start - start), step);
        EXPECT_GE(regions[i].end, end);
        EXPECT_LT(regions[i].end, end + 2 * step);
    }
    CStringList undo;
    doc->GetUndoNames(undo);
    EXPECT_EQ(Names(undo), std::vector<std::string>{"Automatic Track Splitting"});
    // The regions that were there before are gone in the same step.
    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_TRUE(document_test::Regions(Audio()).empty());
}

// Records the recordings the document asks the application to open.
class RecordingsOpened : public INewRecordingService
{
public:
    RecordingsOpened() { SetNewRecordingService(this); }
    ~RecordingsOpened() override { SetNewRecordingService(nullptr); }

    BOOL NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle) override
    {
        opened.push_back({ReadAll(pAudio), nChannelMask, lpszTitle});
        return TRUE;
    }

    struct Opened
    {
        Samples samples;
        int channelMask;
        std::string title;
    };
    std::vector<Opened> opened;
};

TEST_F(AudioDocTracks, TracksOpenAsRecordingsOfTheirOwnWhenChosen)
{
    TheTestApp().WriteProfileInt(kSection, "CreateNewWindows", 1);
    TheTestApp().WriteProfileInt(kSection, "MinimumPauseLength", 50);
    TheTestApp().WriteProfileInt(kSection, "MinimumTrackLength", 100);
    const Samples signal = SignalOf({{1500, kLoud}, {1000, kQuiet}, {1500, kLoud}}, 2);
    Load(signal, 1000, 2);
    RecordingsOpened recordings;
    const DialogSteps steps("Automatic Track Splitting", {Click(IDOK)});
    doc->AutoSplitTracks(FALSE);

    ASSERT_EQ(recordings.opened.size(), 2u);
    EXPECT_EQ(recordings.opened[0].title, "Track1");
    EXPECT_EQ(recordings.opened[1].title, "Track2");
    EXPECT_EQ(recordings.opened[0].channelMask, 3);
    EXPECT_EQ(recordings.opened[0].samples, Samples(signal.begin(), signal.begin() + 2 * 1510));
    EXPECT_EQ(recordings.opened[1].samples, Samples(signal.begin() + 2 * 2500, signal.end()));
    EXPECT_TRUE(document_test::Regions(Audio()).empty());

    // Forced to regions, the same settings make regions and keep the choice.
    const DialogSteps again("Automatic Track Splitting", {Click(IDOK)});
    doc->AutoSplitTracks(TRUE);
    EXPECT_EQ(document_test::Regions(Audio()), (std::vector<Region>{{0, 1510, "Track1"}, {2500, 4000, "Track2"}}));
    EXPECT_EQ(recordings.opened.size(), 2u);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CreateNewWindows", 0), 1u);
}

TEST(SafeFileName, NamesStayInsideTheFolder)
{
    struct Case
    {
        const char* name;
        const char* safe;
    };
    for (const Case& c : {Case{"x - Intro", "x - Intro"}, Case{"x - ..\\..\\Windows\\evil", "x - .._.._Windows_evil"},
                          Case{"C:/a*b?\"c<d>e|f", "C__a_b__c_d_e_f"}, Case{"tab\there", "tab_here"},
                          Case{"trailing. . ", "trailing"}, Case{"..", "_"}, Case{"", "_"}, Case{"con", "_con"},
                          Case{"LPT1.take", "_LPT1.take"}, Case{"Concerto", "Concerto"}})
        EXPECT_EQ(std::string(MakeSafeFileName(c.name)), c.safe) << c.name;
}

// Saving the regions of a recording titled x.wav into a scratch folder.
class SavingRegions : public AudioDocTracks
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
        // The dialog offers the WAVE type first.
        std::vector<std::string> elements;
        const std::string filters = doc->m_strSaveFilter.GetString();
        for (size_t at = 0, bar; (bar = filters.find('|', at)) != std::string::npos; at = bar + 1)
            elements.push_back(filters.substr(at, bar - at));
        int nType = 1;
        while (2 * nType <= static_cast<int>(elements.size()) && elements[2 * nType - 1].find("*.wav") == std::string::npos)
            ++nType;
        TheTestApp().WriteProfileInt("General", "LastSaveFilter", nType);
        doc->SetTitle("x.wav");
        Load(Ramp(4000, 2), 8000, 2);
        CComQIPtr<IMarkerList> regions(Audio());
        regions->Add(0, 1000, CComBSTR("Intro"));
        regions->Add(1000, 3000, CComBSTR("..\\Side B: \"Finale\""));
        doc->SetModifiedFlag(FALSE);
    }

    // Answers the dialog with the folder, then OK.
    DialogSteps AnswerWithFolder(const std::string& folder, std::string& prefix)
    {
        return DialogSteps("Save Regions as Files", {[&prefix](HWND hDlg) {
                                                         if (!hDlg)
                                                             return false;
                                                         char text[64] = {};
                                                         ::GetDlgItemTextA(hDlg, IDC_REGIONS_PREFIX, text, sizeof text);
                                                         prefix = text;
                                                         ::SetDlgItemTextA(hDlg, IDC_REGIONS_FOLDER, "");
                                                         ::SetFocus(::GetDlgItem(hDlg, IDC_REGIONS_FOLDER));
                                                         return true;
                                                     },
                                                     [folder](HWND) {
                                                         TypeText(folder);
                                                         return true;
                                                     },
                                                     WaitForText(IDC_REGIONS_FOLDER, folder), Click(IDOK)});
    }

    std::string Soxi(const std::string& name, const char* option)
    {
        const std::string out = m_folder.unixPath("soxi.txt");
        unix_tools::run("soxi " + std::string(option) + " '" + m_folder.unixPath(name) + "' > " + out);
        std::ifstream file(out);
        std::string value;
        std::getline(file, value);
        return value;
    }

    unix_tools::ScratchFolder m_folder;
};

TEST_F(SavingRegions, EachRegionBecomesAFileNamedAfterTheRecordingAndTheRegion)
{
    for (const char* taken : {"x - Intro.wav", "x - Intro_2.wav"})
        std::ofstream(m_folder.path(taken)) << "taken";
    std::string prefix;
    const DialogSteps steps = AnswerWithFolder(m_folder.path(""), prefix);
    doc->OnSaveRegionsToFiles();
    ASSERT_TRUE(steps.Finished());
    EXPECT_EQ(prefix, "x - ");

    EXPECT_EQ(Soxi("x - Intro_3.wav", "-s"), "1000");
    EXPECT_EQ(Soxi("x - Intro_3.wav", "-r"), "8000");
    EXPECT_EQ(Soxi("x - .._Side B_ _Finale_.wav", "-s"), "2000");
    EXPECT_EQ(Soxi("x - .._Side B_ _Finale_.wav", "-c"), "2");
    // sox reads the region's own samples: the ramp from frame 1000 on.
    EXPECT_EQ(unix_tools::run("sox '" + m_folder.unixPath("x - .._Side B_ _Finale_.wav") + "' -t f32 '" +
                              m_folder.unixPath("b.raw") + "'"),
              0);
    std::ifstream raw(m_folder.path("b.raw"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), {});
    ASSERT_EQ(bytes.size(), 2000u * 2 * sizeof(float));
    const Samples ramp = Ramp(4000, 2);
    const auto* written = reinterpret_cast<const float*>(bytes.data());
    for (size_t i = 0; i < 4000; ++i)
        ASSERT_NEAR(written[i], ramp[2000 + i], 1.0 / 32768) << i;

    // The recording itself is still the unsaved x.wav.
    EXPECT_EQ(std::string(doc->GetTitle()), "x.wav");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(TheTestApp().m_messages.empty());
}

TEST_F(SavingRegions, AFailedSaveStopsTheRest)
{
    std::string prefix;
    const DialogSteps steps = AnswerWithFolder(m_folder.path("missing"), prefix);
    doc->OnSaveRegionsToFiles();
    ASSERT_TRUE(steps.Finished());
    // One message for the first file; the second is not tried.
    EXPECT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_EQ(unix_tools::run("test -e '" + m_folder.unixPath("missing") + "'"), 1);
}

TEST_F(SavingRegions, AFolderIsNeeded)
{
    bool bStillOpen = false;
    const DialogSteps steps("Save Regions as Files", {[](HWND hDlg) {
                                                          if (!hDlg)
                                                              return false;
                                                          ::SetDlgItemTextA(hDlg, IDC_REGIONS_FOLDER, "  ");
                                                          return true;
                                                      },
                                                      Click(IDOK),
                                                      WaitFor([] { return !TheTestApp().m_messages.empty(); }),
                                                      [&](HWND hDlg) {
                                                          bStillOpen = hDlg != nullptr;
                                                          return true;
                                                      },
                                                      Click(IDCANCEL)});
    doc->OnSaveRegionsToFiles();
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(TheTestApp().m_messages,
              std::vector<std::string>{"Please choose the folder that the files are saved in."});
}

TEST_F(SavingRegions, NothingIsAskedWithoutRegions)
{
    CComQIPtr<IMarkerList>(Audio())->RemoveAll();
    bool bAsked = false;
    const DialogSteps steps("Save Regions as Files", {[&](HWND hDlg) {
                                                          bAsked = hDlg != nullptr;
                                                          return bAsked && (ClickControl(::GetDlgItem(hDlg, IDCANCEL)), true);
                                                      }});
    doc->OnSaveRegionsToFiles();
    EXPECT_FALSE(bAsked);
}

} // namespace audio_doc_tracks_test
