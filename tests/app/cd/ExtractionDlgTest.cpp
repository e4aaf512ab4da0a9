// The CD track extraction dialog driven with the mouse and keyboard: tracks
// named from CD-Text, the lookup of the disc in the chosen one of two drives,
// renaming the selected track, a read error in the middle of a run, and
// Cancel while tracks are read.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CDDB.h"
#include "CDDBServer.h"
#include "CDProjectResource.h"
#include "DialogInput.h"
#include "ExtractionDlg.h"
#include "SmallDialogsResource.h"
#include "TestApp.h"
#include "TestAudioWriter.h"
#include "TestDisc.h"
#include "TestSupport.h"
#include "WindowInput.h"

namespace extraction_dlg_test {

using namespace dialog_input;

const char kCaption[] = "CD Track Extraction";

std::string Text(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return std::string(text);
}

std::string Formatted(UINT nID, const char* pszTitle)
{
    CString text;
    text.Format(Text(nID).c_str(), pszTitle);
    return std::string(text);
}

// The titles the track list shows.
std::vector<std::string> ShownTitles(HWND hDlg)
{
    const HWND hList = GetDlgItem(hDlg, IDC_EXTRACT_TRACKS);
    std::vector<std::string> titles;
    for (int i = 0; i < ListView_GetItemCount(hList); ++i) {
        char title[256] = {};
        ListView_GetItemText(hList, i, 1, title, sizeof title);
        titles.emplace_back(title);
    }
    return titles;
}

std::vector<std::string> Titles(const CExtractionDlg& dialog)
{
    std::vector<std::string> titles;
    for (const CCDTrackInfo& track : dialog.m_tracks)
        titles.emplace_back(track.m_strTitle);
    return titles;
}

std::vector<int> ExtractMarks(const CExtractionDlg& dialog)
{
    std::vector<int> marks;
    for (const CCDTrackInfo& track : dialog.m_tracks)
        marks.push_back(track.m_bExtract);
    return marks;
}

POINT RowPoint(HWND hDlg, int row)
{
    const HWND hList = GetDlgItem(hDlg, IDC_EXTRACT_TRACKS);
    RECT rect = {};
    ListView_GetItemRect(hList, row, &rect, LVIR_BOUNDS);
    POINT point = {rect.left + 40, (rect.top + rect.bottom) / 2};
    ClientToScreen(hList, &point);
    return point;
}

DialogSteps::Step ClickRow(int row)
{
    return [row](HWND hDlg) {
        if (!hDlg)
            return false;
        ClickAt(RowPoint(hDlg, row));
        return true;
    };
}

// The list's rows from the focused one to the last, with Shift and End.
DialogSteps::Step SelectToEnd()
{
    return [](HWND hDlg) {
        if (hDlg)
            testing_support::PressChord({VK_SHIFT, VK_END});
        return hDlg != nullptr;
    };
}

DialogSteps::Step WaitForSelected(int count)
{
    return [count](HWND hDlg) {
        return hDlg && ListView_GetSelectedCount(GetDlgItem(hDlg, IDC_EXTRACT_TRACKS)) == static_cast<UINT>(count);
    };
}

// A writer that takes its time over each sector, so that a run of a few
// tracks lasts long enough to be cancelled.
class SlowWriter : public TestAudioWriter
{
public:
    STDMETHODIMP WriteBlock(SAFEARRAY* block) override
    {
        ::Sleep(5);
        return TestAudioWriter::WriteBlock(block);
    }
};

class ExtractionDlg : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        // Every question is answered No unless a test says otherwise.
        TheTestApp().m_answer = IDNO;
    }
    void TearDown() override { TheTestApp().m_answer = IDOK; }

    testing_support::ComApartment m_com;
    TestAudioWriter m_writer;
};

// A disc whose CD-Text names every track shows those names and the album
// and offers no lookup; one whose CD-Text lacks a title is numbered from that
// track on, takes no album from the CD-Text and offers the lookup.
TEST_F(ExtractionDlg, TracksAreNamedFromCDText)
{
    const struct
    {
        std::vector<std::string> cdText;
        std::vector<std::string> shown;
        const char* pszAlbum;
        size_t nQuestions;
    } cases[] = {
        {{"Low Tide", "Gulls", "Night Ferry"}, {"Low Tide", "Gulls", "Night Ferry"}, "Second Wind", 0},
        {{"Low Tide", "", "Night Ferry"}, {"Low Tide", "Track 2", "Track 3"}, "", 1},
    };
    for (const auto& c : cases) {
        std::vector<test_disc::Track> tracks;
        for (size_t i = 0; i < c.cdText.size(); ++i)
            tracks.push_back({test_disc::Tone(588 * 4, static_cast<int>(i + 1)), false, c.cdText[i]});
        const test_disc::Drive drive(tracks, "description=Text Reader\n", "Second Wind");
        const test_disc::DriveList drives({drive.Folder()});
        TheTestApp().m_messages.clear();

        CExtractionDlg dialog(&m_writer);
        std::vector<std::string> shown;
        std::string album;
        const DialogSteps steps(kCaption, {
            [&](HWND hDlg) {
                if (!hDlg)
                    return false;
                shown = ShownTitles(hDlg);
                char text[256] = {};
                GetDlgItemTextA(hDlg, IDC_EXTRACT_ALBUM, text, sizeof text);
                album = text;
                return true;
            },
            Click(IDCANCEL),
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(steps.Finished());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(album, c.pszAlbum);
        EXPECT_EQ(TheTestApp().m_messages.size(), c.nQuestions);
        if (c.nQuestions) {
            EXPECT_NE(TheTestApp().m_messages[0].find("search for album information"), std::string::npos);
        }
    }
}

// A disc whose table of contents cannot be read is said to be unreadable
// (an empty list alone would look like an empty drive), and no lookup is
// offered; an empty drive or a blank disc stays silent.
TEST_F(ExtractionDlg, ADiscThatCannotBeReadIsSaidToBe)
{
    const struct
    {
        const char* pszCase;
        std::function<void(const test_disc::Drive&)> spoil;
        bool bMessage;
    } cases[] = {
        {"an image shorter than its sheet",
         [](const test_disc::Drive& drive) { std::filesystem::resize_file(drive.Path("disc.bin"), 2352 * 100); }, true},
        {"an empty sheet", [](const test_disc::Drive& drive) { std::ofstream(drive.Path("disc.cue"), std::ios::binary); },
         true},
        {"a garbage sheet",
         [](const test_disc::Drive& drive) {
             std::ofstream(drive.Path("disc.cue"), std::ios::binary) << "\x7f""ELF\x02\x01 garbage\n\xff\xfe";
         },
         true},
        {"an empty drive", [](const test_disc::Drive& drive) { std::ofstream(drive.Path("medium")) << "none\n"; }, false},
        {"a blank disc", [](const test_disc::Drive& drive) { std::ofstream(drive.Path("medium")) << "blank\n"; }, false},
    };
    for (const auto& c : cases) {
        const test_disc::Drive drive({{test_disc::Tone(588 * 300, 1)}, {test_disc::Tone(588 * 300, 2)}});
        c.spoil(drive);
        const test_disc::DriveList drives({drive.Folder()});
        TheTestApp().m_messages.clear();
        CExtractionDlg dialog(&m_writer);
        std::vector<std::string> shown;
        const DialogSteps steps(kCaption, {
            [&](HWND hDlg) {
                if (hDlg)
                    shown = ShownTitles(hDlg);
                return hDlg != nullptr;
            },
            Click(IDCANCEL),
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.pszCase;
        EXPECT_TRUE(steps.Finished()) << c.pszCase;
        EXPECT_TRUE(shown.empty()) << c.pszCase;
        const std::vector<std::string> expected =
            c.bMessage ? std::vector<std::string>{Text(IDS_CD_UNREADABLE)} : std::vector<std::string>{};
        EXPECT_EQ(TheTestApp().m_messages, expected) << c.pszCase;
    }
}

// With two drives the lookup identifies the disc in the drive chosen in the
// dialog, not the one in the system's first drive.
TEST_F(ExtractionDlg, TheLookupAsksForTheDiscInTheChosenDrive)
{
    const test_disc::Drive first({{test_disc::Tone(588 * 300, 1)}, {test_disc::Tone(588 * 200, 2)}},
                                 "description=First Reader\n");
    const test_disc::Drive second({{test_disc::Tone(588 * 100, 3)}, {test_disc::Tone(588 * 400, 4)},
                                   {test_disc::Tone(588 * 250, 5)}},
                                  "description=Second Reader\n");
    const test_disc::DriveList drives({first.Folder(), second.Folder()});
    auto idOf = [](const test_disc::Drive& drive) {
        return CCDDB::ComputeDiscId(
            PositionsOfSectors(std::vector<uint32_t>(drive.Starts().begin(), drive.Starts().end())));
    };
    const uint32_t nSecondId = idOf(second);
    ASSERT_NE(idOf(first), nSecondId);
    std::vector<int> offsets;
    for (size_t i = 0; i + 1 < second.Starts().size(); ++i)
        offsets.push_back(second.Starts()[i] + 150);
    cddb_server::Server server({{"folk", nSecondId, "Harbour Band / Second Wind",
                                 cddb_server::Xmcd(offsets, (second.Starts().back() + 150) / 75, nSecondId,
                                                   {"DTITLE=Harbour Band / Second Wind", "DYEAR=1999",
                                                    "DGENRE=Folk", "TTITLE0=Low Tide", "TTITLE1=Gulls",
                                                    "TTITLE2=Night Ferry", "EXTD=", "EXTT0=", "EXTT1=", "EXTT2=",
                                                    "PLAYORDER="})}});
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileString("CDDB", "Server", "127.0.0.1");
    pApp->WriteProfileInt("CDDB", "PortNumber", server.HttpPort());

    CExtractionDlg dialog(&m_writer);
    std::vector<std::string> shown;
    const DialogSteps steps(kCaption, {
        // The first drive's disc was offered a lookup, which was declined.
        WaitFor([] { return TheTestApp().m_messages.size() == 1; }),
        WaitFor([] {
            TheTestApp().m_answer = IDYES;
            return true;
        }),
        // Down picks the second drive (Home would pick the first again, and
        // the list reports that as a change too).
        [](HWND hDlg) {
            if (!hDlg)
                return false;
            SetFocus(GetDlgItem(hDlg, IDC_EXTRACT_DEVICE));
            PressKey(VK_DOWN);
            return true;
        },
        WaitForText(IDC_EXTRACT_ALBUM, "Second Wind"),
        [&](HWND hDlg) {
            shown = ShownTitles(hDlg);
            return true;
        },
        Click(IDCANCEL),
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(shown, (std::vector<std::string>{"Low Tide", "Gulls", "Night Ferry"}));
    EXPECT_EQ(std::string(dialog.m_strArtist), "Harbour Band");
    EXPECT_EQ(std::string(dialog.m_strYear), "1999");
    EXPECT_EQ(std::string(dialog.m_strGenre), "Folk");
    EXPECT_EQ(TheTestApp().m_messages.size(), 2u) << "the two questions, and no failure";
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u) << "sites, query and read";
    char query[64];
    std::snprintf(query, sizeof query, "cmd=cddb+query+%08x+3+", nSecondId);
    EXPECT_NE(requests[1].find(query), std::string::npos) << requests[1];
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kTestProfileKey) + "\\CDDB").c_str());
}

// While the lookup question for the disc of a newly chosen drive is up, the
// dialog shows that disc: its numbered tracks, and none of the album, artist
// and titles of the drive chosen before.
TEST_F(ExtractionDlg, TheLookupQuestionStandsOverTheNewDrivesDisc)
{
    const test_disc::Drive named({{test_disc::Tone(588 * 4, 1), false, "Low Tide"},
                                  {test_disc::Tone(588 * 4, 2), false, "Gulls"}},
                                 "description=Text Reader\n", "Second Wind");
    const test_disc::Drive plain({{test_disc::Tone(588 * 100, 3)}, {test_disc::Tone(588 * 400, 4)},
                                  {test_disc::Tone(588 * 250, 5)}},
                                 "description=Plain Reader\n");
    const test_disc::DriveList drives({named.Folder(), plain.Folder()});

    CExtractionDlg dialog(&m_writer);
    HWND hShown = nullptr;
    std::vector<std::string> titlesAsked;
    std::string albumAsked = "(not asked)";
    TheTestApp().m_whileAsked = [&] {
        titlesAsked = ShownTitles(hShown);
        char text[256] = {};
        GetDlgItemTextA(hShown, IDC_EXTRACT_ALBUM, text, sizeof text);
        albumAsked = text;
    };
    const DialogSteps steps(kCaption, {
        [&](HWND hDlg) {
            if (!hDlg)
                return false;
            hShown = hDlg;
            SetFocus(GetDlgItem(hDlg, IDC_EXTRACT_DEVICE));
            PressKey(VK_DOWN);
            return true;
        },
        WaitFor([] { return TheTestApp().m_messages.size() == 1; }),
        Click(IDCANCEL),
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    TheTestApp().m_whileAsked = nullptr;
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(titlesAsked, (std::vector<std::string>{"Track 1", "Track 2", "Track 3"}));
    EXPECT_EQ(albumAsked, "");
}

// F2 renames the selected track, not the one the pointer happens to rest
// on; the new title is listed and handed to the caller.
TEST_F(ExtractionDlg, RenameActsOnTheSelectedTrack)
{
    const test_disc::Drive drive({{test_disc::Tone(588 * 4, 1)}, {test_disc::Tone(588 * 4, 2)},
                                  {test_disc::Tone(588 * 4, 3)}});
    const test_disc::DriveList drives({drive.Folder()});
    CExtractionDlg dialog(&m_writer);
    std::vector<std::string> shown;
    const DialogSteps steps(kCaption, {
        ClickRow(1),
        WaitForSelected(1),
        [](HWND hDlg) {
            testing_support::MoveMouse(RowPoint(hDlg, 2));
            return true;
        },
        Press(VK_F2),
        [](HWND) {
            const HWND hRename = FindDialog("Rename Track");
            return hRename && TypeInto(IDC_TRACK_TITLE, "Harbour Lights")(hRename);
        },
        [](HWND) {
            const HWND hRename = FindDialog("Rename Track");
            return hRename && Click(IDOK)(hRename);
        },
        WaitFor([] { return FindDialog("Rename Track") == nullptr; }),
        [&](HWND hDlg) {
            shown = ShownTitles(hDlg);
            return true;
        },
        Click(IDCANCEL),
    });
    dialog.DoModal();
    EXPECT_TRUE(steps.Finished());
    const std::vector<std::string> expected = {"Track 1", "Harbour Lights", "Track 3"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Titles(dialog), expected);
}

// A read error in the second of three tracks: the run ends there, the user
// is told which track failed, and only the first track is marked as
// extracted (the part the second left in the writer is not taken).
TEST_F(ExtractionDlg, AReadErrorIsReportedAndItsTrackIsNotTakenAsExtracted)
{
    const test_disc::Drive probe({{test_disc::Tone(588 * 10, 1)}, {test_disc::Tone(588 * 10, 2)}});
    const int nErrorAt = probe.Starts()[1] + 4;
    const test_disc::Drive drive({{test_disc::Tone(588 * 10, 1)}, {test_disc::Tone(588 * 10, 2)},
                                  {test_disc::Tone(588 * 10, 3)}},
                                 "description=Faulty\nread error at=" + std::to_string(nErrorAt) + "\n");
    const test_disc::DriveList drives({drive.Folder()});
    CExtractionDlg dialog(&m_writer);
    const DialogSteps steps(kCaption, {ClickRow(0), WaitForSelected(1), SelectToEnd(), WaitForSelected(3), Click(IDOK)});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(ExtractMarks(dialog), (std::vector<int>{1, 0, 0}));
    // The disc has no CD-Text: the lookup was offered first, and declined.
    ASSERT_EQ(TheTestApp().m_messages.size(), 2u);
    EXPECT_EQ(TheTestApp().m_messages[1], Formatted(IDS_CD_READ_ERROR, "Track 2"));
    EXPECT_EQ(m_writer.Begins(), 2);
    EXPECT_EQ(m_writer.Ends(), 2);
    EXPECT_EQ(m_writer.Samples().size(), static_cast<size_t>(nErrorAt) * 1176);
}

// Cancel while tracks are read stops the reading before the dialog ends:
// nothing reaches the writer afterwards and its track is ended.
TEST_F(ExtractionDlg, CancelStopsTheExtraction)
{
    const test_disc::Drive drive({{test_disc::Tone(588 * 1500, 1)}, {test_disc::Tone(588 * 1500, 2)}});
    const test_disc::DriveList drives({drive.Folder()});
    SlowWriter writer;
    CExtractionDlg dialog(&writer);
    const DialogSteps steps(kCaption, {
        ClickRow(0), WaitForSelected(1), SelectToEnd(), WaitForSelected(2), Click(IDOK),
        WaitFor([&writer] { return writer.Samples().size() > 100 * 1176; }),
        Click(IDCANCEL),
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    const size_t nWritten = writer.Samples().size();
    EXPECT_LT(nWritten, static_cast<size_t>(drive.Starts().back()) * 1176);
    EXPECT_EQ(writer.Begins(), writer.Ends());
    ::Sleep(300);
    EXPECT_EQ(writer.Samples().size(), nWritten);
}

} // namespace extraction_dlg_test
