// Exports through the filter with the real LAME encoder, decoded again by
// LAME's decoder on the Linux side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ExportTestSupport.h"
#include "ScratchFolder.h"
#include "TestSupport.h"

namespace {

const double kPi = 3.14159265358979323846;

TestAudioReader::Signal Sine(double frequency, double leftLevel, double rightLevel)
{
    return [=](LONGLONG frame, int channel) {
        const double level = channel == 0 ? leftLevel : rightLevel;
        return static_cast<float>(level * std::sin(2 * kPi * frequency * frame / 44100.0));
    };
}

class Mp3Export : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0); }

    void SetUp() override
    {
        ASSERT_TRUE(m_com.Ok());
        ASSERT_EQ(CreateFilter(m_filter), S_OK);
    }

    std::string ExportedFile(const std::string& name) { return ReadWholeFile(m_folder.Path(name)); }

    // Readers outlive the filter that holds them.
    TestAudioReader& Reader(LONG rate, short channels, LONGLONG length, TestAudioReader::Signal signal)
    {
        m_readers.push_back(std::make_unique<TestAudioReader>(rate, channels, length, std::move(signal)));
        return *m_readers.back();
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
    std::vector<std::unique_ptr<TestAudioReader>> m_readers;
    Ref<IExportFilter> m_filter;
};

TEST_F(Mp3Export, StereoSignalComesBackWithItsLengthAndLevels)
{
    const LONGLONG length = 66150; // 1.5 s
    TestAudioReader& reader = Reader(44100, 2, length, Sine(440, 0.5, 0.25));
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("sine.mp3"), reader), S_OK);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"sine.mp3"});

    DecodedAudio decoded;
    ASSERT_TRUE(DecodeMp3(m_folder.Path("sine.mp3"), decoded));
    EXPECT_EQ(decoded.rate, 44100);
    ASSERT_EQ(decoded.channels, 2);
    // The encoder's tag frame tells the decoder the exact length.
    EXPECT_NEAR(static_cast<double>(decoded.Frames()), static_cast<double>(length), 1152.0);
    EXPECT_NEAR(RootMeanSquare(decoded.samples[0]), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(RootMeanSquare(decoded.samples[1]), 0.25 / std::sqrt(2.0), 0.02);
}

TEST_F(Mp3Export, DefaultsGiveConstantBitRateStereoWithAnInfoFrame)
{
    TestAudioReader& reader = Reader(44100, 2, 44100, Sine(1000, 0.3, 0.3));
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("cbr.mp3"), reader), S_OK);
    const FirstFrame frame = ReadFirstFrame(ExportedFile("cbr.mp3"));
    ASSERT_TRUE(frame.found);
    EXPECT_EQ(frame.bitrateKbps, 128);
    EXPECT_EQ(frame.channelMode, 0);
    EXPECT_EQ(frame.marker, "Info");
}

TEST_F(Mp3Export, MonoSourceIsEncodedInMono)
{
    TestAudioReader& reader = Reader(44100, 1, 44100, Sine(440, 0.5, 0.5));
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("mono.mp3"), reader), S_OK);
    EXPECT_EQ(ReadFirstFrame(ExportedFile("mono.mp3")).channelMode, 3);
    DecodedAudio decoded;
    ASSERT_TRUE(DecodeMp3(m_folder.Path("mono.mp3"), decoded));
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_NEAR(RootMeanSquare(decoded.samples[0]), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(Mp3Export, FileEndsWithTheId3v1TagOfTheMetaData)
{
    TestAudioReader& reader = Reader(44100, 2, 4410, Sine(440, 0.1, 0.1));
    const Tags tags = {"A title that is longer than thirty bytes", "Artist", "Album", "2026-12", "hard ROCK"};
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("tagged.mp3"), reader, tags), S_OK);
    const std::string file = ExportedFile("tagged.mp3");
    ASSERT_GT(file.size(), 128u);
    const std::string tag = file.substr(file.size() - 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(tag.substr(3, 30), "A title that is longer than th");
    EXPECT_EQ(tag.substr(33, 30), "Artist" + std::string(24, '\0'));
    EXPECT_EQ(tag.substr(63, 30), "Album" + std::string(25, '\0'));
    EXPECT_EQ(tag.substr(93, 4), "2026");
    EXPECT_EQ(tag.substr(97, 30), std::string(30, '\0'));
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 79);
}

TEST_F(Mp3Export, EmptySourceGivesTheFlushedEncoderBytesAndTheTag)
{
    TestAudioReader& reader = Reader(44100, 2, 0, Sine(440, 0.1, 0.1));
    ASSERT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("empty.mp3"), reader), E_FAIL); // no progress
    const std::string file = ExportedFile("empty.mp3");
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(file.substr(file.size() - 128, 3), "TAG");
    EXPECT_TRUE(reader.Reads().empty());
}

TEST_F(Mp3Export, AbortRightAfterStartStillFinishesTheFile)
{
    TestAudioReader& reader = Reader(44100, 2, 44100LL * 600, Sine(440, 0.3, 0.3));
    ASSERT_EQ(m_filter->Open(Text(m_folder.Path("aborted.mp3")), &reader), S_OK);
    Ref<ICoreTask> task;
    ASSERT_EQ(m_filter->QueryInterface(IID_ICoreTask, task.OutVoid()), S_OK);
    ASSERT_EQ(task->Start(), S_OK);
    ASSERT_EQ(task->Abort(), S_OK);
    VARIANT_BOOL running = VARIANT_TRUE;
    ASSERT_EQ(task->IsRunning(&running), S_OK);
    EXPECT_EQ(running, VARIANT_FALSE);
    float progress = -1;
    ASSERT_EQ(task->GetProgress(&progress), S_OK);
    EXPECT_LT(progress, 0.5f);

    const std::string file = ExportedFile("aborted.mp3");
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(file.substr(file.size() - 128, 3), "TAG");
    EXPECT_EQ(ReadFirstFrame(file).marker, "Info");
    DecodedAudio decoded;
    ASSERT_TRUE(DecodeMp3(m_folder.Path("aborted.mp3"), decoded));
    EXPECT_LT(decoded.Frames(), 44100u * 300);
}

TEST_F(Mp3Export, ReplacesAnExistingFileOnlyWhenDone)
{
    WriteWholeFile(m_folder.Path("old.mp3"), "previous export");
    TestAudioReader& reader = Reader(44100, 2, 44100, Sine(440, 0.3, 0.3));
    ASSERT_EQ(m_filter->Open(Text(m_folder.Path("old.mp3")), &reader), S_OK);
    EXPECT_EQ(ExportedFile("old.mp3"), "previous export");
    EXPECT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("old.mp3"), reader), S_OK);
    EXPECT_TRUE(ReadFirstFrame(ExportedFile("old.mp3")).found);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"old.mp3"});
}

TEST_F(Mp3Export, OpenRefusesWhatCannotBeExported)
{
    TestAudioReader& reader = Reader(44100, 2, 44100, Sine(440, 0.3, 0.3));
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("no folder\\x.mp3")), &reader),
              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    WriteWholeFile(m_folder.Path("locked.mp3"), "keep");
    SetFileAttributesA(m_folder.Path("locked.mp3").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("locked.mp3")), &reader), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    TestAudioReader& broken = Reader(44100, 2, 44100, Sine(440, 0.3, 0.3));
    broken.FailLength(E_OUTOFMEMORY);
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("broken.mp3")), &broken), E_OUTOFMEMORY);
    // The encoder thread calls the reader directly: one bound to its
    // apartment cannot be read there.
    TestAudioReader& bound = Reader(44100, 2, 44100, Sine(440, 0.3, 0.3));
    bound.BindToApartment();
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("bound.mp3")), &bound), RPC_E_WRONG_THREAD);
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("none.mp3")), nullptr), E_POINTER);

    Ref<ICoreTask> task;
    ASSERT_EQ(m_filter->QueryInterface(IID_ICoreTask, task.OutVoid()), S_OK);
    EXPECT_EQ(task->Start(), E_UNEXPECTED); // nothing opened
    EXPECT_EQ(ExportedFile("locked.mp3"), "keep");
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"locked.mp3"});
}

TEST_F(Mp3Export, SourcesTheEncoderCannotTakeFailWithoutAFile)
{
    const struct {
        LONG rate;
        short channels;
    } cases[] = {{44100, 6}, {44100, 0}, {0, 2}};
    for (const auto& c : cases) {
        TestAudioReader& reader = Reader(c.rate, c.channels, 4410, Sine(440, 0.3, 0.3));
        EXPECT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path("odd.mp3"), reader), E_INVALIDARG)
            << c.rate << " Hz, " << c.channels << " channels";
    }
    EXPECT_TRUE(m_folder.Files().empty());
}

} // namespace
