// What start-up reads before the main window exists, and the shared block
// through which other processes drop audio on the program.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AudioDrop.h"
#include "AudioDropBlock.h"
#include "EngineServerSupport.h"
#include "DeviceSettings.h"
#include "StartupChecks.h"
#include "TaskTimeText.h"
#include "TestApp.h"
#include "TestSupport.h"

namespace {

TEST(StartupChecks, DirectXVersionNeedsASecondNumberAboveSeven)
{
    const struct
    {
        const char* version;
        bool enough;
    } cases[] = {
        {"4.09.00.0904", true}, {"4.08.00.0400", true}, {"4.07.02.0095", false}, {"", false},
        {".09", false},         {"9", true},            {"4", false},            {"4.10", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDirectXVersionEnough(c.version), c.enough) << c.version;
    EXPECT_FALSE(IsDirectXVersionEnough(nullptr));
}

TEST(StartupChecks, ColorDepthNeedsFifteenBits)
{
    EXPECT_FALSE(IsColorDepthEnough(1, 8));
    EXPECT_TRUE(IsColorDepthEnough(1, 16));
    EXPECT_TRUE(IsColorDepthEnough(1, 32));
    EXPECT_TRUE(IsColorDepthEnough(3, 5));
}

// A stored driver class of the wrong length is not followed, while the
// stored device index still is.
TEST(StartupChecks, DeviceSettingsIgnoreADriverClassOfTheWrongLength)
{
    CTestApp& app = TheTestApp();
    const CLSID stored = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const struct
    {
        const char* section;
        bool recording;
        BYTE* data;
        UINT size;
        CLSID expected;
    } cases[] = {
        {"Playback Device", false, eight, sizeof eight, DefaultDriverClass(false)},
        {"Recording Device", true, eight, sizeof eight, DefaultDriverClass(true)},
        {"Playback Device", false, const_cast<BYTE*>(reinterpret_cast<const BYTE*>(&stored)), sizeof stored, stored},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(app.WriteProfileBinary(c.section, "DriverCLSID", c.data, c.size));
        ASSERT_TRUE(app.WriteProfileInt(c.section, "DeviceIndex", 3));
        int index = -1;
        EXPECT_TRUE(IsEqualCLSID(ReadDeviceSettings(c.recording, index), c.expected)) << c.section << c.size;
        EXPECT_EQ(index, 3);
        app.WriteProfileString(c.section, nullptr, nullptr);
    }
    int index = -1;
    EXPECT_TRUE(IsEqualCLSID(ReadDeviceSettings(false, index), DefaultDriverClass(false)));
    EXPECT_EQ(index, 0);
}

using testing_support::AudioDropBlock;

TEST(AudioDrop, BlockGivesTheObjectAndItsChannelMask)
{
    testing_support::ComApartment apartment;
    CComPtr<IAudioObject> audio = engine_test::ObjectWith({0.5f, -0.5f, 0.25f, -0.25f}, 2);
    ASSERT_TRUE(audio);
    std::vector<BYTE> block = AudioDropBlock(audio, 2);
    DroppedAudio dropped;
    ASSERT_EQ(ReadDroppedAudio(block.data(), block.size(), dropped), S_OK);
    ASSERT_NE(dropped.pAudio, nullptr);
    EXPECT_EQ(dropped.nChannelMask, 2);
    CComPtr<IUnknown> left, right;
    audio->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&left.p));
    dropped.pAudio->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&right.p));
    EXPECT_EQ(left.p, right.p);
    dropped.pAudio->Release();
}

// Any process may send the message: a block whose count runs past its end,
// one too short for its header, and one of garbage give no audio.
TEST(AudioDrop, DamagedBlocksGiveNoAudio)
{
    testing_support::ComApartment apartment;
    CComPtr<IAudioObject> audio = engine_test::ObjectWith({0.5f, -0.5f}, 1);
    std::vector<BYTE> overlong = AudioDropBlock(audio, 1);
    const uint32_t tooMany = static_cast<uint32_t>(overlong.size() - 31);
    std::memcpy(&overlong[28], &tooMany, 4);
    std::vector<BYTE> garbage(96, 0x5A);
    const uint32_t count = 64;
    std::memcpy(&garbage[28], &count, 4);
    std::vector<BYTE> empty(32, 0);
    const struct
    {
        const char* name;
        const std::vector<BYTE>& block;
        size_t size;
    } cases[] = {
        {"overlong", overlong, overlong.size()},
        {"short", overlong, 31},
        {"garbage", garbage, garbage.size()},
        {"empty", empty, empty.size()},
    };
    for (const auto& c : cases) {
        DroppedAudio dropped;
        EXPECT_TRUE(FAILED(ReadDroppedAudio(c.block.data(), c.size, dropped))) << c.name;
        EXPECT_EQ(dropped.pAudio, nullptr) << c.name;
    }
    // The real object's marshalled data is released by unmarshalling it.
    DroppedAudio dropped;
    std::vector<BYTE> good = AudioDropBlock(audio, 1);
    ASSERT_EQ(ReadDroppedAudio(good.data(), good.size(), dropped), S_OK);
    dropped.pAudio->Release();
}

} // namespace

namespace {

TEST(TaskTimeText, RemainingTimeInMinutesAndSeconds)
{
    const CTimeWords words = {"minute", "minutes", "second", "seconds", "and", "remaining", "N/A"};
    // Half done after the given time: as much again remains.
    const struct
    {
        DWORD elapsedMs;
        float progress;
        const char* text;
    } cases[] = {
        {65000, 0.5f, "1 minute and 5 seconds remaining"},
        {5000, 0.5f, "5 seconds remaining"},
        {120000, 0.5f, "2 minutes and 0 seconds remaining"},
        {1000, 0.5f, "1 second remaining"},
        {3000, 0.0f, "N/A"},
        {3000, 1.0f, "0 seconds remaining"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FormatTimeRemaining(c.elapsedMs, c.progress, words).GetString(), c.text) << c.elapsedMs;
}

} // namespace
