#include "devices/NullDevices.h"
#include "formats/AudioFileFormats.h"

#include "../formats/UnixTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace audiocore;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Playback takes as long as the audio lasts: the writer is held back to the
// buffer time, and draining ends when the last frame has been heard.
TEST(NullOutput, PlaysAtRealTimeRate)
{
    const long rate = 8000;
    const auto start = Clock::now();
    NullOutput output(rate, 2, rate / 10);
    std::vector<float> block(2 * 800, 0.25f);
    for (int i = 0; i < 5; ++i)
        output.write(block.data(), 800);
    EXPECT_GE(SecondsSince(start), 0.4 - 0.02);   // 0.5 s written, 0.1 s of it buffered
    EXPECT_LE(output.played(), 4000u);
    output.drain();
    EXPECT_GE(SecondsSince(start), 0.5 - 0.02);
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_EQ(output.played(), 4000u);
}

// After a gap in the stream, playback goes on from where it stopped rather
// than rushing to catch up with the clock.
TEST(NullOutput, ResumesAfterAGap)
{
    NullOutput output(8000, 1, 800);
    std::vector<float> block(800, 0.0f);
    output.write(block.data(), 800);
    output.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i)
        output.write(block.data(), 800);
    output.drain();
    EXPECT_GE(SecondsSince(start), 0.3 - 0.02);
}

TEST(NullInput, RecordsSilenceAtRealTimeRate)
{
    const auto start = Clock::now();
    NullInput input(44100, 2);
    std::vector<float> block(2 * 1764, 1.0f);   // 40 ms
    for (int i = 0; i < 10; ++i)
        input.read(block.data(), 1764);
    EXPECT_GE(SecondsSince(start), 0.4 - 0.02);
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_EQ(block, std::vector<float>(2 * 1764, 0.0f));
}

// Long takes in tests: 20 s of audio at a hundred times real time.
TEST(NullInput, RecordsFasterThanRealTimeWhenAsked)
{
    const auto start = Clock::now();
    NullInput input(44100, 2, {}, 100.0);
    std::vector<float> block(2 * 1764, 1.0f);
    for (int i = 0; i < 500; ++i)
        input.read(block.data(), 1764);
    EXPECT_GE(SecondsSince(start), 0.2 - 0.02);
    EXPECT_LT(SecondsSince(start), 10.0);
}

TEST(NullInput, RecordsATestFileOverAndOver)
{
    unix_tools::ScratchFolder folder;
    const std::vector<float> ramp = {0.0f, 0.25f, 0.5f, 0.75f};
    {
        auto writer = createAudioFile(FileKind::Wave, folder.path("in.wav"), {8000, 1, {32, true}, 0});
        writer->write(ramp.data(), ramp.size());
        writer->finish();
    }
    NullInput input(8000, 2, folder.path("in.wav"));
    std::vector<float> block(2 * 6);
    input.read(block.data(), 6);
    EXPECT_EQ(block, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 0.0f, 0.0f, 0.25f, 0.25f}));
}

} // namespace
