// CD projects: tracks added from files and from audio objects, the list
// operations the view uses, the total length, the commands' enabling and the
// CD properties; the project window's track list, its rows dragged, audio
// dropped from other windows, and its commands used with the mouse and keys.
#include <gtest/gtest.h>

#include <fstream>

#include "AudioDrop.h"
#include "AudioDropBlock.h"
#include "CDProjectDoc.h"
#include "CDProjectResource.h"
#include "CDProjectView.h"
#include "CDPropertiesDlg.h"
#include "CommandState.h"
#include "DialogInput.h"
#include "EngineServerSupport.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "WindowInput.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/core/MappedView.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "document/PlaybackDeviceSource.h"

namespace cd_project_test {

using namespace dialog_input;
using testing_support::CommandEnabled;

// The application of these tests holds a playback device, as the program's
// does, so that the project window can play a track.
class CCDTestApp : public CTestApp, public IPlaybackDeviceSource
{
public:
    IAudioDevice* GetPlaybackDevice() override { return m_device; }
    CComPtr<IAudioDevice> m_device;
};

CCDTestApp& App()
{
    static CCDTestApp app;
    return app;
}

// Made before any test asks for the test application.
class CCDTestEnvironment : public testing::Environment
{
public:
    void SetUp() override { App(); }
};
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CCDTestEnvironment);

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

// The project window over a project of tracks A, B, C ... in a frame of
// its own, as the program shows it.
class CDProjectWindow : public CDProject
{
protected:
    void Show(const std::vector<int>& lengths)
    {
        m_doc = ProjectOf(lengths);
        m_doc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CCDProjectView);
        context.m_pCurrentDoc = m_doc.get();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "CD Project", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 540),
                                     nullptr, nullptr, 0, &context));
        m_pFrame->InitialUpdateFrame(m_doc.get(), TRUE);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_pView = dynamic_cast<CCDProjectView*>(m_doc->GetNextView(pos));
        ASSERT_NE(m_pView, nullptr);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        testing_support::Pump();
    }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        App().m_device.Release();
    }

    CTrackList& List() { return m_pView->GetTrackList(); }
    std::vector<std::string> Row(int nRow)
    {
        std::vector<std::string> texts;
        for (int nColumn = 0; nColumn < 4; ++nColumn)
            texts.emplace_back(std::string(List().GetItemText(nRow, nColumn)));
        return texts;
    }
    std::string ShownTitles()
    {
        std::string titles;
        for (int nRow = 0; nRow < List().GetItemCount(); ++nRow)
            titles += std::string(List().GetItemText(nRow, 0));
        return titles;
    }
    POINT RowCentre(int nRow)
    {
        CRect row;
        List().GetItemRect(nRow, &row, LVIR_LABEL);
        CPoint centre = row.CenterPoint();
        List().ClientToScreen(&centre);
        return centre;
    }
    void ClickRow(int nRow)
    {
        testing_support::MouseDown(RowCentre(nRow));
        testing_support::MouseUp();
        testing_support::Pump();
    }

    std::unique_ptr<CCDProjectDoc> m_doc;
    CFrameWnd* m_pFrame = nullptr;
    CCDProjectView* m_pView = nullptr;
};

TEST_F(CDProjectWindow, ListsEachTracksBeginEndAndDuration)
{
    Show({10 * 44100, 20 * 44100, 30 * 44100});
    for (int nColumn = 0; nColumn < 4; ++nColumn) {
        char heading[32] = {};
        LVCOLUMNA column = {LVCF_TEXT | LVCF_WIDTH};
        column.pszText = heading;
        column.cchTextMax = sizeof heading;
        ASSERT_TRUE(List().SendMessage(LVM_GETCOLUMNA, nColumn, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(std::string(heading), (std::vector<std::string>{"Title", "Begin", "End", "Duration"}[nColumn]));
        EXPECT_EQ(column.cx, nColumn == 0 ? 300 : 80);
    }
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"A", "00:00:00:000", "00:00:10:000", "00:00:10:000"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"B", "00:00:10:000", "00:00:30:000", "00:00:20:000"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"C", "00:00:30:000", "00:01:00:000", "00:00:30:000"}));
    // A pause before a track moves it and those after it.
    CCDTrack paused = m_doc->GetTrack(1);
    paused.m_nPause = 2 * 44100;
    m_doc->RemoveTrackAt(1);
    m_doc->InsertTrackCopy(paused, 1);
    m_doc->UpdateAllViews(nullptr);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"B", "00:00:12:000", "00:00:32:000", "00:00:20:000"}));
    EXPECT_EQ(Row(2)[1], "00:00:32:000");
}

// A row dragged down lands after the row it is dropped on, one dragged up before it.
TEST_F(CDProjectWindow, DraggedRowsMoveTheirTracks)
{
    struct Case
    {
        int nFrom, nTo;
        const char* pszTitles;
    };
    for (const Case& c : {Case{0, 2, "BCAD"}, {3, 0, "DABC"}, {1, 2, "ACBD"}}) {
        Show({1000, 2000, 3000, 4000});
        const POINT from = RowCentre(c.nFrom), to = RowCentre(c.nTo);
        testing_support::MouseDown(from);
        testing_support::Pump();
        for (int step = 1; step <= 4; ++step) {
            testing_support::MoveMouse({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
            testing_support::Pump(30);
        }
        testing_support::MouseUp();
        testing_support::Pump();
        EXPECT_EQ(Titles(*m_doc), c.pszTitles) << c.nFrom << " onto " << c.nTo;
        EXPECT_EQ(ShownTitles(), c.pszTitles) << c.nFrom << " onto " << c.nTo;
        EXPECT_EQ(m_doc->GetTrack(0).m_nLength, 1000 * (c.pszTitles[0] - 'A' + 1));
        TearDown();
        m_pFrame = nullptr;
    }
}

// Audio that another window drops comes through the shared block: it goes
// before the row under the drop point, or at the head below the last row,
// titled by the nearest window up from the source that has a caption.
TEST_F(CDProjectWindow, DroppedAudioGoesBeforeTheRowUnderThePoint)
{
    CWnd song;
    ASSERT_TRUE(song.CreateEx(0, AfxRegisterWndClass(0), "Song.wav", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                              nullptr, 0));
    CWnd untitled;
    ASSERT_TRUE(untitled.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 50, 50), &song, 1));
    const UINT nDrop = AudioDropMessage();
    struct Case
    {
        const char* pszWhere;
        int nRow; // the row under the point; -1 below the last row
        const char* pszTitles;
    };
    for (const Case& c : {Case{"on the second row", 1, "ASongBC"}, {"below the rows", -1, "SongABC"}}) {
        Show({44100, 44100, 44100});
        CRect row;
        List().GetItemRect(c.nRow < 0 ? 2 : c.nRow, &row, LVIR_BOUNDS);
        const POINT point = {row.CenterPoint().x, c.nRow < 0 ? row.bottom + 40 : row.CenterPoint().y};
        CComPtr<IAudioObject> audio = engine_test::ObjectWith(std::vector<float>(2 * 22050, 0.25f), 2);
        const std::vector<BYTE> block = testing_support::AudioDropBlock(audio, 3, point, untitled.m_hWnd);
        KernelHandle mapping(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  DWORD(block.size()), kAudioDropMessageName));
        ASSERT_TRUE(mapping);
        {
            MappedView view(::MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, block.size()));
            ASSERT_TRUE(view);
            std::memcpy(view.Get(), block.data(), block.size());
        }
        EXPECT_EQ(m_pView->SendMessage(nDrop, 0, 0), 2) << "the window takes dropped audio";
        EXPECT_EQ(m_pView->SendMessage(nDrop, 7, LPARAM(block.size())), 0);
        EXPECT_EQ(m_pView->SendMessage(nDrop, 1, LPARAM(block.size())), 1) << c.pszWhere;
        EXPECT_EQ(ShownTitles(), c.pszTitles) << c.pszWhere;
        const int nSong = int(std::string(c.pszTitles).find("Song"));
        EXPECT_EQ(m_doc->GetTrack(nSong).m_nLength, 22050) << c.pszWhere;
        TearDown();
        m_pFrame = nullptr;
    }
    untitled.DestroyWindow();
    song.DestroyWindow();
}

// Play and Delete need a chosen track; Stop, a track that plays. The Delete
// key removes the chosen tracks.
TEST_F(CDProjectWindow, CommandsFollowTheChosenTrackAndPlayback)
{
    ASSERT_EQ(CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_ALL, IID_IAudioDevice,
                               reinterpret_cast<void**>(&App().m_device)),
              S_OK);
    Show({3 * 44100, 44100, 44100});
    EXPECT_FALSE(CommandEnabled(*m_pView, ID_CD_PLAY));
    EXPECT_FALSE(CommandEnabled(*m_pView, ID_CD_DELETE_TRACKS));
    EXPECT_FALSE(CommandEnabled(*m_pView, ID_CD_STOP));
    AFX_CMDHANDLERINFO handler = {};
    EXPECT_TRUE(m_pView->OnCmdMsg(ID_CD_IMPORT_FILE, CN_COMMAND, nullptr, &handler)) << "Import always offered";

    ClickRow(0);
    EXPECT_TRUE(CommandEnabled(*m_pView, ID_CD_PLAY));
    EXPECT_TRUE(CommandEnabled(*m_pView, ID_CD_DELETE_TRACKS));
    m_pView->SendMessage(WM_COMMAND, ID_CD_PLAY);
    EXPECT_FALSE(CommandEnabled(*m_pView, ID_CD_PLAY)) << "while the track plays";
    EXPECT_TRUE(CommandEnabled(*m_pView, ID_CD_STOP));
    m_pView->SendMessage(WM_COMMAND, ID_CD_STOP);
    EXPECT_FALSE(CommandEnabled(*m_pView, ID_CD_STOP));
    EXPECT_TRUE(CommandEnabled(*m_pView, ID_CD_PLAY));

    ClickRow(1);
    testing_support::PressChord({VK_DELETE});
    testing_support::Pump();
    EXPECT_EQ(Titles(*m_doc), "AC");
    EXPECT_EQ(ShownTitles(), "AC");
}

} // namespace cd_project_test
