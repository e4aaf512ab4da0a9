#include "EngineServerSupport.h"
#include "classlib/core/RegistryKey.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine_test;

namespace {

const char kInstances[] = "CLSID\\{F3602B3F-0592-48DF-A4CD-674721E7EBEB}\\Instance\\";
const char kDirectX[] = "Software\\V-EKO\\Tarnwick 5\\Plug Ins\\DirectX";

void RegisterFilter(const std::string& clsid, const std::string& name)
{
    RegistryKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, (kInstances + clsid).c_str(), KEY_SET_VALUE), ERROR_SUCCESS);
    RegSetValueExA(key.Get(), "FriendlyName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()), DWORD(name.size() + 1));
    RegSetValueExA(key.Get(), "CLSID", 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid.c_str()), DWORD(clsid.size() + 1));
}

std::map<std::string, std::string> ListedPlugIns()
{
    std::map<std::string, std::string> listed;
    RegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kDirectX, KEY_READ) != ERROR_SUCCESS)
        return listed;
    char name[256], data[256];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key.Get(), i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize))
            break;
        listed[name] = data;
    }
    return listed;
}

// Registered DirectX plug-ins replace whatever the list held; names too
// long for the program's buffers are cut, equal names kept apart.
TEST(PlugInScanner, RefreshListsTheDirectXPlugIns)
{
    testing_support::ComApartment apartment;
    const std::string gain = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E5F6}";
    const std::string echo = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E5F7}";
    const std::string other = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E5F8}";
    const std::string longName(150, 'x');
    RegisterFilter(gain, "Test Gain");
    RegisterFilter(echo, longName);
    RegisterFilter(other, "Test Gain");
    RegistryKey stale;
    stale.Create(HKEY_CURRENT_USER, kDirectX, KEY_SET_VALUE);
    RegSetValueExA(stale.Get(), "Uninstalled", 0, REG_SZ, reinterpret_cast<const BYTE*>("{x}"), 4);

    auto scanner = Create<IPlugInScanner>(CLSID_PlugInScanner);
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->Refresh(nullptr), S_OK);
    auto listed = ListedPlugIns();
    for (const auto& clsid : {gain, echo, other})
        RegDeleteTreeA(HKEY_CLASSES_ROOT, (kInstances + clsid).c_str());

    EXPECT_EQ(listed.count("Uninstalled"), 0u);
    EXPECT_EQ(listed["Test Gain"], gain);
    EXPECT_EQ(listed["Test Gain (2)"], other);
    EXPECT_EQ(listed[longName.substr(0, 99)], echo);
}

} // namespace
