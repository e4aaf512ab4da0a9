// The import and export filters through COM, as the program finds and runs
// them, checked against sox and against the file bytes.
#include "EngineServerSupport.h"
#include "classlib/core/RegistryKey.h"
#include "TestSupport.h"
#include "UnixTools.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

using namespace engine_test;

namespace {

// The program's lookup: the listed filter of the highest priority whose
// CanOpen answers exactly S_OK.
CComPtr<IImportFilter> FindImportFilter(const std::string& path)
{
    CComPtr<IImportFilter> chosen;
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "Software\\V-EKO\\Tarnwick 5\\Import Filters", KEY_READ))
        return chosen;
    short best = -1;
    char name[100], data[100];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key.Get(), i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize))
            break;
        auto clsid = GuidFromString(data);
        if (type != REG_SZ || !clsid)
            continue;
        auto filter = Create<IImportFilter>(*clsid);
        short priority = -1;
        if (!filter || filter->CanOpen(CComBSTR(path.c_str())) != S_OK || FAILED(filter->GetPriority(&priority)))
            continue;
        if (priority > best) {
            best = priority;
            chosen = filter;
        }
    }
    return chosen;
}

class FilterServerTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
    unix_tools::ScratchFolder folder;

    // Saves an object through an export filter as the program does.
    HRESULT Save(const CLSID& filterClass, IUnknown* source, const std::string& path, long bits,
                 CComPtr<IExportFilter>* keep = nullptr)
    {
        auto filter = Create<IExportFilter>(filterClass);
        if (!filter)
            return E_FAIL;
        filter->SetSampleFormat(bits);
        const HRESULT opened = filter->Open(CComBSTR(path.c_str()), source);
        if (opened != S_OK)
            return opened;
        if (keep)
            *keep = filter;
        return RunToEnd(filter) ? S_OK : E_FAIL;
    }

};

TEST_F(FilterServerTest, RegistrationListsTheFilters)
{
    for (auto [list, clsid] : {std::pair{"Import Filters", &CLSID_WavImportFilter},
                               {"Import Filters", &CLSID_AiffImportFilter},
                               {"Export Filters", &CLSID_WavExportFilter},
                               {"Export Filters", &CLSID_AiffExportFilter}}) {
        RegistryKey key;
        ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, (std::string("Software\\V-EKO\\Tarnwick 5\\") + list).c_str(), KEY_READ),
                  ERROR_SUCCESS) << list;
        bool found = false;
        char name[100], data[100];
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
            if (RegEnumValueA(key.Get(), i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize))
                break;
            found |= type == REG_SZ && GuidFromString(data) == *clsid;
        }
        EXPECT_TRUE(found) << list << " " << GuidToString(*clsid);
    }

    auto wav = Create<IExportFilter>(CLSID_WavExportFilter);
    ASSERT_TRUE(wav);
    VARIANT_BOOL supported = VARIANT_FALSE;
    EXPECT_EQ(wav->SupportsExtension(CComBSTR(L"WAV"), &supported), S_OK);
    EXPECT_EQ(supported, VARIANT_TRUE);
    EXPECT_EQ(wav->SupportsExtension(CComBSTR(L"mp3"), &supported), S_OK);
    EXPECT_EQ(supported, VARIANT_FALSE);
    CComBSTR entry, pattern;
    EXPECT_EQ(wav->GetFilterString(&entry, &pattern), S_OK);
    EXPECT_EQ(entry.ToAnsi(), "Wave Audio (*.wav)|*.wav;*.wave|");
    EXPECT_EQ(pattern.ToAnsi(), "*.wav;*.wave");
}

// Only a format that keeps labels takes them: otherwise the program warns
// that saving loses them, rather than the filter dropping them silently.
TEST_F(FilterServerTest, OnlyWaveFiltersTakeLabels)
{
    for (auto [clsid, takes] : {std::pair{&CLSID_WavExportFilter, true}, {&CLSID_AiffExportFilter, false},
                                {&CLSID_BurnExportFilter, false}}) {
        auto filter = Create<IExportFilter>(*clsid);
        ASSERT_TRUE(filter);
        EXPECT_EQ(bool(CComQIPtr<ILabelList>(filter.p)), takes) << GuidToString(*clsid);
        EXPECT_EQ(bool(CComQIPtr<ILoopList>(filter.p)), takes) << GuidToString(*clsid);
        EXPECT_EQ(bool(CComQIPtr<IMetaDataWriter>(filter.p)), takes) << GuidToString(*clsid);
    }
}

// Labels, regions, loops, tags and tempo go out with the samples, sox reads
// the file, and the import filter that the lookup picks brings all back.
TEST_F(FilterServerTest, SaveAndOpenRoundTrip)
{
    const std::vector<float> samples = Sine(30000, 2, 441.0, 44100);
    auto object = ObjectWith(samples, 2);
    const std::string path = folder.path("round.wav");

    auto filter = Create<IExportFilter>(CLSID_WavExportFilter);
    ASSERT_EQ(filter->SetSampleFormat(24), S_OK);
    VARIANT_BOOL lossy = VARIANT_TRUE;
    EXPECT_EQ(filter->IsLossy(&lossy), S_OK);
    EXPECT_EQ(lossy, VARIANT_FALSE);
    ASSERT_EQ(filter->Open(CComBSTR(path.c_str()), object), S_OK);
    CComQIPtr<ILabelList> labels(filter.p);
    CComQIPtr<ILoopList> loops(filter.p);
    CComQIPtr<IMetaDataWriter> tags(filter.p);
    CComQIPtr<ITempoInfoWriter> tempo(filter.p);
    ASSERT_TRUE(labels && loops && tags && tempo);
    EXPECT_EQ(labels->Add(1000, CComBSTR(L"Intro")), S_OK);
    EXPECT_EQ(loops->Add(2000, 5000, CComBSTR(L"Verse")), S_OK);
    EXPECT_EQ(loops->AddCounted(100, 900, 4), S_OK);
    EXPECT_EQ(loops->SetSamplerInfo(69, 0x40000000), S_OK);
    EXPECT_EQ(tags->SetMetaData(CComBSTR(L"Title"), CComBSTR(L"Artist"), CComBSTR(L"Album"), CComBSTR(L"2001"),
                                CComBSTR(L"Rock")), S_OK);
    EXPECT_EQ(tempo->SetTempoInfo(64, 3, 4, 12, 90.0f), S_OK);
    ASSERT_TRUE(RunToEnd(filter));
    filter.Release();

    EXPECT_EQ(unix_tools::run("test $(soxi -s " + folder.unixPath("round.wav") + ") = 30000 && test $(soxi -b " +
                              folder.unixPath("round.wav") + ") = 24"), 0);

    auto import = FindImportFilter(path);
    ASSERT_TRUE(import);
    CComPtr<IUnknown> data = LoadThrough(import, path);
    ASSERT_TRUE(data);
    const std::vector<float> loaded = ReadAll(data);
    ASSERT_EQ(loaded.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(loaded[i], samples[i], 1.0f / 8388608.0f) << i;

    CComQIPtr<IImportFileInfo> info(import.p);
    LONG rate = 0, bits = 0;
    SHORT channels = 0;
    EXPECT_EQ(info->GetFormat(&rate, &channels), S_OK);
    EXPECT_EQ(info->GetSampleFormat(&bits), S_OK);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 24);

    CComQIPtr<ILabelList> inLabels(import.p);
    CComQIPtr<IMarkerList> inRegions(import.p);
    CComQIPtr<ILoopList> inLoops(import.p);
    LONGLONG pos = 0, start = 0, end = 0;
    CComBSTR name;
    LONG count = 0;
    ASSERT_EQ(inLabels->GetCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(inLabels->Get(0, &pos, &name), S_OK);
    EXPECT_EQ(pos, 1000);
    EXPECT_EQ(name.ToAnsi(), "Intro");
    ASSERT_EQ(inRegions->GetCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(inRegions->Get(0, &start, &end, &name), S_OK);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(2000LL, 5000LL));
    EXPECT_EQ(name.ToAnsi(), "Verse");
    // The loop list holds the region first, then the sampler loop.
    ASSERT_EQ(inLoops->GetCount(&count), S_OK);
    ASSERT_EQ(count, 2);
    SHORT kind = 0;
    LONG value = 0, note = 0, fraction = 0;
    EXPECT_EQ(inLoops->GetKind(0, &kind), S_OK);
    EXPECT_EQ(kind, LOOPKIND_REGION);
    EXPECT_EQ(inLoops->GetKind(1, &kind), S_OK);
    EXPECT_EQ(kind, LOOPKIND_SAMPLER);
    EXPECT_EQ(inLoops->Get(1, &start, &end, &name), S_OK);
    EXPECT_EQ(inLoops->GetValue(1, &value), S_OK);
    EXPECT_EQ(std::make_tuple(start, end, value), std::make_tuple(100LL, 900LL, 4L));
    EXPECT_EQ(inLoops->GetSamplerInfo(&note, &fraction), S_OK);
    EXPECT_EQ(std::make_pair(note, fraction), std::make_pair(69L, 0x40000000L));

    CComQIPtr<IMetaDataReader> inTags(import.p);
    CComBSTR title, artist, album, year, genre;
    ASSERT_EQ(inTags->GetMetaData(&title, &artist, &album, &year, &genre), S_OK);
    EXPECT_EQ(title.ToAnsi() + artist.ToAnsi() + album.ToAnsi() + year.ToAnsi() + genre.ToAnsi(),
              "TitleArtistAlbum2001Rock");
    CComQIPtr<ITempoInfoReader> inTempo(import.p);
    VARIANT_BOOL present = VARIANT_FALSE;
    SHORT key = 0, beatsPerBar = 0, beatUnit = 0;
    LONG beats = 0;
    float bpm = 0;
    ASSERT_EQ(inTempo->HasTempoInfo(&present), S_OK);
    EXPECT_EQ(present, VARIANT_TRUE);
    ASSERT_EQ(inTempo->GetTempoInfo(&key, &beatsPerBar, &beatUnit, &beats, &bpm), S_OK);
    EXPECT_EQ(std::make_tuple(key, beatsPerBar, beatUnit, beats, bpm), std::make_tuple(SHORT(64), SHORT(3), SHORT(4), 12L, 90.0f));
}

TEST_F(FilterServerTest, AiffFilterReadsWhatSoxWrites)
{
    ASSERT_EQ(unix_tools::run("sox -n -r 22050 -c 1 -b 16 " + folder.unixPath("tone.aiff") + " synth 0.5 sine 1000"), 0);
    const std::string path = folder.path("tone.aiff");
    auto import = FindImportFilter(path);
    ASSERT_TRUE(import);
    auto wav = Create<IImportFilter>(CLSID_WavImportFilter);
    EXPECT_EQ(wav->CanOpen(CComBSTR(path.c_str())), S_FALSE);
    CComPtr<IUnknown> data = LoadThrough(import, path);
    ASSERT_TRUE(data);
    EXPECT_EQ(ReadAll(data).size(), 11025u);
}

TEST_F(FilterServerTest, UnreadableFilesAreRefused)
{
    const std::string path = folder.path("broken.wav");
    std::ofstream(path, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt \x10\0\0\0";
    auto filter = Create<IImportFilter>(CLSID_WavImportFilter);
    EXPECT_EQ(filter->CanOpen(CComBSTR(path.c_str())), S_FALSE);
    EXPECT_LT(filter->Open(CComBSTR(path.c_str()), nullptr), 0);
    EXPECT_LT(filter->Open(CComBSTR(folder.path("missing.wav").c_str()), nullptr), 0);
    EXPECT_FALSE(FindImportFilter(path));
}

// An aborted save leaves the file that was there as it was, and nothing else.
TEST_F(FilterServerTest, AbortedSaveKeepsTheOldFile)
{
    const std::string path = folder.path("keep.wav");
    ASSERT_EQ(Save(CLSID_WavExportFilter, ObjectWith(Sine(100, 1, 100, 8000), 1, 8000), path, 16), S_OK);
    const auto size = std::filesystem::file_size(path);

    auto silence = Create<ISilenceGenerator>(CLSID_SilenceGenerator);
    ASSERT_EQ(silence->Prepare(LONGLONG(1) << 30, 44100, 2), S_OK);
    auto filter = Create<IExportFilter>(CLSID_WavExportFilter);
    ASSERT_EQ(filter->Open(CComBSTR(path.c_str()), silence), S_OK);
    CComQIPtr<ICoreTask> task(filter.p);
    ASSERT_EQ(task->Start(), S_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(task->Abort(), S_OK);
    VARIANT_BOOL running = VARIANT_TRUE;
    EXPECT_EQ(task->IsRunning(&running), S_OK);
    EXPECT_EQ(running, VARIANT_FALSE);
    filter.Release();
    task.Release();

    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(FilterServerTest, SaveIntoAMissingFolderFailsAtOpen)
{
    auto filter = Create<IExportFilter>(CLSID_WavExportFilter);
    EXPECT_LT(filter->Open(CComBSTR(folder.path("no such folder\\x.wav").c_str()), ObjectWith({0.0f}, 1)), 0);
}

// The CD burner's filter: audio of any format written into it comes out as
// a track image, 48 bytes of header and 16-bit stereo 44,100 Hz.
TEST_F(FilterServerTest, BurnFilterWritesATrackImage)
{
    const std::string path = folder.path("track.wav");
    auto filter = Create<IExportFilter>(CLSID_BurnExportFilter);
    ASSERT_EQ(filter->Open(CComBSTR(path.c_str()), nullptr), S_OK);
    CComQIPtr<IAudioWriter> writer(filter.p);
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->SetFormat(48000, 1), S_OK);
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    FloatBlock first(Sine(30000, 1, 1000, 48000));
    ASSERT_EQ(writer->WriteBlock(first.array.Get()), S_OK);
    ASSERT_EQ(writer->EndWrite(), S_OK);

    EXPECT_EQ(std::filesystem::file_size(path), 48u + 27562u * 4u);   // 30000 x 44100 / 48000 frames
    EXPECT_EQ(unix_tools::run("test $(soxi -r " + folder.unixPath("track.wav") + ") = 44100 && test $(soxi -c " +
                              folder.unixPath("track.wav") + ") = 2"), 0);
}

} // namespace
