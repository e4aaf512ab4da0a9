#include "UnixTools.h"

#include "formats/AudioFileError.h"
#include "formats/AudioFileFormats.h"
#include "formats/BinaryFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace audiocore;

namespace {

// A valid 16-bit stereo WAVE file of 4 frames, as bytes.
std::string goodWav(std::uint16_t tag = 1, std::uint16_t channels = 2, std::uint32_t rate = 44100,
                    std::uint16_t bits = 16, std::uint32_t dataSize = 16, const std::string& extra = {})
{
    std::string fmt;
    putLe16(fmt, tag);
    putLe16(fmt, channels);
    putLe32(fmt, rate);
    putLe32(fmt, rate * channels * bits / 8);
    putLe16(fmt, std::uint32_t(channels * bits / 8));
    putLe16(fmt, bits);
    std::string body = "WAVEfmt ";
    putLe32(body, std::uint32_t(fmt.size()));
    body += fmt + extra + "data";
    putLe32(body, dataSize);
    body += std::string(16, '\x01');
    std::string out = "RIFF";
    putLe32(out, std::uint32_t(body.size()));
    return out + body;
}

std::string withLe32(std::string bytes, std::size_t offset, std::uint32_t value)
{
    std::string v;
    putLe32(v, value);
    return bytes.replace(offset, 4, v);
}

std::string goodAiff(std::uint32_t frames = 4, std::uint32_t soundSize = 8 + 16)
{
    std::string comm;
    putBe16(comm, 2);
    putBe32(comm, frames);
    putBe16(comm, 16);
    comm += std::string("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);   // 44100
    std::string body = "AIFFCOMM";
    putBe32(body, std::uint32_t(comm.size()));
    body += comm + "SSND";
    putBe32(body, soundSize);
    body += std::string(8 + 16, '\0');
    std::string out = "FORM";
    putBe32(out, std::uint32_t(body.size()));
    return out + body;
}

struct BadFile {
    const char* what;
    std::string bytes;
};

std::vector<BadFile> badFiles()
{
    const std::string wav = goodWav();
    std::string cueBomb;   // a cue chunk claiming a billion points in 4 bytes
    cueBomb += "cue ";
    putLe32(cueBomb, 4);
    putLe32(cueBomb, 1000000000);
    return {
        {"empty", ""},
        {"only a RIFF tag", "RIFF"},
        {"a RIFF of something else", withLe32(wav, 8, 0x45564157u ^ 0x20202020u)},
        {"cut inside the format", wav.substr(0, 30)},
        {"cut before its first whole frame", wav.substr(0, 44 + 3)},
        {"streamed with no frame yet", withLe32(withLe32(wav, 4, 0xFFFFFFFFu), 40, 0xFFFFFFFFu).substr(0, 44)},
        {"chunk size lying beyond the file", withLe32(wav, 16, 0xFFFFFFF0u)},
        {"no data chunk", wav.substr(0, 36)},
        {"no format chunk", "RIFF" + wav.substr(4, 8) + wav.substr(36)},
        {"format too short", withLe32(wav, 16, 8)},
        {"zero channels", goodWav(1, 0)},
        {"nine channels", goodWav(1, 9)},
        {"zero sample rate", goodWav(1, 2, 0)},
        {"absurd sample rate", goodWav(1, 2, 0xFFFFFFFFu)},
        {"12-bit samples", goodWav(1, 2, 44100, 12)},
        {"64-bit float", goodWav(3, 2, 44100, 64)},
        {"compressed (MPEG)", goodWav(0x55)},
        {"extensible without its extension", goodWav(0xFFFE)},
        {"block size lying", withLe32(wav, 32, 0x00100003u)},
        {"AIFF with frames beyond its data", goodAiff(1000000)},
        {"AIFF with a sound chunk beyond the file", goodAiff(4, 0x7FFFFFFFu)},
        {"AIFF cut short", goodAiff().substr(0, 30)},
        {"text file", "This is not audio at all, just text.\n"},
        {"metadata bomb is harmless but data still missing", wav.substr(0, 36) + cueBomb},
    };
}

TEST(BadFiles, AreRefusedWithAnError)
{
    unix_tools::ScratchFolder folder;
    for (const BadFile& bad : badFiles()) {
        const std::string path = folder.path("bad.wav");
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bad.bytes.data(), std::streamsize(bad.bytes.size()));
        try {
            auto reader = openAudioFile(path);
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const AudioFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << bad.what;
        }
    }
}

TEST(BadFiles, ImplausibleMetadataCountsAreBounded)
{
    unix_tools::ScratchFolder folder;
    std::string cueBomb = "cue ";
    putLe32(cueBomb, 28);
    putLe32(cueBomb, 1000000000);
    cueBomb += std::string(24, '\0');   // room for one point only
    const std::string bytes = goodWav(1, 2, 44100, 16, 16, cueBomb);
    const std::string path = folder.path("cues.wav");
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    auto reader = openAudioFile(path);
    EXPECT_EQ(reader->metadata().labels.size(), 1u);
    EXPECT_EQ(reader->info().frames, 4u);
}

TEST(BadFiles, MissingFileIsAnError)
{
    unix_tools::ScratchFolder folder;
    EXPECT_THROW(openAudioFile(folder.path("absent.wav")), AudioFileError);
}

} // namespace
