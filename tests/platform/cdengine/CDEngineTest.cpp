// The CD engine burns onto drives that are folders: what it writes is read
// back by Debian's disc tools, and every failure a drive can show leaves no
// image that looks complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "VirtualDrives.h"
#include "cdengine/CDEngine.h"

namespace cd_engine_test {

using namespace cdengine;
using virtual_drives::TestDrive;
using virtual_drives::ToneFrames;

const char kBurner[] = "description=Test Burner\nwrite speeds=1764, 7056,100000\ncd-text=1\n";

struct TrackSpec
{
    std::vector<int16_t> samples; // interleaved stereo
    int nPauseSectors;
    std::vector<int> indexSectors; // from the track's start
};

int Frames(const TrackSpec& track) { return static_cast<int>(track.samples.size() / 2); }
int Sectors(int nFrames) { return (nFrames + kFramesPerSector - 1) / kFramesPerSector; }

Owned<IDevice> OpenDrive(const TestDrive& drive)
{
    Owned<IEngine> engine(CreateEngineOnFolders({drive.Folder()}));
    Owned<IDeviceList> devices(engine->GetDevices());
    return Owned<IDevice>(devices->GetItem(0, 0));
}

// Lays the tracks out one after the other and writes them, ten sectors at a
// time at most, as the burner does. False when a step fails.
bool Burn(IDevice& device, const std::vector<TrackSpec>& tracks, ICDText* pText, const char* pszCatalog,
          int nExtraSectors = 0)
{
    Owned<ICDSession> session(CreateCDSession());
    session->Initialize(0);
    int nSector = 0;
    for (const TrackSpec& source : tracks) {
        Owned<ICDTrack> track(CreateCDTrack());
        track->Initialize(0);
        track->SetPauseStart(nSector);
        track->SetStart(nSector + source.nPauseSectors);
        for (const int nIndex : source.indexSectors)
            track->AddIndex(nSector + source.nPauseSectors + nIndex);
        nSector += source.nPauseSectors + Sectors(Frames(source));
        track->SetDataEnd(nSector);
        track->SetEnd(nSector);
        session->AddTrack(track.get());
    }
    session->SetCDText(pText);
    session->SetCatalog(pszCatalog);
    device.SetWriteSpeed(100000);
    if (!device.StartWriting(0, session.get(), 4, 1, 1))
        return false;
    session.reset();
    std::vector<unsigned char> disc;
    for (const TrackSpec& source : tracks) {
        disc.resize(disc.size() + static_cast<size_t>(source.nPauseSectors) * kSectorBytes, 0);
        const size_t nStart = disc.size();
        disc.resize(nStart + static_cast<size_t>(Sectors(Frames(source))) * kSectorBytes, 0);
        std::memcpy(disc.data() + nStart, source.samples.data(), source.samples.size() * 2);
    }
    disc.resize(disc.size() + static_cast<size_t>(nExtraSectors) * kSectorBytes, 0);
    bool bWritten = true;
    for (size_t nDone = 0; nDone < disc.size() && bWritten;) {
        const int n = static_cast<int>(std::min<size_t>(10, (disc.size() - nDone) / kSectorBytes));
        void* pAreas[2];
        int counts[2];
        bWritten = device.LendBuffer(n, &pAreas[0], &counts[0], &pAreas[1], &counts[1]);
        for (int a = 0; a < 2 && bWritten && counts[a] > 0; ++a) {
            std::memcpy(pAreas[a], disc.data() + nDone, static_cast<size_t>(counts[a]) * kSectorBytes);
            nDone += static_cast<size_t>(counts[a]) * kSectorBytes;
        }
        if (bWritten)
            device.CommitBuffer(n);
    }
    if (!bWritten)
        device.AbandonWriting();
    device.FinishWriting();
    return bWritten;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Three tracks: 4.2 s and 3 frames (its last sector is part silence), then
// 4 s after a pause of 2 s, then 5 s after a pause of 1 s; index marks in the
// first and the last.
std::vector<TrackSpec> ThreeTracks()
{
    return {{ToneFrames(185223, 1), 0, {150, 200}}, {ToneFrames(176400, 2), 150, {}},
            {ToneFrames(220500, 3), 75, {300}}};
}

Owned<ICDText> AlbumText(const char* pszSecondIsrc)
{
    Owned<ICDText> text(CreateCDText());
    text->SetItem(kPackTitle, 0, "Field \"Recordings\"");
    text->SetItem(kPackPerformer, 0, "The Testers");
    text->SetItem(kPackComposer, 0, "A. Composer");
    text->SetItem(kPackGenre, 0, "Jazz");
    text->SetItem(kPackDiscId, 0, "XY12345");
    text->SetItem(kPackUpcIsrc, 0, "4006381333931");
    text->SetItem(kPackTitle, 1, "Morning");
    text->SetItem(kPackPerformer, 1, "Solo");
    text->SetItem(kPackUpcIsrc, 1, "USABC2600001");
    text->SetItem(kPackTitle, 2, "Noon");
    text->SetItem(kPackUpcIsrc, 2, pszSecondIsrc);
    text->SetItem(kPackTitle, 3, "Night");
    return text;
}

TEST(CDEngine, ABurntDiscReadsBackWithTheDiscTools)
{
    const TestDrive drive(kBurner, "blank");
    Owned<IDevice> device(OpenDrive(drive));
    ASSERT_TRUE(device);
    Owned<ICDText> text(AlbumText("US-ABC-26-00002"));
    ASSERT_TRUE(Burn(*device, ThreeTracks(), text.get(), "4006381333931"));
    EXPECT_EQ(drive.Medium(), "written");
    EXPECT_EQ(device->GetWritableSectors(), 0u);

    // Sectors: 316 (315.01 rounded up), pause 150 and 300, pause 75 and 375.
    const std::string toc = drive.Run("cdrdao show-toc disc.toc");
    EXPECT_TRUE(Contains(toc, "CATALOG NUMBER: 4006381333931")) << toc;
    EXPECT_TRUE(Contains(toc, "ISRC US ABC 26 00001")) << toc;
    EXPECT_TRUE(Contains(toc, "START  00:00:00(     0)")) << toc;
    EXPECT_TRUE(Contains(toc, "INDEX  2 00:02:00(   150)")) << toc;
    EXPECT_TRUE(Contains(toc, "INDEX  3 00:02:50(   200)")) << toc;
    EXPECT_TRUE(Contains(toc, "END    00:04:16(   316)")) << toc;
    EXPECT_TRUE(Contains(toc, "PREGAP 00:02:00(   150)")) << toc;
    EXPECT_TRUE(Contains(toc, "START  00:06:16(   466)")) << toc;
    EXPECT_TRUE(Contains(toc, "PREGAP 00:01:00(    75)")) << toc;
    EXPECT_TRUE(Contains(toc, "START  00:11:16(   841)")) << toc;
    EXPECT_TRUE(Contains(toc, "INDEX  2 00:15:16(  1141)")) << toc;
    EXPECT_TRUE(Contains(drive.Run("cdrdao toc-info disc.toc"), "3 tracks, length 00:16:16, 1216 blocks"));
    const std::string cddb = drive.Run("toc2cddb disc.toc");
    EXPECT_TRUE(Contains(cddb, "DTITLE=The Testers / Field 'Recordings'")) << cddb;
    EXPECT_TRUE(Contains(cddb, "TTITLE0=Morning\nTTITLE1=Noon\nTTITLE2=Night")) << cddb;

    const std::string info = drive.Run("cd-info --no-device-info --no-cddb --cue-file disc.cue");
    EXPECT_TRUE(Contains(info, "1: 00:02:00  000000 audio")) << info;
    EXPECT_TRUE(Contains(info, "2: 00:08:16  000466 audio")) << info;
    EXPECT_TRUE(Contains(info, "3: 00:13:16  000841 audio")) << info;
    EXPECT_TRUE(Contains(info, "170: 00:18:16  001216 leadout")) << info;
    EXPECT_TRUE(Contains(info, "Media Catalog Number (MCN): 4006381333931")) << info;
    EXPECT_TRUE(Contains(info, "TITLE: Field 'Recordings'\n\tPERFORMER: The Testers")) << info;
    EXPECT_TRUE(Contains(info, "GENRE: Jazz")) << info;
    EXPECT_TRUE(Contains(info, "CD-TEXT for Track  2:\n\tTITLE: Noon")) << info;

    EXPECT_EQ(drive.Run("cuebreakpoints --prepend-gaps disc.cue"), "0:04.16\n0:10.16\n");
    EXPECT_EQ(drive.Run("cuebreakpoints --append-gaps disc.cue"), "0:06.16\n0:11.16\n");
    const std::string print = drive.Run("cueprint disc.cue");
    EXPECT_TRUE(Contains(print, "UPC/EAN:\t4006381333931")) << print;
    EXPECT_TRUE(Contains(print, "ISRC:\t\tUSABC2600001")) << print;
    EXPECT_EQ(print.find("ABC-26"), std::string::npos) << "an ISRC of the wrong form is left out";
    EXPECT_TRUE(Contains(print, "composer:\tA. Composer")) << print;

    // bchunk cuts at each index 1: a track's audio, then the rest of its last
    // sector and the next track's pause in zeros.
    const std::vector<TrackSpec> tracks = ThreeTracks();
    const int pauses[] = {150, 75, 0};
    for (int t = 0; t < 3; ++t) {
        const std::vector<int16_t> split = drive.TrackSamples(t + 1);
        const size_t nAudio = tracks[t].samples.size();
        const size_t nSamples = (static_cast<size_t>(Sectors(Frames(tracks[t]))) + pauses[t]) * kFramesPerSector * 2;
        ASSERT_EQ(split.size(), nSamples) << t;
        EXPECT_TRUE(std::equal(tracks[t].samples.begin(), tracks[t].samples.end(), split.begin())) << t;
        EXPECT_TRUE(std::all_of(split.begin() + static_cast<long>(nAudio), split.end(), [](int16_t s) { return s == 0; }))
            << t;
    }
}

TEST(CDEngine, ACatalogNumberOrIsrcOfTheWrongFormIsLeftOut)
{
    struct Case
    {
        const char* pszCatalog;
        const char* pszIsrc;
        bool bCatalogKept;
        bool bIsrcKept;
    };
    const Case cases[] = {
        {"4006381333931", "GBAYE0601498", true, true}, {"400638133393", "gbaye0601498", false, false},
        {"40063813339310", "GB-AYE-06-01498", false, false}, {"400638133393X", "GBAYE06014", false, false},
        {"", "1BAYE0601498", false, false}, {"4006381333931", "GBAYE06O1498", true, false},
    };
    for (const Case& c : cases) {
        const TestDrive drive(kBurner, "blank");
        Owned<IDevice> device(OpenDrive(drive));
        Owned<ICDText> text(CreateCDText());
        text->SetItem(kPackUpcIsrc, 1, c.pszIsrc);
        ASSERT_TRUE(Burn(*device, {{ToneFrames(176400, 1), 0, {}}}, text.get(), c.pszCatalog)) << c.pszCatalog;
        const std::string cue = virtual_drives::ReadText(drive.Path("disc.cue"));
        const std::string toc = virtual_drives::ReadText(drive.Path("disc.toc"));
        EXPECT_EQ(Contains(cue, "CATALOG"), c.bCatalogKept) << c.pszCatalog;
        EXPECT_EQ(Contains(toc, "CATALOG"), c.bCatalogKept) << c.pszCatalog;
        EXPECT_EQ(Contains(cue, "ISRC"), c.bIsrcKept) << c.pszIsrc;
        EXPECT_EQ(Contains(toc, "ISRC"), c.bIsrcKept) << c.pszIsrc;
        const std::string tocInfo = drive.Run("cdrdao toc-info disc.toc");
        EXPECT_TRUE(Contains(tocInfo, "1 tracks")) << c.pszIsrc << tocInfo;
    }
}

TEST(CDEngine, ADriveDescribesItselfFromItsFolder)
{
    const TestDrive burner(kBurner, "blank 300000");
    Owned<IDevice> device(OpenDrive(burner));
    char description[1024] = {};
    device->GetDescription(description, sizeof description);
    EXPECT_STREQ(description, "Test Burner");
    EXPECT_TRUE(device->CanWrite());
    EXPECT_TRUE(device->SupportsCDText());
    EXPECT_EQ(device->GetWritableSectors(), 300000u);
    Owned<ISpeedList> speeds(device->GetWriteSpeeds());
    ASSERT_EQ(speeds->GetCount(), 3);
    Owned<ISpeed> speed(speeds->GetItem(1));
    EXPECT_EQ(speed->GetSpeed(), 7056);
    EXPECT_EQ(speeds->GetItem(3), nullptr);

    for (const char* pszMedium : {"blank", "written", "none"}) {
        burner.SetMedium(pszMedium);
        EXPECT_EQ(device->GetWritableSectors(), std::string(pszMedium) == "blank" ? 360000u : 0u) << pszMedium;
    }
    EXPECT_FALSE(device->IsBusy());
    burner.SetBusy(true);
    EXPECT_TRUE(device->IsBusy());

    const TestDrive reader("description=Test Reader\n", "blank");
    Owned<IDevice> readDevice(OpenDrive(reader));
    EXPECT_FALSE(readDevice->CanWrite());
    EXPECT_EQ(readDevice->GetWriteSpeeds(), nullptr);
    EXPECT_EQ(readDevice->GetWritableSectors(), 0u);

    Owned<IEngine> engine(CreateEngineOnFolders({burner.Folder(), reader.Folder()}));
    ASSERT_TRUE(engine->Initialize(0));
    Owned<IDeviceList> devices(engine->GetDevices());
    EXPECT_EQ(devices->GetCount(), 2);
    EXPECT_EQ(devices->GetItem(2, 0), nullptr);
    EXPECT_EQ(devices->GetItem(-1, 0), nullptr);
}

// Each way a burn can go wrong: the error the drive reports, and that the
// drive's folder then holds no image (a started burn spoils the disc).
TEST(CDEngine, AFailedBurnLeavesNoImage)
{
    struct Case
    {
        const char* pszName;
        std::string settings;
        const char* pszMedium;
        int nExtraSectors; // written beyond the session's end
        int nError;
        const char* pszMediumAfter;
    };
    const std::string burner(kBurner);
    const Case cases[] = {
        {"no disc", burner, "none", 0, kErrorNoMedium, "none"},
        {"written disc", burner, "written", 0, kErrorNoMedium, "written"},
        {"disc too small", burner, "blank 1000", 0, kErrorNoSpace, "blank 1000"},
        {"start failure", burner + "start error=37\n", "blank", 0, 37, "blank"},
        {"lend failure", burner + "write error at=0\n", "blank", 0, kErrorWriteFailed, "written"},
        {"write error mid-track", burner + "write error at=400\n", "blank", 0, kErrorWriteFailed, "written"},
        {"more sectors than the session holds", burner, "blank", 5, kErrorBadSession, "written"},
    };
    for (const Case& c : cases) {
        const TestDrive drive(c.settings, c.pszMedium);
        Owned<IDevice> device(OpenDrive(drive));
        Owned<ICDText> text(AlbumText(""));
        EXPECT_FALSE(Burn(*device, ThreeTracks(), text.get(), "", c.nExtraSectors)) << c.pszName;
        EXPECT_EQ(device->GetLastError(), c.nError) << c.pszName;
        EXPECT_EQ(drive.Medium(), c.pszMediumAfter) << c.pszName;
        for (const char* pszFile : {"disc.bin", "disc.cue", "disc.toc", "disc.bin.part"})
            EXPECT_FALSE(drive.HasFile(pszFile)) << c.pszName << " " << pszFile;
    }
}

TEST(CDEngine, AnAbandonedOrShortBurnLeavesNoImageAndALaterBurnReplacesAnOldOne)
{
    const TestDrive drive(kBurner, "blank");
    Owned<IDevice> device(OpenDrive(drive));
    ASSERT_TRUE(Burn(*device, {{ToneFrames(176400, 1), 0, {}}}, nullptr, ""));
    ASSERT_TRUE(drive.HasFile("disc.bin"));

    // The next blank disc: its burn stops after 100 of 300 sectors.
    drive.SetMedium("blank");
    for (const bool bAbandon : {true, false}) {
        Owned<ICDSession> session(CreateCDSession());
        Owned<ICDTrack> track(CreateCDTrack());
        track->SetPauseStart(0);
        track->SetStart(0);
        track->SetDataEnd(300);
        track->SetEnd(300);
        session->AddTrack(track.get());
        ASSERT_TRUE(device->StartWriting(0, session.get(), 4, 1, 1));
        EXPECT_FALSE(drive.HasFile("disc.bin")) << "the old image goes with the old disc";
        for (int i = 0; i < 10; ++i) {
            void* pAreas[2];
            int counts[2];
            ASSERT_TRUE(device->LendBuffer(10, &pAreas[0], &counts[0], &pAreas[1], &counts[1]));
            EXPECT_EQ(counts[0] + counts[1], 10);
            device->CommitBuffer(10);
        }
        if (bAbandon)
            device->AbandonWriting();
        device->FinishWriting();
        EXPECT_EQ(drive.Medium(), "written");
        EXPECT_FALSE(drive.HasFile("disc.bin") || drive.HasFile("disc.bin.part") || drive.HasFile("disc.cue"));
        drive.SetMedium("blank");
    }
}

TEST(CDEngine, ASessionWithAHoleOrOverlapIsRefused)
{
    const TestDrive drive(kBurner, "blank");
    Owned<IDevice> device(OpenDrive(drive));
    struct Case
    {
        int nPauseStart, nStart, nIndex, nEnd;
    };
    // The second track of each session; the first spans sectors 0 to 300.
    const Case cases[] = {{301, 301, -1, 700}, {299, 300, -1, 700}, {300, 290, -1, 700},
                          {300, 300, 300, 700}, {300, 300, 700, 700}, {300, 400, -1, 400}};
    for (const Case& c : cases) {
        Owned<ICDSession> session(CreateCDSession());
        for (const Case& t : {Case{0, 0, -1, 300}, c}) {
            Owned<ICDTrack> track(CreateCDTrack());
            track->SetPauseStart(t.nPauseStart);
            track->SetStart(t.nStart);
            if (t.nIndex >= 0)
                track->AddIndex(t.nIndex);
            track->SetDataEnd(t.nEnd);
            track->SetEnd(t.nEnd);
            session->AddTrack(track.get());
        }
        EXPECT_FALSE(device->StartWriting(0, session.get(), 4, 1, 1)) << c.nPauseStart << " " << c.nStart;
        EXPECT_EQ(device->GetLastError(), kErrorBadSession);
    }
    Owned<ICDSession> empty(CreateCDSession());
    EXPECT_FALSE(device->StartWriting(0, empty.get(), 4, 1, 1));
    EXPECT_EQ(drive.Medium(), "blank");
}

TEST(CDEngine, CDTextKeepsOneTextPerPackAndTrack)
{
    Owned<ICDText> text(CreateCDText());
    text->SetItem(kPackTitle, 0, "Disc");
    text->SetItem(kPackTitle, 3, "Three");
    text->SetItem(kPackTitle, 3, "Third");
    text->SetItem(kPackPerformer, 100, "too far");
    text->SetItem(140, 1, "no such pack");
    EXPECT_STREQ(text->GetItem(kPackTitle, 0), "Disc");
    EXPECT_STREQ(text->GetItem(kPackTitle, 3), "Third");
    EXPECT_EQ(text->GetItem(kPackPerformer, 100), nullptr);
    EXPECT_EQ(text->GetItem(140, 1), nullptr);
    text->SetItem(kPackTitle, 3, "");
    EXPECT_EQ(text->GetItem(kPackTitle, 3), nullptr);
}

} // namespace cd_engine_test
