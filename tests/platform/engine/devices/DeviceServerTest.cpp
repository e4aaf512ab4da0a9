// The default drivers through COM on a machine without sound devices: the
// null devices behind them play and record at real-time rate.
#include "EngineServerSupport.h"
#include "StackDispatch.h"
#include "TestSupport.h"
#include "../formats/UnixTools.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>

using namespace engine_test;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// An analyzer that notes what the device feeds it.
class RecordingAnalyzer : public StackDispatch<IAnalyzer, &IID_IAnalyzer>
{
public:
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override
    {
        std::lock_guard guard(lock);
        format = {rate, channels};
        return S_OK;
    }
    STDMETHODIMP AddBlock(LONGLONG pos, SAFEARRAY* block) override
    {
        std::lock_guard guard(lock);
        positions.push_back(pos);
        firstSamples.push_back(static_cast<float*>(block->pvData)[0]);
        return S_OK;
    }
    STDMETHODIMP GetPreferredSize(LONG*, LONG*) override { return E_NOTIMPL; }

    std::mutex lock;
    std::pair<LONG, SHORT> format{0, 0};
    std::vector<LONGLONG> positions;
    std::vector<float> firstSamples;
};

class DeviceServerTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
};

TEST_F(DeviceServerTest, DriversAreListedAndNameTheNullDevice)
{
    for (auto [list, clsid] : {std::pair{"Audio Output Drivers", &CLSID_MmePlaybackDriver},
                               {"Audio Input Drivers", &CLSID_MmeInputDriver}}) {
        char data[100] = {};
        DWORD size = sizeof data;
        ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, (std::string("Software\\V-EKO\\Tarnwick 5\\") + list).c_str(),
                               "MME", RRF_RT_REG_SZ, nullptr, data, &size), ERROR_SUCCESS) << list;
        EXPECT_EQ(GuidFromString(data), *clsid);

        auto info = Create<IAudioDriverInfo>(*clsid);
        ASSERT_TRUE(info);
        LONG count = 0;
        ASSERT_EQ(info->GetDeviceCount(&count), S_OK);
        ASSERT_GE(count, 1);
        CComBSTR name;
        EXPECT_EQ(info->GetDeviceName(0, &name), S_OK);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(info->GetDeviceName(count, &name), E_INVALIDARG);
        EXPECT_TRUE(CComQIPtr<IAudioDeviceSettings>(info.p));
    }
}

// Half a second written into the playback device takes half a second; the
// analyzers see every block at its stream position, the positions follow the
// stream, the output volume scales what is heard, and the device is busy
// exactly while it plays.
TEST_F(DeviceServerTest, PlaybackRunsAtRealTimeRate)
{
    auto device = Create<IAudioDevice>(CLSID_MmePlaybackDriver);
    ASSERT_TRUE(device);
    CComQIPtr<IAudioWriter> writer(device.p);
    CComQIPtr<IOutputVolume> volume(device.p);
    ASSERT_TRUE(writer && volume);
    RecordingAnalyzer analyzer;
    ASSERT_EQ(device->SelectDevice(0), S_OK);
    ASSERT_EQ(device->SetOption(40), S_OK);
    ASSERT_EQ(device->AttachAnalyzer(&analyzer), S_OK);
    ASSERT_EQ(device->SetFormat(8000, 2, 16), S_OK);
    ASSERT_EQ(device->SetStreamPosition(1000), S_OK);
    ASSERT_EQ(volume->SetGain(0.5f), S_OK);

    SHORT busy = 1;
    ASSERT_EQ(device->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 0);
    const auto start = Clock::now();
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    FloatBlock block(std::vector<float>(2 * 800, 0.5f));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(writer->WriteBlock(block.array.Get()), S_OK);
    EXPECT_EQ(block.Values(), std::vector<float>(2 * 800, 0.5f));   // the caller's block is left alone
    ASSERT_EQ(device->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 1);
    LONGLONG stream = 0, play = 0;
    ASSERT_EQ(device->GetStreamPosition(&stream), S_OK);
    ASSERT_EQ(device->GetPlayPosition(&play), S_OK);
    EXPECT_EQ(stream, 5000);
    EXPECT_GE(play, 1000);
    EXPECT_LE(play, stream);   // behind, or level once a slow writer let it catch up
    ASSERT_EQ(writer->EndWrite(), S_OK);
    EXPECT_GE(SecondsSince(start), 0.5 - 0.02);
    EXPECT_LT(SecondsSince(start), 3.0);
    ASSERT_EQ(device->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 0);
    ASSERT_EQ(device->GetPlayPosition(&play), S_OK);
    EXPECT_EQ(play, 5000);

    std::lock_guard guard(analyzer.lock);
    EXPECT_EQ(analyzer.format, std::make_pair(8000L, SHORT(2)));
    EXPECT_EQ(analyzer.positions, (std::vector<LONGLONG>{1000, 1800, 2600, 3400, 4200}));
    EXPECT_EQ(analyzer.firstSamples, std::vector<float>(5, 0.25f));
}

// Blocks of rate / 25 frames come in real time and hold the test input.
TEST_F(DeviceServerTest, RecordingRunsAtRealTimeRate)
{
    unix_tools::ScratchFolder folder;
    ASSERT_EQ(unix_tools::run("sox -n -r 11025 -c 1 -e floating-point -b 32 " + folder.unixPath("in.wav") +
                              " synth 1 square 100 vol 0.5"), 0);
    SetEnvironmentVariableA("TARNWICK_NULL_INPUT", folder.path("in.wav").c_str());

    auto driver = Create<IAudioInputDevice>(CLSID_MmeInputDriver);
    ASSERT_TRUE(driver);
    ASSERT_EQ(driver->SetFormat(11025, 1, 32), S_OK);
    ASSERT_EQ(driver->SelectDevice(0), S_OK);
    CComQIPtr<IInputMonitor> monitor(driver.p);
    CComQIPtr<IAudioReader> reader(driver.p);
    ASSERT_TRUE(monitor && reader);
    const auto start = Clock::now();
    ASSERT_EQ(reader->BeginRead(), S_OK);
    FloatBlock block(11025 / 25);
    std::vector<float> recorded;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(monitor->SetMonitoring(i % 2 ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
        ASSERT_EQ(reader->ReadBlock(0, block.array.GetAddress()), S_OK);
        const auto values = block.Values();
        recorded.insert(recorded.end(), values.begin(), values.end());
    }
    EXPECT_GE(SecondsSince(start), 0.4 - 0.02);
    EXPECT_LT(SecondsSince(start), 3.0);
    ASSERT_EQ(reader->EndRead(), S_OK);
    SetEnvironmentVariableA("TARNWICK_NULL_INPUT", nullptr);

    // A 100 Hz square wave of half scale: runs of +0.5 and -0.5.
    ASSERT_EQ(recorded.size(), 4410u);
    size_t positive = 0, negative = 0;
    for (float s : recorded) {
        positive += std::abs(s - 0.5f) < 0.05f;
        negative += std::abs(s + 0.5f) < 0.05f;
    }
    EXPECT_GT(positive, 2000u);
    EXPECT_GT(negative, 2000u);
}

} // namespace
