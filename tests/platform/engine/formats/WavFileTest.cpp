#include "UnixTools.h"

#include "formats/AudioFileError.h"
#include "formats/AudioFileFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

using namespace audiocore;

namespace {

std::vector<float> testSignal(int channels, std::size_t frames)
{
    std::vector<float> out(frames * std::size_t(channels));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[f * std::size_t(channels) + std::size_t(c)] =
                0.9f * float(std::sin(2.0 * std::numbers::pi * (440.0 + 110.0 * c) * double(f) / 44100.0));
    return out;
}

std::vector<float> readAll(AudioFileReader& reader)
{
    const AudioFileInfo& info = reader.info();
    std::vector<float> out(std::size_t(info.frames) * std::size_t(info.channels));
    EXPECT_EQ(reader.read(0, out.data(), std::size_t(info.frames)), info.frames);
    return out;
}

std::vector<float> readRawFloats(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

void writeRawFloats(const std::string& path, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 4));
}

void writeFile(const std::string& path, const AudioFileInfo& format, const std::vector<float>& samples,
               const AudioMetadata& metadata = {}, FileKind kind = FileKind::Wave)
{
    auto writer = createAudioFile(kind, path, format);
    writer->setMetadata(metadata);
    writer->write(samples.data(), samples.size() / std::size_t(format.channels));
    writer->finish();
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
}

struct FormatCase {
    FileKind kind;
    const char* extension;
    SampleFormat sampleFormat;
    int channels;
    const char* soxEncoding;   // how sox is told to write this format
};

const FormatCase kFormats[] = {
    {FileKind::Wave, "wav", {8, false}, 1, "-b 8 -e unsigned-integer"},
    {FileKind::Wave, "wav", {16, false}, 2, "-b 16 -e signed-integer"},
    {FileKind::Wave, "wav", {24, false}, 2, "-b 24 -e signed-integer"},
    {FileKind::Wave, "wav", {32, false}, 1, "-b 32 -e signed-integer"},
    {FileKind::Wave, "wav", {32, true}, 2, "-b 32 -e floating-point"},
    {FileKind::Wave, "wav", {16, false}, 6, "-b 16 -e signed-integer"},
    {FileKind::Wave, "wav", {24, false}, 8, "-b 24 -e signed-integer"},
    {FileKind::Aiff, "aiff", {8, false}, 1, "-b 8 -e signed-integer"},
    {FileKind::Aiff, "aiff", {16, false}, 2, "-b 16 -e signed-integer"},
    {FileKind::Aiff, "aiff", {24, false}, 6, "-b 24 -e signed-integer"},
};

float stepOf(SampleFormat format)
{
    return format.isFloat ? 1e-6f : std::max(1e-6f, std::ldexp(1.0f, 1 - format.bits));
}

class FormatRoundTrip : public ::testing::TestWithParam<FormatCase> {};

// sox must read what we write, sample for sample.
TEST_P(FormatRoundTrip, SoxReadsOurFiles)
{
    const FormatCase& c = GetParam();
    unix_tools::ScratchFolder folder;
    const std::string name = std::string("ours.") + c.extension;
    AudioFileInfo format{48000, c.channels, c.sampleFormat, 0};
    std::vector<float> signal = testSignal(c.channels, 4801);   // odd: exercises chunk padding
    AudioMetadata metadata;
    metadata.labels = {{100, "a label"}};
    metadata.tags.title = "Title";
    writeFile(folder.path(name), format, signal, metadata, c.kind);

    ASSERT_EQ(unix_tools::run("sox " + folder.unixPath(name) + " -t f32 " + folder.unixPath("out.raw")), 0);
    expectNear(readRawFloats(folder.path("out.raw")), signal, stepOf(c.sampleFormat));
    ASSERT_EQ(unix_tools::run("test $(soxi -r " + folder.unixPath(name) + ") = 48000"), 0);
}

// We must read what sox writes, sample for sample.
TEST_P(FormatRoundTrip, ReadsSoxFiles)
{
    const FormatCase& c = GetParam();
    unix_tools::ScratchFolder folder;
    std::vector<float> signal = testSignal(c.channels, 3001);
    writeRawFloats(folder.path("in.raw"), signal);
    const std::string name = std::string("sox.") + c.extension;
    ASSERT_EQ(unix_tools::run("sox -t f32 -r 22050 -c " + std::to_string(c.channels) + " " +
                              folder.unixPath("in.raw") + " -D " + c.soxEncoding + " " + folder.unixPath(name)), 0);

    auto reader = openAudioFile(folder.path(name));
    EXPECT_EQ(reader->info().sampleRate, 22050);
    EXPECT_EQ(reader->info().channels, c.channels);
    EXPECT_EQ(reader->info().sampleFormat, c.sampleFormat);
    EXPECT_EQ(reader->info().frames, 3001u);
    expectNear(readAll(*reader), signal, stepOf(c.sampleFormat));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatRoundTrip, ::testing::ValuesIn(kFormats));

TEST(WavFile, MetadataSurvivesARoundTrip)
{
    unix_tools::ScratchFolder folder;
    AudioMetadata metadata;
    metadata.labels = {{0, "start"}, {1234, "middle"}, {1999, ""}};
    metadata.regions = {{10, 500, "verse one"}, {600, 2000, "chorus"}};
    metadata.loops = {{100, 900, 0}, {1000, 1500, 3}};
    metadata.sampler = {true, 64, 0x80000000u};
    metadata.tags = {"Title", "Artist", "Album", "1999", "Jazz", "A comment"};
    metadata.tempo = {true, 62, 3, 8, 24, 97.5f};
    writeFile(folder.path("meta.wav"), {44100, 2, {16, false}, 0}, testSignal(2, 2000), metadata);

    auto reader = openAudioFile(folder.path("meta.wav"));
    EXPECT_EQ(reader->metadata(), metadata);
    EXPECT_EQ(reader->info().frames, 2000u);
}

TEST(WavFile, ReadingPastTheEndGivesNothing)
{
    unix_tools::ScratchFolder folder;
    writeFile(folder.path("short.wav"), {44100, 1, {16, false}, 0}, testSignal(1, 10));
    auto reader = openAudioFile(folder.path("short.wav"));
    float block[16];
    EXPECT_EQ(reader->read(8, block, 16), 2u);
    EXPECT_EQ(reader->read(10, block, 16), 0u);
}

TEST(WavFile, TargetIsReplacedOnlyWhenComplete)
{
    unix_tools::ScratchFolder folder;
    const std::string target = folder.path("target.wav");
    writeFile(target, {44100, 1, {16, false}, 0}, testSignal(1, 100));
    const auto before = std::filesystem::file_size(target);
    {
        auto writer = createAudioFile(FileKind::Wave, target, {44100, 2, {24, false}, 0});
        std::vector<float> signal = testSignal(2, 5000);
        writer->write(signal.data(), 5000);
        // abandoned without finish()
    }
    EXPECT_EQ(std::filesystem::file_size(target), before);
    EXPECT_EQ(openAudioFile(target)->info().frames, 100u);

    writeFile(target, {44100, 2, {24, false}, 0}, testSignal(2, 5000));
    EXPECT_EQ(openAudioFile(target)->info().frames, 5000u);
    // Nothing but the target is left in the folder.
    auto entries = std::distance(std::filesystem::directory_iterator(std::filesystem::path(target).parent_path()),
                                 std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

// A CD track image: 48 bytes of header, then 16-bit stereo 44,100 Hz, and a
// WAVE file all the same.
TEST(WavFile, CdImageHasA48ByteHeader)
{
    unix_tools::ScratchFolder folder;
    AudioMetadata metadata;
    metadata.labels = {{1, "left out"}};
    writeFile(folder.path("track.wav"), {22050, 2, {24, false}, 0}, testSignal(2, 1000), metadata, FileKind::CdImage);
    EXPECT_EQ(std::filesystem::file_size(folder.path("track.wav")), 48u + 1000u * 4u);
    auto reader = openAudioFile(folder.path("track.wav"));
    EXPECT_EQ(reader->info().sampleRate, 44100);
    EXPECT_EQ(reader->info().channels, 2);
    EXPECT_EQ(reader->info().frames, 1000u);
    expectNear(readAll(*reader), testSignal(2, 1000), stepOf({16, false}));
    EXPECT_EQ(unix_tools::run("test $(soxi -s " + folder.unixPath("track.wav") + ") = 1000"), 0);
}

// A recording cut short by a crash or a full disk, or left by a streaming
// writer that never went back to fill in its sizes, still holds audio: every
// whole frame in the file is read, as sox reads it.
TEST(WavFile, CutShortRecordingsKeepTheirWholeFrames)
{
    unix_tools::ScratchFolder folder;
    ASSERT_EQ(unix_tools::run("sox -q -n -r 8000 -c 2 -b 16 " + folder.unixPath("full.wav") + " synth 0.125 sine 440"),
              0);
    std::ifstream in(folder.path("full.wav"), std::ios::binary);
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(full.size(), 44u + 4000u);
    ASSERT_EQ(unix_tools::run("sox " + folder.unixPath("full.wav") + " -t f32 " + folder.unixPath("full.raw")), 0);
    const std::vector<float> all = readRawFloats(folder.path("full.raw"));

    auto sized = [&](std::uint32_t riff, std::uint32_t data, std::size_t bytes) {
        std::string out = full.substr(0, bytes);
        std::memcpy(out.data() + 4, &riff, 4);
        std::memcpy(out.data() + 40, &data, 4);
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool soxAgrees;   // sox takes a data size of 0 at its word
    } cases[] = {
        {"data size beyond the file", full.substr(0, 44 + 957), true},
        {"streamed, sizes 0xFFFFFFFF", sized(0xFFFFFFFFu, 0xFFFFFFFFu, 44 + 957), true},
        {"streamed, sizes 0", sized(0, 0, 44 + 957), false},
        {"streamed to its end, sizes 0", sized(0, 0, full.size()), false},
    };
    for (const Case& c : cases) {
        std::ofstream(folder.path("cut.wav"), std::ios::binary | std::ios::trunc)
            .write(c.bytes.data(), std::streamsize(c.bytes.size()));
        const std::size_t frames = (c.bytes.size() - 44) / 4;
        auto reader = openAudioFile(folder.path("cut.wav"));
        ASSERT_EQ(reader->info().frames, frames) << c.what;
        const std::vector<float> samples = readAll(*reader);
        EXPECT_EQ(samples, std::vector<float>(all.begin(), all.begin() + std::ptrdiff_t(frames * 2))) << c.what;
        if (c.soxAgrees) {
            ASSERT_EQ(unix_tools::run("sox -V1 " + folder.unixPath("cut.wav") + " -t f32 " + folder.unixPath("cut.raw")),
                      0);
            EXPECT_EQ(readRawFloats(folder.path("cut.raw")), samples) << c.what;
        }
    }
}

TEST(WavFile, UnsupportedFormatsAreNotWritten)
{
    unix_tools::ScratchFolder folder;
    EXPECT_THROW(createAudioFile(FileKind::Wave, folder.path("x.wav"), {44100, 9, {16, false}, 0}), AudioFileError);
    EXPECT_THROW(createAudioFile(FileKind::Wave, folder.path("x.wav"), {44100, 2, {12, false}, 0}), AudioFileError);
    EXPECT_THROW(createAudioFile(FileKind::Wave, folder.path("x.wav"), {0, 2, {16, false}, 0}), AudioFileError);
    EXPECT_FALSE(std::filesystem::exists(folder.path("x.wav")));
}

} // namespace
