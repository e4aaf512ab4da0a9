// The Cleaning Wizard in a wizard window of the test's own: its pages and
// steps, what the pages hand on through the wizard's record, the chain the
// tracks are rendered through, and the files the output step writes.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CleaningWizDoc.h"
#include "CleaningWizardResource.h"
#include "ConnectionPage.h"
#include "DialogInput.h"
#include "ExportPage.h"
#include "FileExportPage.h"
#include "FileExtension.h"
#include "HelpService.h"
#include "ImportPage.h"
#include "PreviewTestApp.h"
#include "RestorationPage.h"
#include "TestGain.h"
#include "ToggleHdrCtrl.h"
#include "WindowInput.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/ole/OleInit.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "folders/FileListCtrl.h"
#include "record/RecordPage.h"
#include "wizard/WizardView.h"

namespace {

const char kProfileKey[] = "Software\\Tarnwick Tests\\V-EKO Tarnwick 5\\Wizard";

// Keeps the help topics that the pages open.
class HelpRecorder : public IHelpService
{
public:
    HelpRecorder() { SetHelpService(this); }
    ~HelpRecorder() override { SetHelpService(nullptr); }
    void ShowHelpTopic(LPCSTR lpszTopic) override { topics.emplace_back(lpszTopic); }
    std::vector<std::string> topics;
};

// A stereo WAV of 16 bits at 44,100 Hz holding a sine, quiet unless asked
// louder, and flattened at the clip level when one is given.
void WriteSine(const std::filesystem::path& path, int nFrames, double amplitude = 8000, double clip = 32767)
{
    std::vector<int16_t> samples(static_cast<size_t>(nFrames) * 2);
    for (int i = 0; i < nFrames; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            static_cast<int16_t>(std::clamp(amplitude * std::sin(i * 0.05), -clip, clip));
    const uint32_t nData = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream file(path, std::ios::binary);
    const auto put32 = [&](uint32_t value) { file.write(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&](uint16_t value) { file.write(reinterpret_cast<const char*>(&value), 2); };
    file.write("RIFF", 4);
    put32(36 + nData);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    file.write("data", 4);
    put32(nData);
    file.write(reinterpret_cast<const char*>(samples.data()), nData);
}

// The 16-bit samples of a WAV file's "data" chunk.
std::vector<int16_t> DataSamplesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    char tag[4];
    uint32_t nSize = 0;
    file.seekg(12);
    while (file.read(tag, 4) && file.read(reinterpret_cast<char*>(&nSize), 4)) {
        if (std::string(tag, 4) == "data") {
            std::vector<int16_t> samples(nSize / 2);
            file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(nSize));
            return samples;
        }
        file.seekg(nSize + (nSize & 1), std::ios::cur);
    }
    return {};
}

// The bytes of a WAV file's "data" chunk; the chunks around it (markers,
// tempo) are the saving's own business. Zero without one.
uint32_t DataBytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    char tag[4];
    uint32_t nSize = 0;
    file.seekg(12);
    while (file.read(tag, 4) && file.read(reinterpret_cast<char*>(&nSize), 4)) {
        if (std::string(tag, 4) == "data")
            return nSize;
        file.seekg(nSize + (nSize & 1), std::ios::cur);
    }
    return 0;
}

// Every sample of the recording, frame by frame.
std::vector<float> SamplesOf(IAudioObject* pAudio)
{
    CComQIPtr<IAudioReader> reader(pAudio);
    long nRate = 0;
    short nChannels = 0;
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetFormat(&nRate, &nChannels)) || FAILED(reader->GetLength(&nLength)) ||
        nLength <= 0)
        return {};
    CComSafeArray block(VT_R4, static_cast<ULONG>(nLength * nChannels));
    SAFEARRAY* pArray = block.Get();
    reader->BeginRead();
    const HRESULT result = reader->ReadBlock(0, &pArray);
    reader->EndRead();
    if (FAILED(result))
        return {};
    const auto* pData = static_cast<const float*>(pArray->pvData);
    return std::vector<float>(pData, pData + nLength * nChannels);
}

// Whether the effect's settings hold the test plug-in's gain: "TGN1" and
// the float.
bool HoldsGain(const std::vector<uint8_t>& state, float fGain)
{
    std::vector<uint8_t> part = {'T', 'G', 'N', '1'};
    const auto* value = reinterpret_cast<const uint8_t*>(&fGain);
    part.insert(part.end(), value, value + sizeof fGain);
    return std::search(state.begin(), state.end(), part.begin(), part.end()) != state.end();
}

class CleaningWizard : public testing::Test
{
protected:
    void SetUp() override
    {
        ThePreviewTestApp();
        ASSERT_TRUE(AfxOleInit());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kProfileKey);
        m_pDoc = new CCleaningWizDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWizardView);
        context.m_pCurrentDoc = m_pDoc;
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, "Cleaning Wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
            CFrameWnd::rectDefault, nullptr, nullptr, 0, &context));
        m_pFrame = pFrame;
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pView = static_cast<CWizardView*>(m_pDoc->GetNextView(pos));
        m_pView->MoveWindow(0, 0, 1000, 700);
    }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kProfileKey);
        std::filesystem::remove_all(m_scratch);
        AfxOleTerm();
    }

    template <class Page>
    Page& PageOf(int nId)
    {
        for (POSITION pos = m_pView->GetPages().GetHeadPosition(); pos;) {
            CWizardPage* pPage = m_pView->GetPages().GetNext(pos);
            if (pPage->GetPageId() == nId)
                return *dynamic_cast<Page*>(pPage);
        }
        throw std::runtime_error("no page");
    }
    int CurrentPage() { return m_pView->GetCurrentPage()->GetPageId(); }
    int Connection() { return m_pDoc->m_wizardData.m_nConnection; }

    // Two regions over a sine of two seconds: the file's own and one more.
    void LoadTwoTracks(const std::wstring& secondName)
    {
        const auto wav = m_scratch / "source.wav";
        WriteSine(wav, 88200);
        ASSERT_TRUE(m_pDoc->InsertAudioFile(wav.string().c_str(), 0, TRUE));
        CComQIPtr<IMarkerList> markers(m_pDoc->m_pAudio);
        ASSERT_TRUE(markers);
        ASSERT_EQ(markers->Set(0, 0, 44100, CComBSTR(L"Track1")), S_OK);
        ASSERT_EQ(markers->Add(44100, 88200, CComBSTR(secondName.c_str())), S_OK);
    }

    // Fresh for each case: a folder left by an earlier run would make the
    // album folder exist already.
    std::filesystem::path m_scratch = [] {
        auto path = std::filesystem::temp_directory_path() / ("cleaning-wizard-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    CCleaningWizDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CWizardView* m_pView = nullptr;
    HelpRecorder m_help;
};

TEST_F(CleaningWizard, StartsOnTheImportPageOfSevenWithThreeSteps)
{
    std::vector<int> ids;
    for (POSITION pos = m_pView->GetPages().GetHeadPosition(); pos;)
        ids.push_back(m_pView->GetPages().GetNext(pos)->GetPageId());
    EXPECT_EQ(ids, (std::vector<int>{109, 277, 110, 404, 243, 112, 405}));
    EXPECT_EQ(CurrentPage(), IDD_IMPORT_PAGE);
    EXPECT_FALSE(m_pView->GetCurrentPage()->m_bBackEnabled);
    EXPECT_FALSE(m_pView->GetCurrentPage()->m_bNextEnabled);
    EXPECT_EQ(m_pDoc->GetSampleRate(), 44100);
    EXPECT_EQ(m_pDoc->GetChannelCount(), 2);
    EXPECT_EQ(m_pDoc->m_pWizardData, &m_pDoc->m_wizardData);

    // The header's steps: import, restoration, output; each may be clicked.
    const int steps[] = {IDD_IMPORT_PAGE, IDD_RESTORATION_PAGE, IDD_EXPORT_PAGE};
    for (short i : {2, 1, 0}) {
        m_pView->OnHeaderItemClicked(i);
        EXPECT_EQ(CurrentPage(), steps[i]);
    }
}

TEST_F(CleaningWizard, TheConnectionComesFromTheButtonsAndIsRemembered)
{
    CImportPage& import = PageOf<CImportPage>(IDD_IMPORT_PAGE);
    import.OnRecordPlayer();
    EXPECT_EQ(CurrentPage(), CRecordPage::IDD);
    EXPECT_EQ(Connection(), 0) << "with nothing stored the record player is direct";

    import.OnTapeDeck();
    EXPECT_EQ(Connection(), 2);

    // The connection page: help opens each time it shows; Next waits for a choice.
    import.OnHelpConnect();
    CConnectionPage& connection = PageOf<CConnectionPage>(IDD_CONNECTION_PAGE);
    EXPECT_FALSE(connection.m_bNextEnabled);
    connection.OnTapeDeck();
    EXPECT_TRUE(connection.m_bNextEnabled);
    connection.OnBack();
    import.OnHelpConnect();
    EXPECT_EQ(m_help.topics, (std::vector<std::string>{"Connecting_Equipment", "Connecting_Equipment"}));
    EXPECT_EQ(connection.GetOption(), 2) << "the choice is kept";

    const struct {
        int option;
        int recordPlayerChoice; // of the import page's record player afterwards
    } cases[] = {{2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        import.OnHelpConnect();
        connection.ChooseOption(c.option);
        connection.OnNext();
        EXPECT_EQ(CurrentPage(), CRecordPage::IDD);
        EXPECT_EQ(Connection(), c.option);
        import.OnRecordPlayer();
        EXPECT_EQ(Connection(), c.recordPlayerChoice) << "after option " << c.option;
    }
}

// F1 where a control of a page has the focus: the connection page's own
// topic there, the wizard's on its other pages.
TEST_F(CleaningWizard, F1OnAPageOpensItsHelpTopic)
{
    const struct {
        int page;
        const char* topic;
    } cases[] = {{IDD_IMPORT_PAGE, "Cleaning_Wizard"}, {IDD_FILE_OPEN_PAGE, "Cleaning_Wizard"},
                 {IDD_RESTORATION_PAGE, "Cleaning_Wizard"}, {IDD_CONNECTION_PAGE, "Connecting_Equipment"},
                 {IDD_EXPORT_PAGE, "Cleaning_Wizard"}};
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(m_pView->ShowPage(c.page));
        CWnd* pControl = m_pView->GetCurrentPage()->GetNextDlgTabItem(nullptr);
        ASSERT_NE(pControl, nullptr);
        pControl->SetFocus();
        testing_support::Pump();
        m_help.topics.clear();
        testing_support::PressChord({VK_F1});
        EXPECT_EQ(m_help.topics, std::vector<std::string>{c.topic});
    }
}

TEST_F(CleaningWizard, TheTapeDeckStartsWithoutDeclickingAndTheShownAmountsAreApplied)
{
    PageOf<CImportPage>(IDD_IMPORT_PAGE).OnTapeDeck();
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    using Kind = RestorationSettings::Kind;
    EXPECT_FALSE(page.GetSettings().on[Kind::Declick]);
    EXPECT_FALSE(page.GetSettings().on[Kind::Decrackle]);
    EXPECT_FALSE(page.GetSettings().on[Kind::Declip]);
    EXPECT_TRUE(page.GetSettings().on[Kind::Denoise]);
    EXPECT_FALSE(page.m_bNextEnabled) << "no track yet";

    // What the knobs show is what the transforms apply, before any knob moves.
    float fValue = -1;
    CComQIPtr<IEffectParameters> noise(page.GetNoiseReduction());
    ASSERT_TRUE(noise);
    noise->GetParameter(0, &fValue);
    EXPECT_FLOAT_EQ(fValue, 0.3f);
    CComQIPtr<IEffectParameters> click(page.GetClickFilter());
    click->GetParameter(0, &fValue);
    EXPECT_FLOAT_EQ(fValue, 0.0f) << "declicking is off for a tape deck";

    page.SetAmount(Kind::Denoise, 455);
    noise->GetParameter(0, &fValue);
    EXPECT_FLOAT_EQ(fValue, 0.455f);
    EXPECT_EQ(KnobValueOfAmount(0.4555f), 456);
}

// The ruler spans what the display shows when the page opens: the whole of a
// recording of ten seconds.
TEST_F(CleaningWizard, TheRulerSpansTheRecordingTheDisplayShows)
{
    const auto wav = m_scratch / "ten.wav";
    WriteSine(wav, 441000);
    ASSERT_TRUE(m_pDoc->InsertAudioFile(wav.string().c_str(), 0, TRUE));
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    ASSERT_TRUE(page.GetRuler());
    LONGLONG nStart = -1, nEnd = -1, nRate = 0;
    page.GetRuler()->get_ViewStart(&nStart);
    page.GetRuler()->get_ViewEnd(&nEnd);
    page.GetRuler()->get_SampleRate(&nRate);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 441000);
    EXPECT_EQ(nRate, 44100);
}

// Knobs and switches set without their events (as the program sets them)
// still count: the tracks go out as the page shows them.
TEST_F(CleaningWizard, TheTracksGoOutAsTheKnobsAndSwitchesShow)
{
    ASSERT_NO_FATAL_FAILURE(LoadTwoTracks(L"Track2"));
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    page.SetControlValue(IDC_RESTORE_DECLICK_AMOUNT, 800);
    page.SetControlValue(IDC_RESTORE_DECRACKLE_AMOUNT, 650);
    page.SetSwitchState(IDC_RESTORE_DECLICKER, FALSE);
    page.OnNext();
    ASSERT_EQ(CurrentPage(), IDD_EXPORT_PAGE);
    CComQIPtr<IEffectParameters> click(page.GetClickFilter());
    float fDeclick = -1, fDecrackle = -1;
    click->GetParameter(0, &fDeclick);
    click->GetParameter(1, &fDecrackle);
    EXPECT_FLOAT_EQ(fDeclick, 0.0f) << "the declicker's switch shows off";
    EXPECT_FLOAT_EQ(fDecrackle, 0.65f);

    m_pView->ShowPage(IDD_RESTORATION_PAGE);
    page.SetSwitchState(IDC_RESTORE_DECLICKER, TRUE);
    page.StartPreview(CSection(0, 44100));
    page.StopPreview();
    click->GetParameter(0, &fDeclick);
    EXPECT_FLOAT_EQ(fDeclick, 0.8f) << "the preview plays what the knob shows";
}

// The declipper's switch decides what the saved track holds: a sine
// flattened at 70 % of its peak comes out flat with it off and rounded
// above the clip level with it on.
TEST_F(CleaningWizard, TheDeclipperSwitchDecidesWhetherTheSavedTrackIsRebuilt)
{
    const auto wav = m_scratch / "clipped.wav";
    WriteSine(wav, 88200, 14000, 10000);
    ASSERT_TRUE(m_pDoc->InsertAudioFile(wav.string().c_str(), 0, TRUE));
    CComQIPtr<IMarkerList> markers(m_pDoc->m_pAudio);
    ASSERT_TRUE(markers);
    ASSERT_EQ(markers->Set(0, 0, 88200, CComBSTR(L"Take")), S_OK);
    int peaks[2] = {};
    for (const bool bDeclip : {false, true}) {
        ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
        CRestorationPage& restoration = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
        for (const int nSwitch : {IDC_RESTORE_DECLICKER, IDC_RESTORE_DECRACKLER, IDC_RESTORE_DENOISER})
            restoration.SetSwitchState(nSwitch, FALSE);
        restoration.SetSwitchState(IDC_RESTORE_DECLIPPER, bDeclip);
        restoration.SetControlValue(IDC_RESTORE_DECLIP_AMOUNT, 1000);
        restoration.OnNext();
        ASSERT_EQ(CurrentPage(), IDD_EXPORT_PAGE);
        m_pView->ShowPage(IDD_FILE_EXPORT_PAGE);
        CFileExportPage& files = PageOf<CFileExportPage>(IDD_FILE_EXPORT_PAGE);
        const std::string album = bDeclip ? "On" : "Off";
        files.SetDlgItemText(IDC_EXPORT_FOLDER, m_scratch.string().c_str());
        files.SetDlgItemText(IDC_EXPORT_ALBUM, album.c_str());
        CWnd* pTypes = files.GetDlgItem(IDC_EXPORT_TYPE);
        pTypes->SendMessage(CB_SETCURSEL, pTypes->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("Wave")));
        files.OnTypeChanged();
        files.OnNext();
        const std::vector<int16_t> saved = DataSamplesOf(m_scratch / album / "Take.wav");
        ASSERT_EQ(saved.size(), 88200u * 2);
        for (int16_t sample : saved)
            peaks[bDeclip] = std::max(peaks[bDeclip], std::abs(static_cast<int>(sample)));
    }
    EXPECT_GE(peaks[0], 9999) << "off: the tops stay flat";
    EXPECT_LE(peaks[0], 10001) << "off: the tops stay flat";
    EXPECT_GT(peaks[1], 12500) << "on: the tops are rebuilt above the clip level";
}

TEST_F(CleaningWizard, ASwitchMadeInCodeIsTheSecondToggleHeaderAndReportsItsState)
{
    CWizardPage& page = PageOf<CWizardPage>(IDD_RESTORATION_PAGE);
    CToggleHdrCtrl toggle;
    ASSERT_TRUE(toggle.Create("ignored", "Denoiser", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &page, 4711));
    CComQIPtr<IPersist> persist(toggle.GetControlUnknown());
    ASSERT_TRUE(persist);
    CLSID clsid = GUID_NULL;
    ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_ToggleHeaderControl2));
    EXPECT_EQ(toggle.GetDlgCtrlID(), 4711);
    for (const bool bOn : {true, false}) {
        page.SetSwitchState(4711, bOn);
        EXPECT_EQ(toggle.GetState(), bOn);
    }
    toggle.DestroyWindow();
}

TEST_F(CleaningWizard, TracksGoOutThroughThePreviewsChainWhichKeepsItsEffects)
{
    ASSERT_NO_FATAL_FAILURE(LoadTwoTracks(L"Track2"));
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    EXPECT_TRUE(page.m_bNextEnabled);
    EXPECT_EQ(page.GetTrackList().GetItemCount(), 2);
    EXPECT_EQ(std::string(page.GetTrackList().GetItemText(1, 0)), "Track2");

    for (REFCLSID clsid : {CLSID_EqualizerTransform, CLSID_StereoEnhancerTransform, CLSID_FrequencyRebirthTransform}) {
        auto* pInfo = new CTransformInfo;
        pInfo->CreateFromClsid(clsid);
        ASSERT_TRUE(pInfo->m_pTransform);
        page.GetEffectTree().SelectItem(nullptr);
        page.AddEffect(pInfo);
    }
    // The third is switched off: neither previewed nor handed on.
    page.GetEffects().GetTail()->m_nEnabled = 0;

    page.StartPreview(CSection(0, 44100));
    std::vector<IUnknown*> previewed;
    for (const CComPtr<IUnknown>& plugIn : page.GetPreviewPlugIns())
        previewed.push_back(plugIn);
    page.StopPreview();
    page.OnNext();
    EXPECT_EQ(CurrentPage(), IDD_EXPORT_PAGE);

    std::vector<IUnknown*> chain;
    for (const CComPtr<IUnknown>& transform : m_pDoc->m_wizardData.m_restorationChain)
        chain.push_back(transform);
    const std::vector<IUnknown*> expected = {page.GetClickFilter(), page.GetDeclipper(), page.GetNoiseReduction(),
        page.GetEffects().GetHead()->m_pTransform, page.GetEffects().GetAt(page.GetEffects().FindIndex(1))->m_pTransform};
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(previewed, expected) << "the tracks sound as the preview did";

    // Removing an effect on the page after going on leaves the chain usable.
    m_pView->ShowPage(IDD_RESTORATION_PAGE);
    page.GetEffectTree().SelectItem(page.GetEffectTree().GetRootItem());
    page.RemoveEffect();
    CComQIPtr<IAudioTransform> first(m_pDoc->m_wizardData.m_restorationChain[3]);
    CComBSTR name;
    EXPECT_EQ(first->GetName(&name), S_OK);
}

TEST_F(CleaningWizard, SavesEachTrackIntoTheAlbumFolderUnderASafeName)
{
    ASSERT_NO_FATAL_FAILURE(LoadTwoTracks(L"..\\..\\away:here"));
    m_pView->ShowPage(IDD_FILE_EXPORT_PAGE);
    CFileExportPage& page = PageOf<CFileExportPage>(IDD_FILE_EXPORT_PAGE);
    page.SetDlgItemText(IDC_EXPORT_FOLDER, m_scratch.string().c_str());
    page.SetDlgItemText(IDC_EXPORT_ALBUM, "Test");
    CWnd* pTypes = page.GetDlgItem(IDC_EXPORT_TYPE);
    const LRESULT nWave = pTypes->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Wave"));
    ASSERT_GE(nWave, 0);
    pTypes->SendMessage(CB_SETCURSEL, nWave);
    page.OnTypeChanged();
    EXPECT_TRUE(SameExtension(page.GetSelectedExtension(), "wav"));

    page.OnNext();
    EXPECT_EQ(CurrentPage(), IDD_EXPORT_PAGE);
    const auto album = m_scratch / "Test";
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(album))
        written.push_back(entry.path().filename().string());
    ASSERT_EQ(written.size(), 2u);
    const auto other = written[0] == "Track1.wav" ? written[1] : written[0];
    EXPECT_EQ(std::count(written.begin(), written.end(), "Track1.wav"), 1);
    EXPECT_EQ(other.find_first_of("\\/:"), std::string::npos) << other;
    EXPECT_EQ(DataBytesOf(album / "Track1.wav"), 44100u * 4u) << "one second of 16-bit stereo";
    EXPECT_EQ(DataBytesOf(album / other), 44100u * 4u);
}

TEST(FileExtensions, TypeTextsNameTheirFirstPatternAndCaseDoesNotMatter)
{
    const struct {
        const char* text;
        const char* extension;
    } cases[] = {{"Wave Audio (*.wav)", "wav"}, {"Audio (*.aif;*.aiff)", "aif"}, {"No pattern", ""},
        {"Raw (*.pcm", "pcm"}};
    for (const auto& c : cases)
        EXPECT_STREQ(ExtensionOfFileType(c.text), c.extension) << c.text;

    CFileListCtrl list;
    list.m_extensions.AddTail("WAV");
    list.m_extensions.AddTail("mp3");
    for (const char* path : {"C:\\a\\x.wav", "C:\\a\\x.WAV", "C:\\a\\y.Mp3"})
        EXPECT_TRUE(list.IsKnownExtension(path)) << path;
    for (const char* path : {"C:\\a\\x.txt", "C:\\a.wav\\x", "C:\\a\\wav"})
        EXPECT_FALSE(list.IsKnownExtension(path)) << path;
}

// What the user types into a DirectX plug-in's page of a further effect, the
// page still open, counts for the preview started right after and for the
// tracks that go out once the user goes on.
TEST_F(CleaningWizard, ThePreviewAndTheTracksTakeWhatWasTypedIntoAnOpenSettingsPage)
{
    ASSERT_NO_FATAL_FAILURE(LoadTwoTracks(L"Track2"));
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    auto* pEntry = new CTransformInfo;
    pEntry->CreateFromClsid(CLSID_TestGainFilter);
    ASSERT_TRUE(pEntry->m_pTransform);
    page.AddEffect(pEntry);
    pEntry->ShowEditor(true);
    const HWND hEdit = dialog_input::WaitForPlugInPageEdit(pEntry->GetEditor()->m_hWnd, "1");
    ASSERT_TRUE(hEdit);

    ASSERT_TRUE(dialog_input::TypeIntoPlugInPage(hEdit, "0.5"));
    page.StartPreview(CSection(0, 44100));
    EXPECT_TRUE(page.IsPreviewing());
    EXPECT_TRUE(HoldsGain(pEntry->SaveState(), 0.5f));
    page.StopPreview();

    ASSERT_TRUE(dialog_input::TypeIntoPlugInPage(hEdit, "0.25"));
    page.OnNext();
    EXPECT_EQ(CurrentPage(), IDD_EXPORT_PAGE);
    ASSERT_EQ(m_pDoc->m_wizardData.m_restorationChain.size(), 4u);
    EXPECT_EQ(m_pDoc->m_wizardData.m_restorationChain[3].p, pEntry->m_pTransform.p);
    EXPECT_TRUE(HoldsGain(pEntry->SaveState(), 0.25f));
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    pEntry->GetEditor()->ShowWindow(SW_HIDE);
}

// A further effect whose plug-in crashes on the first samples the preview
// plays stops the preview, is named to the user once with its host's
// account, and leaves the recording as it was.
TEST_F(CleaningWizard, APlugInThatCrashesWhileThePreviewPlaysIsReported)
{
    ASSERT_NO_FATAL_FAILURE(LoadTwoTracks(L"Track2"));
    ASSERT_TRUE(m_pView->ShowPage(IDD_RESTORATION_PAGE));
    CRestorationPage& page = PageOf<CRestorationPage>(IDD_RESTORATION_PAGE);
    const std::vector<float> before = SamplesOf(m_pDoc->m_pAudio);
    ASSERT_FALSE(before.empty());
    auto* pEntry = new CTransformInfo;
    pEntry->CreateFromClsid(CLSID_TestCrashFilter);
    ASSERT_TRUE(pEntry->m_pTransform);
    page.AddEffect(pEntry);
    TheTestApp().m_messages.clear();

    page.StartPreview(CSection(0, 44100));
    ASSERT_TRUE(dialog_input::DispatchUntil([&] { return !TheTestApp().m_messages.empty(); }, 10000));
    dialog_input::DispatchUntil([] { return false; }, 300);
    EXPECT_FALSE(page.IsPreviewing());
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    const std::string& message = TheTestApp().m_messages[0];
    EXPECT_NE(message.find("The plug-in Tarnwick Test Crash failed"), std::string::npos) << message;
    EXPECT_NE(message.find("crashed while processing"), std::string::npos) << message;
    EXPECT_EQ(SamplesOf(m_pDoc->m_pAudio), before);
}

} // namespace
