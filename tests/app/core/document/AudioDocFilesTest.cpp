// Opening, inserting and saving recordings through the engine's real WAVE
// and AIFF filters, with the files checked by sox where it can tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "ExFileDialogService.h"
#include "FakeFilters.h"
#include "MarkerLists.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "TimeString.h"
#include "UnixTools.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "document/AudioDoc.h"

#include <dlgs.h>

namespace {

using unix_tools::ScratchFolder;

using marker_lists::Label;
using marker_lists::Labels;
using marker_lists::Loops;
using marker_lists::Region;
using marker_lists::Regions;

std::string BytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string ProfileString(const char* section, const char* name)
{
    return AfxGetApp()->GetProfileString(section, name, "<none>").GetString();
}

int ProfileInt(const char* section, const char* name)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, name, -1));
}

// A document as the framework makes one; the tests drive it directly.
std::unique_ptr<CAudioDoc> NewDoc()
{
    return std::make_unique<CAudioDoc>();
}

class AudioDocFiles : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TheTestApp();
        // The program's own dialogs, as the program hands them to documents.
        static CExFileDialogService dialogs;
        SetFileDialogService(&dialogs);
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
        RemoveLeftoverFakeValues();
    }
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        TheTestApp().m_buttons.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }
    void TearDown() override
    {
        TheTestApp().m_answer = IDOK;
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }

    // A sine made by sox: rate, channels, seconds.
    std::string MakeWave(const std::string& name, int rate, int channels, double seconds)
    {
        const std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels)
            + " -b 16 " + m_folder.unixPath(name) + " synth " + std::to_string(seconds) + " sine 440 vol 0.5";
        EXPECT_EQ(unix_tools::run(command), 0) << command;
        return m_folder.path(name);
    }

    // What soxi says about the file, one value.
    std::string Soxi(const std::string& name, const char* option)
    {
        const std::string out = name + ".soxi";
        unix_tools::run("soxi " + std::string(option) + " " + m_folder.unixPath(name) + " > " + m_folder.unixPath(out));
        std::string value;
        std::ifstream(m_folder.path(out)) >> value;
        return value;
    }

    // A recording with labels, a region, sampler loops, tags and tempo.
    std::unique_ptr<CAudioDoc> MarkedRecording()
    {
        auto doc = NewDoc();
        EXPECT_TRUE(doc->OnOpenDocument(MakeWave("in.wav", 8000, 1, 4.0).c_str()));
        CComQIPtr<ILabelList> labels(doc->m_pAudio);
        labels->Add(1000, CComBSTR(L"One"));
        labels->Add(20000, CComBSTR(L"Two"));
        CComQIPtr<IMarkerList> regions(doc->m_pAudio);
        regions->Add(2000, 4000, CComBSTR(L"Verse"));
        CComQIPtr<ILoopList> loops(doc->m_pAudio);
        loops->AddCounted(6000, 9000, 3);
        loops->SetSamplerInfo(64, 0x40000000);
        doc->m_strTitle = "Title";
        doc->m_strArtist = "Artist";
        doc->m_strAlbum = "Album";
        doc->m_strYear = "1999";
        doc->m_strGenre = "Blues";
        doc->m_nKey = 5;
        doc->m_nBeatsPerBar = 3;
        doc->m_nBeatUnit = 8;
        doc->m_nBeatCount = 8;
        doc->m_fTempo = 99.0f;
        return doc;
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
};

TEST_F(AudioDocFiles, SavedWaveOpensWithItsSamplesLabelsLoopsTagsAndTempo)
{
    auto original = MarkedRecording();
    const std::string out = m_folder.path("out.wav");
    original->SetModifiedFlag(TRUE);
    ASSERT_TRUE(original->SaveAudio(out.c_str(), nullptr, nullptr));
    EXPECT_TRUE(TheTestApp().m_messages.empty());

    // Saving the whole recording makes the file the document's own.
    EXPECT_STREQ(original->GetTitle(), "out.wav");
    EXPECT_STREQ(original->GetPathName(), out.c_str());
    EXPECT_FALSE(original->IsModified());

    // sox reads the same samples back.
    EXPECT_EQ(Soxi("out.wav", "-r"), "8000");
    EXPECT_EQ(Soxi("out.wav", "-c"), "1");
    EXPECT_EQ(Soxi("out.wav", "-s"), "32000");
    EXPECT_EQ(unix_tools::run("sox " + m_folder.unixPath("in.wav") + " -t raw " + m_folder.unixPath("in.raw")
                  + " && sox " + m_folder.unixPath("out.wav") + " -t raw " + m_folder.unixPath("out.raw") + " && cmp "
                  + m_folder.unixPath("in.raw") + " " + m_folder.unixPath("out.raw")),
        0);

    auto reopened = NewDoc();
    ASSERT_TRUE(reopened->OnOpenDocument(out.c_str()));
    EXPECT_EQ(reopened->GetLength(), 32000);
    EXPECT_EQ(reopened->GetSampleRate(), 8000);
    EXPECT_EQ(Labels(reopened->m_pAudio), Labels(original->m_pAudio));
    EXPECT_EQ(Loops(reopened->m_pAudio), Loops(original->m_pAudio));
    long note = 0, fraction = 0;
    CComQIPtr<ILoopList>(reopened->m_pAudio)->GetSamplerInfo(&note, &fraction);
    EXPECT_EQ(note, 64);
    EXPECT_EQ(fraction, 0x40000000);
    EXPECT_STREQ(reopened->m_strTitle, "Title");
    EXPECT_STREQ(reopened->m_strArtist, "Artist");
    EXPECT_STREQ(reopened->m_strAlbum, "Album");
    EXPECT_STREQ(reopened->m_strYear, "1999");
    EXPECT_STREQ(reopened->m_strGenre, "Blues");
    EXPECT_EQ(reopened->m_nKey, 5);
    EXPECT_EQ(reopened->m_nBeatsPerBar, 3);
    EXPECT_EQ(reopened->m_nBeatUnit, 8);
    EXPECT_EQ(reopened->m_nBeatCount, 8);
    // 8 beats over the file's 4 seconds.
    EXPECT_FLOAT_EQ(reopened->m_fTempo, 120.0f);
    // The region travels in the loop list and comes back with it, so that
    // saving the opened file again does not lose it.
    EXPECT_EQ(Regions(reopened->m_pAudio), (std::vector<Region>{{2000, 4000, "Verse"}}));
    EXPECT_TRUE(reopened->m_undoList.empty());
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(AudioDocFiles, InsertBringsLabelsAndRegionsShiftedOrOneRegionNamedAfterTheFile)
{
    auto marked = MarkedRecording();
    const std::string take = m_folder.path("take.1.wav");
    ASSERT_TRUE(marked->SaveAudio(take.c_str(), nullptr, nullptr));
    const std::string plain = MakeWave("plain.wav", 8000, 1, 1.0);

    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(plain.c_str()));
    ASSERT_TRUE(doc->InsertAudioFile(take.c_str(), 500, FALSE));
    EXPECT_EQ(doc->GetLength(), 8000 + 32000);
    EXPECT_EQ(Labels(doc->m_pAudio), (std::vector<Label>{{1500, "One"}, {20500, "Two"}}));
    EXPECT_EQ(Regions(doc->m_pAudio), (std::vector<Region>{{2500, 4500, "Verse"}}));
    // Sampler loops, tags and tempo stay with the file.
    EXPECT_EQ(Loops(doc->m_pAudio).size(), 1u);
    EXPECT_STREQ(doc->m_strTitle, "");
    CStringList undo;
    doc->GetUndoNames(undo);
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_STREQ(undo.GetHead(), "Insert Audio File");

    // The one-region insert names its region after the file.
    auto other = NewDoc();
    ASSERT_TRUE(other->OnOpenDocument(plain.c_str()));
    CopyFileA(plain.c_str(), m_folder.path("noext").c_str(), FALSE);
    ASSERT_TRUE(other->InsertAudioFile(take.c_str(), 0, TRUE));
    ASSERT_TRUE(other->InsertAudioFile(m_folder.path("noext").c_str(), 0, TRUE));
    EXPECT_EQ(Regions(other->m_pAudio),
        (std::vector<Region>{{8000, 40000, "take.1"}, {0, 8000, "noext"}}));
    EXPECT_TRUE(Labels(other->m_pAudio).empty());
}

// A file of another sample rate or channel count would play at the wrong
// speed or not go in at all: it is refused, unless the recording is empty
// and can take the file's format.
TEST_F(AudioDocFiles, InsertRefusesAnotherFormatUnlessTheRecordingIsEmpty)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(MakeWave("plain.wav", 8000, 1, 1.0).c_str()));
    for (const std::string& other : {MakeWave("faster.wav", 16000, 1, 0.5), MakeWave("stereo.wav", 8000, 2, 0.5)}) {
        TheTestApp().m_messages.clear();
        EXPECT_FALSE(doc->InsertAudioFile(other.c_str(), 100, FALSE)) << other;
        EXPECT_EQ(TheTestApp().m_messages,
            (std::vector<std::string>{"The file format of " + other + " is not supported by V-EKO Tarnwick 5."}));
    }
    EXPECT_EQ(doc->GetLength(), 8000);
    EXPECT_EQ(doc->GetSampleRate(), 8000);
    EXPECT_TRUE(doc->m_undoList.empty());

    TheTestApp().m_messages.clear();
    auto empty = NewDoc();
    ASSERT_TRUE(empty->InsertAudioFile(m_folder.path("stereo.wav").c_str(), 0, FALSE));
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    EXPECT_EQ(empty->GetLength(), 4000);
    EXPECT_EQ(empty->GetSampleRate(), 8000);
    EXPECT_EQ(empty->GetChannelCount(), 2);
}

TEST_F(AudioDocFiles, CancelledImportLeavesTheRecordingAsItWas)
{
    const std::string plain = MakeWave("plain.wav", 8000, 1, 1.0);
    const std::string large = MakeWave("large.wav", 8000, 1, 600.0);
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(plain.c_str()));
    const CString pathBefore = doc->GetPathName();

    {
        // Cancels each import as soon as its progress dialog shows.
        CScript cancel([] {
            if (HWND progress = FindDialog("Please Wait"))
                SendMessageA(progress, WM_COMMAND, IDCANCEL, 0);
            return false;
        });
        EXPECT_FALSE(doc->InsertAudioFile(large.c_str(), 100, FALSE));
        auto other = NewDoc();
        EXPECT_FALSE(other->OnOpenDocument(large.c_str()));
        EXPECT_EQ(other->GetLength(), 0);
    }
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    EXPECT_EQ(doc->GetLength(), 8000);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(doc->GetPathName(), pathBefore);

    // The part read before the cancel does not reach the next import.
    ASSERT_TRUE(doc->InsertAudioFile(plain.c_str(), 0, FALSE));
    EXPECT_EQ(doc->GetLength(), 16000);
}

// A file that stops being readable while it is imported (a failing disk, a
// recording cut short under the reader) fails like a file the filter
// refuses, and nothing of it reaches the recording.
TEST_F(AudioDocFiles, ImportThatFailsPartWayBringsNothing)
{
    const std::string plain = MakeWave("plain.wav", 8000, 1, 1.0);
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(plain.c_str()));
    const std::string message = "The file format of " + m_folder.path("long.wav") + " is not supported by V-EKO Tarnwick 5.";

    for (bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insert" : "open");
        TheTestApp().m_messages.clear();
        const std::string long_ = MakeWave("long.wav", 8000, 1, 1200.0);
        // Cuts the file to two seconds after the filter has measured it and
        // just before the import starts reading.
        CBeforeDialogInit cut("Please Wait", [&] {
            const KernelHandle file(CreateFileA(long_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                nullptr, OPEN_EXISTING, 0, nullptr));
            LARGE_INTEGER size{};
            size.QuadPart = 44 + 2 * 8000 * 2;
            EXPECT_TRUE(file && SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
        });
        if (insert) {
            EXPECT_FALSE(doc->InsertAudioFile(long_.c_str(), 100, FALSE));
        } else {
            auto other = NewDoc();
            EXPECT_FALSE(other->OnOpenDocument(long_.c_str()));
            EXPECT_EQ(other->GetLength(), 0);
        }
        EXPECT_EQ(TheTestApp().m_messages, (std::vector<std::string>{message}));
    }
    EXPECT_EQ(doc->GetLength(), 8000);
    EXPECT_TRUE(doc->m_undoList.empty());
    EXPECT_FALSE(doc->IsModified());

    // What was read before the failure does not reach the next import.
    ASSERT_TRUE(doc->InsertAudioFile(plain.c_str(), 0, FALSE));
    EXPECT_EQ(doc->GetLength(), 16000);
}

// Tempo, metre and key as a file's acid chunk holds them; each value out of
// its range makes the document keep its own defaults.
TEST_F(AudioDocFiles, TempoInformationOutOfRangeIsNotTaken)
{
    const std::string plain = BytesOf(MakeWave("plain.wav", 8000, 1, 1.0));
    auto withAcid = [&](short key, short beatsPerBar, short beatUnit, long beatCount, float tempo) {
        std::string acid("acid\x18\0\0\0", 8);
        auto put = [&acid](const void* value, size_t size) { acid.append(static_cast<const char*>(value), size); };
        const long flags = 2, reserved = 0;
        const short rootNote = static_cast<short>(0x8000);
        put(&flags, 4);
        put(&key, 2);
        put(&rootNote, 2);
        put(&reserved, 4);
        put(&beatCount, 4);
        put(&beatUnit, 2);
        put(&beatsPerBar, 2);
        put(&tempo, 4);
        const std::string path = m_folder.path("tempo.wav");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << plain << acid;
        return path;
    };
    struct Case
    {
        const char* what;
        short key, beatsPerBar, beatUnit;
        long beatCount;
        float tempo;
        bool taken;
    } cases[] = {
        {"valid", 13, 7, 8, 0, 90.0f, true},
        {"no beats in a bar", 5, 0, 4, 0, 90.0f, false},
        {"negative beats in a bar", 5, -3, 4, 0, 90.0f, false},
        {"beat unit 0", 5, 3, 0, 0, 90.0f, false},
        {"beat unit 3", 5, 3, 3, 0, 90.0f, false},
        {"key beyond B", 14, 3, 4, 0, 90.0f, false},
        {"negative key", -1, 3, 4, 0, 90.0f, false},
        {"negative beat count", 5, 3, 4, -8, 90.0f, false},
        {"tempo 0", 5, 3, 4, 0, 0.0f, false},
        {"tempo not a number", 5, 3, 4, 0, std::numeric_limits<float>::quiet_NaN(), false},
        {"tempo infinite", 5, 3, 4, 0, std::numeric_limits<float>::infinity(), false},
    };
    AfxGetApp()->WriteProfileInt("TimeString", "Mode", CTimeString::BarsAndBeats);
    for (const Case& c : cases) {
        auto doc = NewDoc();
        ASSERT_TRUE(doc->OnOpenDocument(withAcid(c.key, c.beatsPerBar, c.beatUnit, c.beatCount, c.tempo).c_str()))
            << c.what;
        EXPECT_EQ(doc->m_nKey, c.taken ? c.key : 0) << c.what;
        EXPECT_EQ(doc->m_nBeatsPerBar, c.taken ? c.beatsPerBar : 4) << c.what;
        EXPECT_EQ(doc->m_nBeatUnit, c.taken ? c.beatUnit : 4) << c.what;
        EXPECT_EQ(doc->m_nBeatCount, 0) << c.what;
        EXPECT_FLOAT_EQ(doc->m_fTempo, c.taken ? c.tempo : 120.0f) << c.what;
        // Bars and beats can be shown for every file.
        CTimeString time;
        doc->InitTimeString(time);
        time.Format(12345);
        EXPECT_FALSE(time.IsEmpty()) << c.what;
    }
    AfxGetApp()->WriteProfileInt("TimeString", "Mode", 0);
}

TEST_F(AudioDocFiles, SavingASelectionLeavesTheDocumentAsItWas)
{
    auto doc = NewDoc();
    const std::string in = MakeWave("in.wav", 8000, 2, 1.0);
    ASSERT_TRUE(doc->OnOpenDocument(in.c_str()));
    doc->SetTitle("in.wav");
    doc->SetPathName(in.c_str(), FALSE);
    doc->SetModifiedFlag(TRUE);

    CComPtr<IAudioObject> selection;
    ASSERT_EQ(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &selection), S_OK);
    ASSERT_EQ(doc->m_pAudio->CopyRange(selection, 1000, 3500), S_OK);
    ASSERT_TRUE(doc->SaveAudio(m_folder.path("part.wav").c_str(), nullptr, selection));

    EXPECT_EQ(Soxi("part.wav", "-s"), "2500");
    EXPECT_EQ(Soxi("part.wav", "-c"), "2");
    EXPECT_STREQ(doc->GetTitle(), "in.wav");
    EXPECT_STREQ(doc->GetPathName(), in.c_str());
    EXPECT_TRUE(doc->IsModified());

    // The selection can also become the whole recording, outside the history.
    ASSERT_TRUE(doc->LoadFromStorage(selection));
    EXPECT_EQ(doc->GetLength(), 2500);
    EXPECT_TRUE(doc->m_undoList.empty());
}

TEST_F(AudioDocFiles, FailedSaveKeepsTheOldFileAndTheDocumentUnchanged)
{
    const std::string target = MakeWave("old.wav", 8000, 1, 0.5);
    const std::string oldBytes = BytesOf(target);
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(MakeWave("in.wav", 8000, 1, 1.0).c_str()));
    doc->SetModifiedFlag(TRUE);
    const std::string message =
        "V-EKO Tarnwick 5 cannot save the file " + target
        + ". Please make sure that the file is not opened in another application.";

    // Read-only.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(doc->SaveAudio(target.c_str(), nullptr, nullptr));
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Held open by another program that lets nobody write.
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(doc->SaveAudio(target.c_str(), nullptr, nullptr));
    CloseHandle(held);

    EXPECT_EQ(TheTestApp().m_messages, (std::vector<std::string>{message, message}));
    EXPECT_EQ(BytesOf(target), oldBytes);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STRNE(doc->GetPathName(), target.c_str());
}

TEST_F(AudioDocFiles, ClosingAModifiedRecordingFollowsTheAnswerToSaveChanges)
{
    const std::string path = MakeWave("take.wav", 8000, 1, 0.5);
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    doc->SetPathName(path.c_str());   // as the framework does after opening
    CComQIPtr<ILabelList> labels(doc->m_pAudio);
    labels->Add(100, CComBSTR(L"New"));
    doc->SetModifiedFlag(TRUE);
    CTestApp& app = TheTestApp();

    // Cancel: the document stays open and modified, the file untouched.
    const std::string oldBytes = BytesOf(path);
    app.m_messages.clear();
    app.m_buttons.clear();
    app.m_answer = IDCANCEL;
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(BytesOf(path), oldBytes);
    // The question's text is a framework string the program's own resources
    // carry; this test program has only the core's, so the buttons tell it.
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_buttons, (std::vector<UINT>{MB_YESNOCANCEL}));

    // Yes, but the file cannot be written: the document stays open.
    app.m_messages.clear();
    app.m_answer = IDYES;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(doc->SaveModified());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(BytesOf(path), oldBytes);
    ASSERT_EQ(app.m_messages.size(), 2u);
    EXPECT_NE(app.m_messages[1].find("cannot save the file " + path), std::string::npos) << app.m_messages[1];

    // Yes: saved into its own file, which now holds the change.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    auto reopened = NewDoc();
    ASSERT_TRUE(reopened->OnOpenDocument(path.c_str()));
    EXPECT_EQ(Labels(reopened->m_pAudio), (std::vector<Label>{{100, "New"}}));

    // No: closes without saving. The change stays marked until the document
    // is gone: when another document calls the exit off, the next close asks
    // again. Nothing is asked once nothing changed.
    labels->Add(200, CComBSTR(L"Dropped"));
    doc->SetModifiedFlag(TRUE);
    const std::string savedBytes = BytesOf(path);
    app.m_messages.clear();
    app.m_answer = IDNO;
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(BytesOf(path), savedBytes);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(app.m_messages.size(), 2u);
    doc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(app.m_messages.size(), 2u);
}

TEST_F(AudioDocFiles, InTheWizardClosingAsksOnlyWhetherToLeave)
{
    CString question;
    question.LoadString(IDS_CLOSE_WIZARD);
    auto doc = NewDoc();
    doc->m_bWizardMode = true;
    CTestApp& app = TheTestApp();
    const struct {
        int answer;
        BOOL closes;
    } cases[] = {{IDYES, TRUE}, {IDNO, FALSE}};
    for (const auto& c : cases) {
        app.m_messages.clear();
        app.m_buttons.clear();
        app.m_answer = c.answer;
        EXPECT_EQ(doc->SaveModified(), c.closes) << c.answer;
        EXPECT_EQ(app.m_messages, (std::vector<std::string>{question.GetString()}));
        EXPECT_EQ(app.m_buttons, (std::vector<UINT>{MB_YESNO}));
    }
}

TEST_F(AudioDocFiles, FilesWithoutAFilterOrOfUnsupportedShapeAreRefused)
{
    const std::string text = m_folder.path("notes.txt");
    std::ofstream(text) << "not audio";
    const std::string surround = MakeWave("surround.wav", 8000, 3, 0.1);

    for (const std::string& path : {text, surround}) {
        TheTestApp().m_messages.clear();
        auto doc = NewDoc();
        EXPECT_FALSE(doc->OnOpenDocument(path.c_str())) << path;
        EXPECT_FALSE(doc->InsertAudioFile(path.c_str(), 0, TRUE)) << path;
        const std::string message = "The file format of " + path + " is not supported by V-EKO Tarnwick 5.";
        EXPECT_EQ(TheTestApp().m_messages, (std::vector<std::string>{message, message}));
        EXPECT_EQ(doc->GetLength(), 0);
    }

    // Saving to an extension that no export filter takes names the path too.
    TheTestApp().m_messages.clear();
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(MakeWave("in.wav", 8000, 1, 0.1).c_str()));
    const std::string ogg = m_folder.path("out.ogg");
    EXPECT_FALSE(doc->SaveAudio(ogg.c_str(), nullptr, nullptr));
    EXPECT_EQ(TheTestApp().m_messages,
        (std::vector<std::string>{"The file format of " + ogg + " is not supported by V-EKO Tarnwick 5."}));
    EXPECT_EQ(GetFileAttributesA(ogg.c_str()), INVALID_FILE_ATTRIBUTES);

    // A filter that cannot store the recording's sample format.
    TheTestApp().m_messages.clear();
    FakeFilterList list(true);
    const CLSID picky = list.Add({"Picky (*.pky)|*.pky|", "*.pky", 100, S_OK, VARIANT_TRUE, S_OK, VARIANT_FALSE,
        VARIANT_FALSE, E_INVALIDARG});
    CComPtr<IExportFilter> filter;
    ASSERT_EQ(CreateEngineObject(picky, IID_IExportFilter, &filter), S_OK);
    EXPECT_FALSE(doc->SaveAudio(m_folder.path("out.pky").c_str(), filter, nullptr));
    CString sampleFormat;
    sampleFormat.LoadString(IDS_SAMPLE_FORMAT_NOT_SAVED);
    EXPECT_EQ(TheTestApp().m_messages, (std::vector<std::string>{sampleFormat.GetString()}));

    // A filter that does not implement the call (the MP3 encoder) is asked
    // to write: the fake's refusal to open is what the user hears of.
    TheTestApp().m_messages.clear();
    const CLSID indifferent = list.Add({"Indifferent (*.ind)|*.ind|", "*.ind", 100, S_OK, VARIANT_TRUE, S_OK,
        VARIANT_FALSE, VARIANT_FALSE, E_NOTIMPL});
    filter.Release();
    ASSERT_EQ(CreateEngineObject(indifferent, IID_IExportFilter, &filter), S_OK);
    const std::string ind = m_folder.path("out.ind");
    EXPECT_FALSE(doc->SaveAudio(ind.c_str(), filter, nullptr));
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_NE(TheTestApp().m_messages[0].find("cannot save the file " + ind), std::string::npos)
        << TheTestApp().m_messages[0];
}

// Answers every warning box that appears: records its text, ticks "don't
// show again" when asked to, and presses OK.
class WarningAnswerer
{
public:
    explicit WarningAnswerer(bool bDontShowAgain)
        : m_script([this, bDontShowAgain] {
              if (HWND box = FindDialog("V-EKO Tarnwick 5 Warning")) {
                  char text[512] = "";
                  GetDlgItemTextA(box, IDC_WARNING_TEXT, text, sizeof text);
                  m_texts.push_back(text);
                  if (bDontShowAgain)
                      CheckDlgButton(box, IDC_WARNING_DONT_SHOW, BST_CHECKED);
                  SendMessageA(box, WM_COMMAND, IDOK, 0);
              }
              return false;
          })
    {
    }

    std::vector<std::string> m_texts;

private:
    CScript m_script;
};

TEST_F(AudioDocFiles, EachWarningRemembersItsOwnDontShowChoice)
{
    CString lossyText, labelsText;
    lossyText.LoadString(IDS_LOSSY_SAVE);
    labelsText.LoadString(IDS_LABELS_NOT_SAVED);
    auto doc = MarkedRecording();
    FakeFilterList list(true);
    const CLSID lossyClass = list.Add({"Lossy (*.lsy)|*.lsy|", "*.lsy", 100, S_OK, VARIANT_TRUE, S_OK,
        VARIANT_FALSE, VARIANT_TRUE});
    CComPtr<IExportFilter> lossy;
    ASSERT_EQ(CreateEngineObject(lossyClass, IID_IExportFilter, &lossy), S_OK);
    const std::string aiff = m_folder.path("out.aif");

    {
        // AIFF keeps no labels: the labels warning, switched off from now on.
        WarningAnswerer answer(true);
        EXPECT_TRUE(doc->SaveAudio(aiff.c_str(), nullptr, nullptr));
        EXPECT_EQ(answer.m_texts, (std::vector<std::string>{labelsText.GetString()}));
    }
    EXPECT_EQ(ProfileInt("Warnings", "LabelsSave"), 1);
    EXPECT_EQ(ProfileInt("Warnings", "LossySave"), 0);
    EXPECT_EQ(Soxi("out.aif", "-s"), "32000");
    {
        // The lossy warning still shows (the fake filter then fails to open
        // the file); the labels warning does not.
        WarningAnswerer answer(false);
        EXPECT_FALSE(doc->SaveAudio(m_folder.path("out.lsy").c_str(), lossy, nullptr));
        EXPECT_TRUE(doc->SaveAudio(aiff.c_str(), nullptr, nullptr));
        EXPECT_EQ(answer.m_texts, (std::vector<std::string>{lossyText.GetString()}));
    }
    EXPECT_EQ(ProfileInt("Warnings", "LabelsSave"), 1);
    EXPECT_EQ(ProfileInt("Warnings", "LossySave"), 0);
}

// The index (1-based) of the save dialog's type whose description starts so.
int SaveTypeIndex(const CAudioDoc& doc, const char* description)
{
    const std::string types = doc.m_strSaveFilter.GetString();
    const size_t at = types.find(description);
    EXPECT_NE(at, std::string::npos) << description;
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(types.begin(), types.begin() + at, '|') / 2);
}

TEST_F(AudioDocFiles, SaveAsTheFirstTimeThenSaveWithoutADialog)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(MakeWave("in.wav", 8000, 1, 0.5).c_str()));
    doc->ClearPathName();
    doc->SetTitle("Recording 1");
    AfxGetApp()->WriteProfileString("General", "LastAudioDir", m_folder.path("").c_str());
    // The save dialog's types come in the registry's order: choose WAVE.
    const int waveIndex = SaveTypeIndex(*doc, "Wave Audio (*.wav)");
    ASSERT_NE(waveIndex, 0);
    AfxGetApp()->WriteProfileInt("General", "LastSaveFilter", waveIndex);

    // Answers each save dialog that appears: takes note of the offered name,
    // types "take1" and presses Save.
    int dialogs = 0;
    std::string defaultName;
    HWND answered = nullptr;
    CScript script([&] {
        HWND dialog = FindDialog("Save As");
        if (!dialog || dialog == answered)
            return false;
        HWND name = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13);
        char text[MAX_PATH] = "";
        GetWindowTextA(name, text, sizeof text);
        if (!*text)
            return false;   // not filled in yet
        ++dialogs;
        answered = dialog;
        defaultName = text;
        SetWindowTextA(name, "take1");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return false;
    });
    doc->OnFileSave();
    const std::string saved = m_folder.path("take1.wav");
    EXPECT_EQ(dialogs, 1);
    // The initial type already gave the name its extension.
    EXPECT_EQ(defaultName, "Recording 1.wav");
    EXPECT_STREQ(doc->GetPathName(), saved.c_str());
    EXPECT_EQ(Soxi("take1.wav", "-s"), "4000");
    EXPECT_EQ(ProfileString("General", "LastAudioDir") + "\\", m_folder.path(""));
    EXPECT_EQ(ProfileInt("General", "LastSaveFilter"), waveIndex);

    // Now the document has a path: Save writes there without asking.
    DeleteFileA(saved.c_str());
    doc->OnFileSave();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Soxi("take1.wav", "-s"), "4000");
}

TEST_F(AudioDocFiles, TheTypeChosenInTheSaveDialogIsTheFormatWritten)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc->OnOpenDocument(MakeWave("in.wav", 8000, 1, 0.5).c_str()));
    doc->ClearPathName();
    doc->SetTitle("Recording 1");
    AfxGetApp()->WriteProfileString("General", "LastAudioDir", m_folder.path("").c_str());
    AfxGetApp()->WriteProfileInt("General", "LastSaveFilter", SaveTypeIndex(*doc, "Wave Audio (*.wav)"));
    const int aiffIndex = SaveTypeIndex(*doc, "AIFF Audio (*.aif;*.aiff)");

    // Picks the AIFF type in the list as a click does, waits for the name
    // to follow it, then names the file and saves.
    std::string nameAfterChange;
    int step = 0;
    CScript script([&] {
        HWND dialog = FindDialog("Save As");
        if (!dialog)
            return false;
        HWND name = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13);
        char text[MAX_PATH] = "";
        GetWindowTextA(name, text, sizeof text);
        if (step == 0) {
            if (std::string(text) != "Recording 1.wav")
                return false;
            HWND types = GetDlgItem(dialog, cmb1);
            SendMessageA(types, CB_SETCURSEL, aiffIndex - 1, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
            ++step;
            return false;
        }
        if (std::string(text) != "Recording 1.aif")
            return false;
        nameAfterChange = text;
        SetWindowTextA(name, "take1");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    doc->OnFileSaveAs();
    EXPECT_EQ(nameAfterChange, "Recording 1.aif");
    EXPECT_STREQ(doc->GetPathName(), m_folder.path("take1.aif").c_str());
    EXPECT_EQ(ProfileInt("General", "LastSaveFilter"), aiffIndex);
    EXPECT_EQ(Soxi("take1.aif", "-t"), "aiff");
    EXPECT_EQ(Soxi("take1.aif", "-r"), "8000");
    EXPECT_EQ(Soxi("take1.aif", "-s"), "4000");
    EXPECT_EQ(unix_tools::run("sox " + m_folder.unixPath("in.wav") + " -t raw " + m_folder.unixPath("in.raw")
                  + " && sox " + m_folder.unixPath("take1.aif") + " -t raw " + m_folder.unixPath("out.raw")
                  + " && cmp " + m_folder.unixPath("in.raw") + " " + m_folder.unixPath("out.raw")),
        0);
}

TEST_F(AudioDocFiles, OpenDialogHandsBackEveryChosenFileAndRemembersTheFolder)
{
    MakeWave("a.wav", 8000, 1, 0.1);
    MakeWave("b.wav", 8000, 1, 0.1);
    std::string folder = m_folder.path("");
    folder.pop_back();   // no closing backslash, as the program stores it
    AfxGetApp()->WriteProfileString("General", "LastAudioDir", folder.c_str());
    AfxGetApp()->WriteProfileInt("General", "LastOpenFilter", 1);

    bool playEnabled = false, stopEnabled = true, playHasIcon = false;
    CScript script([&] {
        HWND dialog = FindDialog("Insert Files");
        if (!dialog)
            return false;
        HWND play = nullptr, stop = nullptr;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgItem(child, IDC_PREVIEW_PLAY)) {
                play = GetDlgItem(child, IDC_PREVIEW_PLAY);
                stop = GetDlgItem(child, IDC_PREVIEW_STOP);
            }
        }
        if (!play || !stop)
            return false;
        playEnabled = IsWindowEnabled(play);
        stopEnabled = IsWindowEnabled(stop);
        playHasIcon = SendMessageA(play, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
        HWND name = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13);
        SetWindowTextA(name, "\"b.wav\" \"a.wav\"");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    CStringList paths;
    paths.AddTail("kept");
    ASSERT_TRUE(CAudioDoc::PromptForOpenFiles("Insert Files", paths));

    std::vector<std::string> got;
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;)
        got.push_back(paths.GetNext(pos).GetString());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "kept");
    std::sort(got.begin() + 1, got.end());
    EXPECT_EQ(got[1], m_folder.path("a.wav"));
    EXPECT_EQ(got[2], m_folder.path("b.wav"));
    EXPECT_TRUE(playEnabled);
    EXPECT_FALSE(stopEnabled);
    EXPECT_TRUE(playHasIcon);
    // With several files the folder is theirs, not its parent.
    EXPECT_EQ(ProfileString("General", "LastAudioDir"), folder);
    EXPECT_EQ(ProfileInt("General", "LastOpenFilter"), 1);
}

} // namespace
