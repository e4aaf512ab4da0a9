// A DirectX plug-in (the project's test gain filter, registered by the test
// scripts) run block by block by the filter host, and found by the scanner.
#include "EngineServerSupport.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "plugins/FilterHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine_test;

namespace {

CComPtr<IBaseFilter> TestGain(float gain)
{
    auto filter = Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> setup;
    if (filter && SUCCEEDED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&setup))))
        setup->SetGain(gain);
    return filter;
}

TEST(FilterHost, RunsTheFilterOnEveryBlock)
{
    testing_support::ComApartment apartment;
    auto filter = TestGain(0.5f);
    ASSERT_TRUE(filter);
    CFilterHost host;
    ASSERT_EQ(host.SetFilter(filter, CLSID_TestGainFilter), S_OK);
    ASSERT_EQ(host.Start(48000, 2), S_OK);
    for (int run = 0; run < 2; ++run) {
        std::vector<float> in(2 * 10000), out;
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = float(i % 200) / 200.0f - 0.5f;
        ASSERT_EQ(host.Process(in.data(), 10000, out), S_OK);
        ASSERT_EQ(out.size(), in.size());
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], in[i] * 0.5f) << i;
        out.clear();
        EXPECT_EQ(host.Finish(out), S_OK);
        EXPECT_TRUE(out.empty());
        // A new run on the same filter.
        ASSERT_EQ(host.Start(48000, 2), S_OK);
    }
    host.Stop();
}

// "Plug Ins\DirectX" lists the registered test plug-in by its name.
TEST(FilterHost, ScannerListsTheTestPlugIn)
{
    testing_support::ComApartment apartment;
    auto scanner = Create<IPlugInScanner>(CLSID_PlugInScanner);
    ASSERT_TRUE(scanner);
    ASSERT_EQ(scanner->Refresh(nullptr), S_OK);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\Plug Ins\\DirectX", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char data[128] = {};
    DWORD size = sizeof data, type = 0;
    const LONG status = RegQueryValueExA(key, kTestGainName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_STREQ(data, "{9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}");
}

} // namespace
