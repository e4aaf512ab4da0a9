// The CD engine burns onto drives that are folders: what it writes is read
// back by Debian's disc tools, and every failure a drive can show leaves no
// image that looks complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VirtualDrives.h"
#include "cdengine/CDEngine.h"
#include "cdengine/DiscReader.h"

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

// The bytes of sectors read through a drive, or empty when a read fails.
std::vector<unsigned char> ReadSectors(IDevice& device, uint32_t nFirst, uint32_t nCount)
{
    ReadRequest* pRequest = device.CreateReadRequest(kSectorBytes, 26);
    std::vector<unsigned char> bytes;
    for (uint32_t s = nFirst; s < nFirst + nCount; ++s) {
        pRequest->nStartSector = s;
        pRequest->nSectors = 1;
        if (!device.Read(pRequest)) {
            bytes.clear();
            break;
        }
        bytes.insert(bytes.end(), pRequest->Data(), pRequest->Data() + kSectorBytes);
    }
    device.FreeReadRequest(pRequest);
    return bytes;
}

const TOCTRACK& Descriptor(const unsigned char* pToc, int n)
{
    return *reinterpret_cast<const TOCTRACK*>(pToc + 4 + 8 * n);
}

// "Not used" is the properties' name for a disc without a genre: no genre
// reaches the disc, while a text that names no genre goes as "Not defined"
// with its text.
TEST(CDEngine, TheGenreNotUsedWritesNoGenre)
{
    const struct
    {
        const char* pszGenre;
        bool bWritten;
    } cases[] = {{"Not used", false}, {"NOT USED", false}, {"Bossa", true}};
    for (const auto& c : cases) {
        const TestDrive drive(kBurner, "blank");
        {
            const Owned<IDevice> device = OpenDrive(drive);
            Owned<ICDText> text(CreateCDText());
            text->SetItem(kPackTitle, 0, "Album");
            text->SetItem(kPackGenre, 0, c.pszGenre);
            text->SetItem(kPackTitle, 1, "Song");
            ASSERT_TRUE(Burn(*device, {{ToneFrames(176400, 1), 0, {}}}, text.get(), "")) << c.pszGenre;
        }
        const std::string info = drive.Run("cd-info --no-device-info --no-cddb --cue-file disc.cue");
        EXPECT_TRUE(Contains(info, "TITLE: Album")) << info;
        EXPECT_EQ(Contains(info, "GENRE"), c.bWritten) << info;
        EXPECT_EQ(Contains(drive.Run("cueprint disc.cue"), std::string("genre:\t\t") + c.pszGenre), c.bWritten);
        const std::string toc = virtual_drives::ReadText(drive.Path("disc.toc"));
        EXPECT_EQ(Contains(toc, "GENRE"), c.bWritten) << toc;
        if (c.bWritten) {
            EXPECT_TRUE(Contains(toc, "GENRE { 0, 1, 66,")) << toc;
        }
        EXPECT_TRUE(Contains(drive.Run("cdrdao toc-info disc.toc"), "1 tracks")) << toc;

        const Owned<IDevice> reader = OpenDrive(drive);
        unsigned char table[kTocBytes];
        ASSERT_TRUE(reader->ReadToc(table));
        ICDText* pText = nullptr;
        ASSERT_TRUE(reader->ReadCDText(&pText));
        const Owned<ICDText> read(pText);
        EXPECT_EQ(read->GetItem(kPackGenre, 0) != nullptr, c.bWritten) << c.pszGenre;
    }
}

// What the burner wrote, a reader drive reads back: the table of contents
// (track starts after their pauses, the lead-out at the end), the CD-Text
// and the audio of every sector.
TEST(CDEngine, ABurntDiscReadsBackThroughTheDrive)
{
    const TestDrive drive(kBurner, "blank");
    const std::vector<TrackSpec> tracks = ThreeTracks();
    {
        const Owned<IDevice> device = OpenDrive(drive);
        const Owned<ICDText> text = AlbumText("USABC2600002");
        ASSERT_TRUE(Burn(*device, tracks, text.get(), ""));
    }
    const Owned<IDevice> device = OpenDrive(drive);
    unsigned char toc[kTocBytes];
    ASSERT_TRUE(device->ReadToc(toc));
    EXPECT_EQ(toc[2], 1);
    EXPECT_EQ(toc[3], 3);
    const int nStarts[] = {0, 316 + 150, 316 + 150 + 300 + 75, 316 + 150 + 300 + 75 + 375};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Descriptor(toc, n).trackNumber, n < 3 ? n + 1 : kLeadOutTrack) << n;
        EXPECT_EQ(Descriptor(toc, n).Address(), static_cast<uint32_t>(nStarts[n])) << n;
        EXPECT_TRUE(Descriptor(toc, n).IsAudio()) << n;
    }

    ICDText* pText = nullptr;
    ASSERT_TRUE(device->ReadCDText(&pText));
    const Owned<ICDText> text(pText);
    EXPECT_STREQ(text->GetItem(kPackTitle, 0), "Field 'Recordings'");
    EXPECT_STREQ(text->GetItem(kPackPerformer, 0), "The Testers");
    EXPECT_STREQ(text->GetItem(kPackGenre, 0), "Jazz");
    EXPECT_STREQ(text->GetItem(kPackTitle, 2), "Noon");
    EXPECT_STREQ(text->GetItem(kPackTitle, 3), "Night");

    const std::vector<unsigned char> second = ReadSectors(*device, nStarts[1], 300);
    ASSERT_EQ(second.size(), 300u * kSectorBytes);
    EXPECT_EQ(std::memcmp(second.data(), tracks[1].samples.data(), tracks[1].samples.size() * 2), 0);
    EXPECT_TRUE(ReadSectors(*device, nStarts[3] - 1, 1).size() == kSectorBytes);
    EXPECT_TRUE(ReadSectors(*device, nStarts[3], 1).empty()) << "past the lead-out";
}

// A disc with a data track, written by hand: the table of contents marks
// it, its sectors read raw like audio ones; a drive told to fail at a
// sector fails that read; a drive without a written disc has no TOC.
TEST(CDEngine, AHandWrittenSheetWithADataTrackReads)
{
    const TestDrive drive("description=Reader\nread error at=700\n", "written");
    std::vector<unsigned char> bin(1000 * kSectorBytes);
    for (size_t i = 0; i < bin.size(); ++i)
        bin[i] = static_cast<unsigned char>(i / kSectorBytes);
    FILE* pFile = std::fopen(drive.Path("data.bin").c_str(), "wb");
    ASSERT_TRUE(pFile);
    std::fwrite(bin.data(), 1, bin.size(), pFile);
    std::fclose(pFile);
    pFile = std::fopen(drive.Path("disc.cue").c_str(), "wb");
    std::fputs("REM a mixed-mode disc\nFILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:06:00\n  TRACK 03 AUDIO\n"
               "    INDEX 01 00:08:00\n",
               pFile);
    std::fclose(pFile);

    const Owned<IDevice> device = OpenDrive(drive);
    unsigned char toc[kTocBytes];
    ASSERT_TRUE(device->ReadToc(toc));
    EXPECT_EQ(toc[3], 3);
    EXPECT_TRUE(Descriptor(toc, 0).IsData());
    EXPECT_TRUE(Descriptor(toc, 1).IsAudio());
    EXPECT_EQ(Descriptor(toc, 1).Address(), 450u);
    EXPECT_EQ(Descriptor(toc, 2).Address(), 600u);
    EXPECT_EQ(Descriptor(toc, 3).Address(), 1000u);
    ICDText* pText = nullptr;
    EXPECT_FALSE(device->ReadCDText(&pText));
    EXPECT_EQ(pText, nullptr);

    const std::vector<unsigned char> data = ReadSectors(*device, 3, 1);
    ASSERT_EQ(data.size(), static_cast<size_t>(kSectorBytes));
    EXPECT_EQ(data[0], 3);
    EXPECT_FALSE(ReadSectors(*device, 699, 1).empty());
    EXPECT_TRUE(ReadSectors(*device, 700, 1).empty());

    drive.SetMedium("none");
    EXPECT_FALSE(device->ReadToc(toc));
}

// Sheets that are not one BIN of tracks in order are refused.
TEST(CDEngine, ABrokenSheetIsNoDisc)
{
    const char* const sheets[] = {
        "FILE \"d.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
        "FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:02:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",
        "FILE \"d.bin\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
        "FILE \"d.bin\" BINARY\n  TRACK 01 MODE2/2336\n    INDEX 01 00:00:00\n",
        "FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:20:00\n",
        "FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n",
        "FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n",
    };
    for (const char* pszSheet : sheets) {
        DiscImage disc;
        std::string bin;
        EXPECT_FALSE(ParseCueSheet(pszSheet, 1000, disc, bin)) << pszSheet;
    }
    DiscImage disc;
    std::string bin;
    ASSERT_TRUE(ParseCueSheet("FILE d.bin BINARY\n TRACK 01 AUDIO\n  TITLE \"A b\"\n  INDEX 01 00:00:00\n", 10,
                              disc, bin));
    EXPECT_EQ(bin, "d.bin");
    EXPECT_EQ(disc.tracks[0].layout.nEnd, 10);
    EXPECT_EQ(disc.tracks[0].text[kPackTitle], "A b");
}

} // namespace cd_engine_test
