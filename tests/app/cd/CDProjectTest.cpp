// CD projects: tracks added from files and from audio objects, the list
// operations the view uses, the total length, the commands' enabling and the
// CD properties.
#include <gtest/gtest.h>

#include <fstream>

#include "CDProjectDoc.h"
#include "CDProjectResource.h"
#include "CDPropertiesDlg.h"
#include "DialogInput.h"
#include "EngineServerSupport.h"
#include "TestApp.h"
#include "CommandState.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"

namespace cd_project_test {

using namespace dialog_input;

class CDProject : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
    testing_support::ComApartment m_com;
};

// A project whose tracks are audio objects titled A, B, C ... of the lengths
// (frames at 44.1 kHz).
std::unique_ptr<CCDProjectDoc> ProjectOf(const std::vector<int>& lengths)
{
    auto doc = std::make_unique<CCDProjectDoc>();
    for (size_t i = lengths.size(); i-- > 0;) {
        const std::string name(1, static_cast<char>('A' + i));
        doc->InsertTrack(name.c_str(), 0, engine_test::ObjectWith(std::vector<float>(lengths[i] * 2, 0.1f), 2));
    }
    return doc;
}

std::string Titles(const CCDProjectDoc& doc)
{
    std::string titles;
    for (const CCDTrack& track : doc.GetTracks())
        titles += std::string(track.m_text.m_strTitle);
    return titles;
}

TEST_F(CDProject, FilesBecomeTracksTitledByTheirNamesAtCDLength)
{
    const unix_tools::ScratchFolder folder;
    struct Case
    {
        const char* pszName;
        const char* pszSox; // the file's format for sox
        bool bAdded;
        const char* pszTitle;
        int32_t nLength;
    };
    const Case cases[] = {
        {"Live.Take.wav", "-r 44100 -c 2", true, "Live.Take", 176400},
        {"Fast.wav", "-r 48000 -c 2", true, "Fast", 176400},
        {"Mono.aiff", "-r 22050 -c 1", true, "Mono", 176400},
        {"notes.txt", nullptr, false, "", 0},
    };
    CCDProjectDoc doc;
    for (const Case& c : cases) {
        const std::string path = folder.path(c.pszName);
        if (c.pszSox) {
            ASSERT_EQ(unix_tools::run("sox -n " + std::string(c.pszSox) + " -b 16 " + folder.unixPath(c.pszName) +
                                      " synth 4 sine 440"),
                      0);
        } else {
            std::ofstream(path) << "not audio";
        }
        const int nBefore = doc.GetTrackCount();
        EXPECT_EQ(doc.AddFile(path.c_str()) != FALSE, c.bAdded) << c.pszName;
        if (!c.bAdded) {
            EXPECT_EQ(doc.GetTrackCount(), nBefore) << c.pszName;
            continue;
        }
        const CCDTrack& track = doc.GetTrack(doc.GetTrackCount() - 1);
        EXPECT_EQ(std::string(track.m_text.m_strTitle), c.pszTitle);
        EXPECT_EQ(track.m_nLength, c.nLength) << c.pszName;
        EXPECT_EQ(std::string(track.m_strSourcePath), path);
        EXPECT_EQ(track.m_nPause, 0);
        EXPECT_EQ(track.m_indexMarks[0], -1);
    }
}

TEST_F(CDProject, TracksAreInsertedCopiedAndRemovedWhereTheIndexSays)
{
    // InsertTrack puts a track before the one at the index, at the head when there is none.
    struct Insert
    {
        int nIndex;
        const char* pszTitles;
    };
    for (const Insert& c : {Insert{0, "XAB"}, {1, "AXB"}, {2, "XAB"}, {-1, "XAB"}}) {
        auto doc = ProjectOf({44100, 44100});
        doc->InsertTrack("X.wav", c.nIndex, engine_test::ObjectWith(std::vector<float>(200, 0.0f), 2));
        EXPECT_EQ(Titles(*doc), c.pszTitles) << c.nIndex;
    }
    // InsertTrackCopy puts the copy before the one at the index, at the end when there is none.
    for (const Insert& c : {Insert{0, "AAB"}, {1, "AAB"}, {2, "ABA"}, {5, "ABA"}, {-1, "ABA"}}) {
        auto doc = ProjectOf({44100, 44100});
        doc->InsertTrackCopy(doc->GetTrack(0), c.nIndex);
        EXPECT_EQ(Titles(*doc), c.pszTitles) << c.nIndex;
    }
    struct Remove
    {
        std::vector<int> indices;
        const char* pszTitles;
    };
    for (const Remove& c : {Remove{{1, 3}, "ACE"}, {{0}, "BCDE"}, {{0, 1, 2, 3, 4}, ""}, {{4}, "ABCD"}}) {
        auto doc = ProjectOf({1, 2, 3, 4, 5});
        doc->RemoveTracks(c.indices);
        EXPECT_EQ(Titles(*doc), c.pszTitles);
    }
}

TEST_F(CDProject, LengthsAreCountedAt44100HzWithoutPauses)
{
    CCDProjectDoc doc;
    doc.InsertTrack("Slow", 0, engine_test::ObjectWith(std::vector<float>(220500 * 2, 0.0f), 2, 22050));
    doc.InsertTrack("", 0, engine_test::ObjectWith(std::vector<float>(480000, 0.0f), 1, 48000));
    EXPECT_EQ(Titles(doc), "Slow");
    EXPECT_EQ(doc.GetTrack(0).m_nLength, 441000);
    EXPECT_EQ(doc.GetTrack(1).m_nLength, 441000);
    CCDTrack paused = doc.GetTrack(0);
    paused.m_nPause = 88200;
    doc.InsertTrackCopy(paused, 5);
    EXPECT_EQ(doc.GetTotalLength(), 3 * 441000);
    for (const auto& [nFrames, nRate, nLength] : {std::tuple{480000, 48000L, 441000}, {44100, 44100L, 44100},
                                                   {1, 8000L, 5}, {3, 0L, 3}})
        EXPECT_EQ(ToCDFrames(nFrames, nRate), nLength) << nFrames << " at " << nRate;
}

TEST_F(CDProject, BurnNeedsATrackAndAProjectIsNeverSaved)
{
    CCDProjectDoc doc;
    EXPECT_FALSE(testing_support::CommandEnabled(doc, ID_CD_BURN));
    EXPECT_FALSE(testing_support::CommandEnabled(doc, ID_FILE_SAVE));
    EXPECT_FALSE(testing_support::CommandEnabled(doc, ID_FILE_SAVE_AS));
    doc.InsertTrack("A", 0, engine_test::ObjectWith(std::vector<float>(200, 0.0f), 2));
    EXPECT_TRUE(testing_support::CommandEnabled(doc, ID_CD_BURN));
    EXPECT_FALSE(testing_support::CommandEnabled(doc, ID_FILE_SAVE));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CDProject, PropertiesShowAndKeepTheDiscText)
{
    struct Case
    {
        const char* pszStored;
        const char* pszShown;
    };
    for (const Case& c : {Case{"", "Not used"}, {"jazz", "Jazz"}, {"Krautrock", "Not used"}, {"rock", "Rock Music"}}) {
        CCDTextInfo text;
        text.m_strGenre = c.pszStored;
        text.m_strCatalog = "12-34";
        std::string shown;
        CCDPropertiesDlg dlg(text);
        const DialogSteps script("CD Properties", {[&](HWND hDlg) {
                                                       if (!hDlg)
                                                           return false;
                                                       char genre[64] = {};
                                                       ::GetDlgItemTextA(hDlg, IDC_CD_GENRE, genre, sizeof genre);
                                                       shown = genre;
                                                       return true;
                                                   },
                                                   TypeInto(IDC_CD_TITLE, "Field Days"), Click(IDOK)});
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, c.pszShown) << c.pszStored;
        EXPECT_EQ(std::string(text.m_strGenre), c.pszShown);
        EXPECT_EQ(std::string(text.m_strTitle), "Field Days");
        EXPECT_EQ(std::string(text.m_strCatalog), "12-34") << "stored as typed";
    }
}

} // namespace cd_project_test
