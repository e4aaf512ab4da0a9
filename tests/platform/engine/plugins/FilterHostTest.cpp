// A DirectX plug-in (the project's test gain filter, registered by the test
// scripts) run block by block by the filter host, and found by the scanner.
#include "EngineServerSupport.h"
#include "classlib/core/RegistryKey.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "plugins/FilterHost.h"

#include <ocidl.h>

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

// The test plug-in's property page edits the filter it is given.
TEST(FilterHost, TestPlugInPageSetsTheGain)
{
    testing_support::ComApartment apartment;
    auto filter = TestGain(1.0f);
    ASSERT_TRUE(filter);
    CComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(CLSID_TestGainPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                               reinterpret_cast<void**>(&page)),
              S_OK);
    IUnknown* objects[] = {filter};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
    HWND dialog = CreateWindowExA(0, "STATIC", "effect", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    const RECT rect = {0, 0, 200, 40};
    ASSERT_EQ(page->Activate(dialog, &rect, TRUE), S_OK);
    HWND edit = FindWindowExA(GetWindow(dialog, GW_CHILD), nullptr, "EDIT", nullptr);
    ASSERT_TRUE(edit);
    char shown[32] = {};
    GetWindowTextA(edit, shown, sizeof shown);
    EXPECT_STREQ(shown, "1");
    SetWindowTextA(edit, "0.75");
    ASSERT_EQ(page->Apply(), S_OK);
    CComPtr<ITestGain> gain;
    ASSERT_TRUE(SUCCEEDED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&gain))));
    float value = 0.0f;
    gain->GetGain(&value);
    EXPECT_FLOAT_EQ(value, 0.75f);
    page->Deactivate();
    page->SetObjects(0, nullptr);
    DestroyWindow(dialog);
}

// "Plug Ins\DirectX" lists the registered test plug-in by its name.
TEST(FilterHost, ScannerListsTheTestPlugIn)
{
    testing_support::ComApartment apartment;
    auto scanner = Create<IPlugInScanner>(CLSID_PlugInScanner);
    ASSERT_TRUE(scanner);
    ASSERT_EQ(scanner->Refresh(nullptr), S_OK);
    RegistryKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\V-EKO\\Tarnwick 5\\Plug Ins\\DirectX", KEY_READ),
              ERROR_SUCCESS);
    char data[128] = {};
    DWORD size = sizeof data, type = 0;
    const LONG status = RegQueryValueExA(key.Get(), kTestGainName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_STREQ(data, "{9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}");
}

} // namespace
