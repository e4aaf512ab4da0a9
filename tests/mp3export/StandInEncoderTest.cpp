// What the filter hands the encoder, seen through the stand-in lame_enc.dll
// (FakeLameEncoder.cpp) in a copy of this program placed beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "ExportTestSupport.h"
#include "LameEncoderLibrary.h"
#include "ScratchFolder.h"
#include "TestSupport.h"

namespace {

// The stand-in's output: chunks of samples, the configuration record it was
// given, and what follows (the tag). The VBR header step overwrote the first
// record's marker with "HDR!".
struct StandInOutput
{
    std::string head;
    std::vector<std::vector<short>> chunks;
    BE_CONFIG config = {};
    std::string tag;
    bool wellFormed = false;
};

StandInOutput Parse(const std::string& bytes)
{
    StandInOutput output;
    output.head = bytes.substr(0, 4);
    size_t offset = 0;
    while (offset + 8 <= bytes.size()) {
        const std::string marker = offset == 0 ? "" : bytes.substr(offset, 4);
        if (marker == "CONF" || (offset == 0 && bytes.size() == 4 + sizeof(BE_CONFIG) + 128)) {
            if (offset + 4 + sizeof(BE_CONFIG) > bytes.size())
                return output;
            std::memcpy(&output.config, bytes.data() + offset + 4, sizeof(BE_CONFIG));
            output.tag = bytes.substr(offset + 4 + sizeof(BE_CONFIG));
            output.wellFormed = output.tag.size() == 128;
            return output;
        }
        DWORD samples = 0;
        std::memcpy(&samples, bytes.data() + offset + 4, 4);
        if (offset + 8 + samples * 2 > bytes.size())
            return output;
        std::vector<short> chunk(samples);
        std::memcpy(chunk.data(), bytes.data() + offset + 8, samples * 2);
        output.chunks.push_back(chunk);
        offset += 8 + samples * 2;
    }
    return output;
}

class StandInEncoderRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_com.Ok());
        ASSERT_EQ(CreateFilter(m_filter), S_OK);
    }

    TestAudioReader& Reader(short channels, LONGLONG length, TestAudioReader::Signal signal)
    {
        m_readers.push_back(std::make_unique<TestAudioReader>(44100, channels, length, std::move(signal)));
        return *m_readers.back();
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
    std::vector<std::unique_ptr<TestAudioReader>> m_readers;
    Ref<IExportFilter> m_filter;
};

TEST_F(StandInEncoderRun, DISABLED_ChunksSamplesAndConfiguration)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {-1.0f, 0.0f, 1.0f, 0.5f, -2.0f, nan, 2.0f, -0.5f};
    const short expected[] = {-32767, 0, 32767, 16384, -32768, 32767, 32767, -16383};
    const LONGLONG length = 2 * 1152 + 100;
    TestAudioReader& reader =
        Reader(2, length, [&](LONGLONG frame, int channel) { return values[(frame * 2 + channel) % 8]; });
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("out.mp3"), reader, {"T", "", "", "", "Cult"}), S_OK);

    const auto reads = reader.Reads();
    const std::vector<std::pair<LONGLONG, ULONG>> expectedReads = {{0, 2304}, {1152, 2304}, {2304, 200}};
    EXPECT_EQ(reads, expectedReads);

    const StandInOutput output = Parse(ReadWholeFile(m_folder.Path("out.mp3")));
    ASSERT_TRUE(output.wellFormed);
    EXPECT_EQ(output.head, "HDR!");
    ASSERT_EQ(output.chunks.size(), 3u);
    size_t index = 0;
    for (const auto& chunk : output.chunks)
        for (short sample : chunk)
            ASSERT_EQ(sample, expected[index++ % 8]) << "sample " << index - 1;
    EXPECT_EQ(index, static_cast<size_t>(length * 2));

    const BE_CONFIG& config = output.config;
    EXPECT_EQ(config.dwConfig, 256u);
    EXPECT_EQ(config.dwStructVersion, 1u);
    EXPECT_EQ(config.dwStructSize, 331u);
    EXPECT_EQ(config.dwSampleRate, 44100u);
    EXPECT_EQ(config.nMode, 0);
    EXPECT_EQ(config.dwBitrate, 128u);
    EXPECT_EQ(config.dwMaxBitrate, 0u);
    EXPECT_EQ(config.nPreset, -1);
    EXPECT_EQ(config.dwMpegVersion, 1u);
    EXPECT_EQ(config.bOriginal, TRUE);
    EXPECT_EQ(config.bWriteVBRHeader, TRUE);
    EXPECT_EQ(config.bEnableVBR, FALSE);
    EXPECT_EQ(config.nVBRQuality, 0);
    EXPECT_EQ(output.tag.substr(0, 4), std::string("TAGT", 4));
    EXPECT_EQ(static_cast<unsigned char>(output.tag[127]), 58);

    Ref<ICoreTask> task;
    ASSERT_EQ(m_filter->QueryInterface(IID_ICoreTask, task.OutVoid()), S_OK);
    float progress = 0;
    EXPECT_EQ(task->GetProgress(&progress), S_OK);
    EXPECT_EQ(progress, 1.0f); // the short last chunk does not overshoot
}

TEST_F(StandInEncoderRun, DISABLED_MonoIsEncodedInModeThreeForThatExportOnly)
{
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(),
                                 [](HWND dialog) {
                                     SendDlgItemMessageA(dialog, 205, CB_SETCURSEL, 2, 0);
                                     SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                                 }),
              S_OK);
    TestAudioReader& mono = Reader(1, 1200, [](LONGLONG, int) { return 0.25f; });
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("mono.mp3"), mono), S_OK);
    const StandInOutput monoOutput = Parse(ReadWholeFile(m_folder.Path("mono.mp3")));
    ASSERT_TRUE(monoOutput.wellFormed);
    EXPECT_EQ(monoOutput.config.nMode, 3);
    ASSERT_EQ(monoOutput.chunks.size(), 2u);
    EXPECT_EQ(monoOutput.chunks[0].size(), 1152u);
    EXPECT_EQ(monoOutput.chunks[1].size(), 48u);
    EXPECT_EQ(monoOutput.chunks[1][0], 8192);

    TestAudioReader& stereo = Reader(2, 10, [](LONGLONG, int) { return 0.0f; });
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("stereo.mp3"), stereo), S_OK);
    EXPECT_EQ(Parse(ReadWholeFile(m_folder.Path("stereo.mp3"))).config.nMode, 2);
}

TEST_F(StandInEncoderRun, DISABLED_EncoderFailuresLeaveTheTargetAlone)
{
    for (const char* step : {"init", "encode", "flush"}) {
        SetEnvironmentVariableA("FAKE_LAME_FAIL", step);
        const std::string name = std::string(step) + ".mp3";
        WriteWholeFile(m_folder.Path(name), "previous");
        TestAudioReader& reader = Reader(2, 5000, [](LONGLONG, int) { return 0.1f; });
        const HRESULT result = ExportThroughFilter(m_filter.Get(), m_folder.Path(name), reader);
        EXPECT_TRUE(FAILED(result)) << step;
        EXPECT_NE(result, E_FAIL) << step; // the encoder's failure, not a missing length
        EXPECT_EQ(ReadWholeFile(m_folder.Path(name)), "previous") << step;
    }
    SetEnvironmentVariableA("FAKE_LAME_FAIL", nullptr);
    EXPECT_EQ(m_folder.Files(), (std::vector<std::string>{"encode.mp3", "flush.mp3", "init.mp3"}));
}

TEST(StandInEncoder, SeesWhatTheFilterHandsTheEncoder)
{
    ScratchFolder folder;
    ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("halvex_tests.exe").c_str(),
                          folder.Path("halvex_tests.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("fake-lame\\lame_enc.dll").c_str(),
                          folder.Path("lame_enc.dll").c_str(), FALSE));
    EXPECT_EQ(testing_support::RunProcess("\"" + folder.Path("halvex_tests.exe") +
                                          "\" --gtest_brief=1 --gtest_also_run_disabled_tests "
                                          "--gtest_filter=StandInEncoderRun.DISABLED_*"),
              0);
}

} // namespace
