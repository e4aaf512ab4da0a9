// The CD burner on virtual drives: what it burns reads back with Debian's
// disc tools, copies wait for a blank disc, a cancel fixes the disc up, and
// every failure ends in a message on the dialog's own thread.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "CDProjectResource.h"
#include "DialogInput.h"
#include "EngineServerSupport.h"
#include "OwnedKey.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "VirtualDrives.h"
#include "cdburn/CDBurnerDlg.h"

namespace cd_burner_dlg_test {

using namespace dialog_input;
using virtual_drives::TestDrive;

const char kDrivesKey[] = "Software\\V-EKO\\Tarnwick 5\\CD Drives";
const std::string kBurner = "description=Test Burner\nwrite speeds=1764,7056,7800,8467\ncd-text=1\n";

// The engine's drives for the test: the folders listed in the profile.
class Drives
{
public:
    explicit Drives(const std::vector<const TestDrive*>& drives) : m_key(kDrivesKey)
    {
        for (size_t i = 0; i < drives.size(); ++i)
            m_key.SetText("", std::to_string(i).c_str(), drives[i]->Folder());
    }

private:
    testing_support::OwnedKey m_key;
};

// Stereo samples: a tone per channel, distinct per seed.
std::vector<float> Tone(int nFrames, int nSeed)
{
    std::vector<float> samples(static_cast<size_t>(nFrames) * 2);
    for (int i = 0; i < nFrames; ++i) {
        samples[2 * i] = 0.3f * std::sin(i * 0.01f * (nSeed + 1));
        samples[2 * i + 1] = 0.2f * std::sin(i * 0.017f * (nSeed + 2));
    }
    return samples;
}

// The wait for a blank disc, as the box shows it.
HWND WaitBox()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char text[64] = {};
            ::GetWindowTextA(::GetWindow(hWnd, GW_CHILD), text, sizeof text);
            if (::IsWindowVisible(hWnd) && std::string(text) == "Insert a blank CD-R or CD-RW for writing")
                *reinterpret_cast<HWND*>(lParam) = hWnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

std::string StatusOf(HWND hDlg)
{
    char text[64] = {};
    ::GetDlgItemTextA(hDlg, IDC_BURN_STATUS, text, sizeof text);
    return text;
}

const char* const kImageFiles[] = {"disc.bin", "disc.cue", "disc.toc"};

// Moves a burnt image into a folder of the drive's, as a user takes the disc out.
void TakeOut(const TestDrive& drive, const std::string& folder)
{
    std::filesystem::create_directories(drive.Path(folder));
    for (const char* pszName : kImageFiles)
        std::filesystem::rename(drive.Path(pszName), drive.Path(folder + "/" + pszName));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CDBurner : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
    testing_support::ComApartment m_com;
};

TEST_F(CDBurner, TwoCopiesLandOnBlankDiscsAndReadBackWithTheDiscTools)
{
    const TestDrive reader("description=Test Reader\n", "none"), burner(kBurner, "blank");
    const Drives drives({&reader, &burner});
    // 4.5 s at 44.1 kHz, then 4 s at 22.05 kHz after a pause of 1 s with an index mark at 2 s.
    const CComPtr<IAudioObject> first = engine_test::ObjectWith(Tone(198450, 1), 2);
    const CComPtr<IAudioObject> second = engine_test::ObjectWith(Tone(88200, 2), 2, 22050);
    CCDBurnerDlg dlg;
    CCDTextInfo disc;
    disc.m_strTitle = "Field Days";
    disc.m_strPerformer = "The Testers";
    disc.m_strGenre = "Jazz";
    disc.m_strCatalog = "4006381333931";
    CCDTextInfo one, two;
    one.m_strTitle = "Morning";
    one.m_strUpcIsrc = "GBAYE0601498";
    two.m_strTitle = "Evening";
    ASSERT_TRUE(dlg.SetCDText(disc, -1));
    int32_t marks[kIndexMarkCount];
    std::fill(std::begin(marks), std::end(marks), -1);
    marks[0] = 88200;
    ASSERT_TRUE(dlg.QueueAudioObject(first, 0, nullptr));
    ASSERT_TRUE(dlg.SetCDText(one, 0));
    ASSERT_TRUE(dlg.QueueAudioObject(second, 44100, marks));
    ASSERT_TRUE(dlg.SetCDText(two, 1));

    std::vector<std::string> devices, speeds;
    const DialogSteps script(
        "CD Burner", {[&](HWND hDlg) {
                          if (!hDlg)
                              return false;
                          for (int nID : {IDC_BURN_DEVICE, IDC_BURN_SPEED}) {
                              auto& items = nID == IDC_BURN_DEVICE ? devices : speeds;
                              const int nCount = static_cast<int>(::SendDlgItemMessageA(hDlg, nID, CB_GETCOUNT, 0, 0));
                              for (int i = 0; i < nCount; ++i) {
                                  char text[64] = {};
                                  ::SendDlgItemMessageA(hDlg, nID, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                                  items.emplace_back(text);
                              }
                          }
                          return true;
                      },
                      TypeInto(IDC_BURN_COPIES, "2"), Click(IDOK),
                      WaitFor([&] { return burner.HasFile("disc.bin"); }),
                      [&](HWND) {
                          TakeOut(burner, "copy1");
                          return true;
                      },
                      WaitFor([] { return WaitBox() != nullptr; }),
                      [&](HWND) {
                          burner.SetMedium("blank");
                          return true;
                      }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(devices, std::vector<std::string>{"Test Burner"}) << "a drive that only reads is not offered";
    EXPECT_EQ(speeds, (std::vector<std::string>{"10X", "40X", "44X", "48X"}));
    ASSERT_TRUE(burner.HasFile("disc.bin"));
    TakeOut(burner, "copy2");

    for (const std::string copy : {"copy1", "copy2"}) {
        // Track 1: 338 sectors (337.5 rounded up); the pause 75; track 2: 300
        // sectors (88,200 frames at 44.1 kHz), its mark 150 sectors in.
        const std::string toc = burner.Run("cd " + copy + " && cdrdao show-toc disc.toc");
        EXPECT_TRUE(Contains(toc, "END    00:04:38(   338)")) << toc;
        EXPECT_TRUE(Contains(toc, "PREGAP 00:01:00(    75)")) << toc;
        EXPECT_TRUE(Contains(toc, "START  00:05:38(   413)")) << toc;
        EXPECT_TRUE(Contains(toc, "INDEX  2 00:07:38(   563)")) << toc;
        EXPECT_TRUE(Contains(toc, "END    00:09:38(   713)")) << toc;
        EXPECT_TRUE(Contains(toc, "CATALOG NUMBER: 4006381333931")) << toc;
        EXPECT_TRUE(Contains(toc, "ISRC GB AYE 06 01498")) << toc;
        const std::string info = burner.Run("cd " + copy + " && cd-info --no-device-info --no-cddb --cue-file disc.cue");
        EXPECT_TRUE(Contains(info, "TITLE: Field Days\n\tPERFORMER: The Testers")) << info;
        EXPECT_TRUE(Contains(info, "CD-TEXT for Track  1:\n\tTITLE: Morning")) << info;
        EXPECT_TRUE(Contains(info, "CD-TEXT for Track  2:\n\tTITLE: Evening")) << info;
        EXPECT_TRUE(Contains(info, "GENRE: Jazz")) << info;
    }
    // The first track's audio, as 16-bit samples.
    const std::vector<float> source = Tone(198450, 1);
    for (const char* pszName : kImageFiles)
        std::filesystem::rename(burner.Path(std::string("copy2/") + pszName), burner.Path(pszName));
    const std::vector<int16_t> burnt = burner.TrackSamples(1);
    ASSERT_GE(burnt.size(), source.size());
    int nWorst = 0;
    for (size_t i = 0; i < source.size(); ++i)
        nWorst = std::max(nWorst, std::abs(burnt[i] - static_cast<int>(std::lround(source[i] * 32767))));
    EXPECT_LE(nWorst, 1);
}

TEST_F(CDBurner, ACancelWhileWritingFixesTheDiscUpThenTheNextCopyWaitsForABlankOne)
{
    // At 1X six seconds of audio take six seconds to write.
    const TestDrive burner("write speeds=176\n", "blank");
    const Drives drives({&burner});
    const CComPtr<IAudioObject> audio = engine_test::ObjectWith(Tone(264600, 3), 2);
    CCDBurnerDlg dlg;
    ASSERT_TRUE(dlg.QueueAudioObject(audio, 0, nullptr));
    std::vector<std::string> statuses;
    HWND hBurner = nullptr;
    const DialogSteps script("CD Burner",
                             {[&](HWND hDlg) {
                                  hBurner = hDlg;
                                  return hDlg != nullptr;
                              },
                              TypeInto(IDC_BURN_COPIES, "2"), Click(IDOK),
                              WaitFor([&] { return StatusOf(hBurner) == "Writing..."; }), Click(IDCANCEL),
                              WaitFor([] { return WaitBox() != nullptr; }),
                              [&](HWND) {
                                  statuses.push_back(StatusOf(hBurner));
                                  ClickControl(::GetDlgItem(WaitBox(), IDCANCEL));
                                  return true;
                              }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(statuses, std::vector<std::string>{"Fixing media..."});
    EXPECT_EQ(burner.Medium(), "written");
    for (const char* pszName : {"disc.bin", "disc.cue", "disc.toc", "disc.bin.part"})
        EXPECT_FALSE(burner.HasFile(pszName)) << pszName;
}

// Failures of the drive: the messages the user sees, in order, and no image.
TEST_F(CDBurner, AFailingDriveEndsTheBurnWithItsMessages)
{
    struct Case
    {
        const char* pszKnob;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"write error at=100\n",
         {"Buffer underrun detected! The CD media was damaged.",
          "An error occured while burning the CD. The error code is 0."}},
        {"write error at=0\n",
         {"Buffer underrun detected! The CD media was damaged.",
          "An error occured while burning the CD. The error code is 0."}},
        {"start error=37\n", {"An error occured while burning the CD. The error code is 37."}},
    };
    for (const Case& c : cases) {
        const TestDrive burner(kBurner + c.pszKnob, "blank");
        const Drives drives({&burner});
        const CComPtr<IAudioObject> audio = engine_test::ObjectWith(Tone(176400, 4), 2);
        CCDBurnerDlg dlg;
        ASSERT_TRUE(dlg.QueueAudioObject(audio, 0, nullptr));
        TheTestApp().m_messages.clear();
        const DialogSteps script("CD Burner", {Click(IDOK)});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.pszKnob;
        // The application's boxes are shown on this thread: the worker asks for them.
        EXPECT_EQ(TheTestApp().m_messages, c.messages) << c.pszKnob;
        EXPECT_FALSE(burner.HasFile("disc.bin")) << c.pszKnob;
    }
}

TEST_F(CDBurner, BurnIsRefusedWithNothingQueuedOrTooLittleRoom)
{
    const TestDrive small(kBurner, "blank 300"), none(kBurner, "none");
    {
        const Drives drives({&small});
        CCDBurnerDlg dlg;
        bool bBurnEnabled = true;
        const DialogSteps script("CD Burner", {[&](HWND hDlg) {
                                                   if (!hDlg)
                                                       return false;
                                                   bBurnEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK));
                                                   return true;
                                               },
                                               Click(IDCANCEL)});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_FALSE(bBurnEnabled);
    }
    // 4 s take 300 sectors, the second track's pause and its 587 frames one each:
    // counted in whole frames of sectors without the pause they would fit.
    const Drives drives({&small});
    const CComPtr<IAudioObject> audio = engine_test::ObjectWith(Tone(176400, 5), 2);
    const CComPtr<IAudioObject> last = engine_test::ObjectWith(Tone(587, 6), 2);
    CCDBurnerDlg dlg;
    ASSERT_TRUE(dlg.QueueAudioObject(audio, 0, nullptr));
    ASSERT_TRUE(dlg.QueueAudioObject(last, 1, nullptr));
    TheTestApp().m_messages.clear();
    const DialogSteps script("CD Burner",
                             {Click(IDOK), WaitFor([] { return !TheTestApp().m_messages.empty(); }), Click(IDCANCEL)});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TheTestApp().m_messages,
              std::vector<std::string>{"There is not enough space on the CD to burn the project."});
    EXPECT_EQ(small.Medium(), "blank 300");
}

// A track whose render stops short is not burnt cut off.
TEST_F(CDBurner, ATrackThatDidNotRenderCompletelyStopsTheBurn)
{
    class ShortRender : public IAudioTask
    {
    public:
        explicit ShortRender(std::string path) : m_path(std::move(path)) {}
        bool Start() override
        {
            std::ofstream(m_path, std::ios::binary) << std::string(48 + 4 * 1000, '\0');
            return true;
        }
        void Abort() override {}
        bool IsRunning() override { return false; }
        float GetProgress() override { return 1.0f; }
        CString GetName() override { return "render"; }

    private:
        std::string m_path;
    };
    const TestDrive burner(kBurner, "blank");
    const Drives drives({&burner});
    CCDBurnerDlg dlg;
    CTrackEntry entry;
    entry.m_strFilePath = burner.Path("rendered.wav").c_str();
    entry.m_nLength = 176400;
    entry.m_pTask = std::make_unique<ShortRender>(burner.Path("rendered.wav"));
    dlg.QueueEntry(std::move(entry));
    TheTestApp().m_messages.clear();
    const DialogSteps script("CD Burner", {Click(IDOK)});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TheTestApp().m_messages,
              std::vector<std::string>{"A track could not be prepared for burning. Nothing was written to the CD."});
    EXPECT_EQ(burner.Medium(), "blank");
}

TEST(CDBurnerArithmetic, SpeedLabelsCopiesAndDiscSectors)
{
    for (const auto& [nSpeed, pszLabel] : {std::pair{1764, "10X"}, {7056, "40X"}, {7800, "44X"}, {8467, "48X"}, {176, "1X"}})
        EXPECT_EQ(std::string(FormatWriteSpeed(nSpeed)), pszLabel) << nSpeed;
    for (const auto& [nAsked, nCopies] : {std::pair{99, 50}, {0, 1}, {-3, 1}, {7, 7}, {50, 50}})
        EXPECT_EQ(ClampCopies(nAsked), nCopies) << nAsked;

    struct Track
    {
        int32_t nLength, nPause;
    };
    struct Case
    {
        std::vector<Track> tracks;
        int64_t nSectors;
    };
    const Case cases[] = {
        {{{1765, 0}}, 4},
        {{{1765, 88200}}, 4},                    // the first track's pause is never burnt
        {{{588, 0}, {588, 88200}}, 1 + 150 + 1}, // pauses in whole sectors
        {{{589, 0}, {1, 1}}, 2 + 1 + 1},
    };
    for (const Case& c : cases) {
        std::list<CTrackEntry> tracks;
        for (const Track& t : c.tracks) {
            CTrackEntry entry;
            entry.m_nLength = t.nLength;
            entry.m_nPause = t.nPause;
            tracks.push_back(std::move(entry));
        }
        EXPECT_EQ(DiscSectors(tracks), c.nSectors);
    }
}

} // namespace cd_burner_dlg_test
