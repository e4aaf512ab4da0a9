// Halvex.dll registers with regsvr32 in its own process, is then created
// through COM by class identifier and by ProgID, and leaves its registry
// entries as the program and COM expect them.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

#include "TestSupport.h"
#include "classlib/core/RegistryKey.h"

namespace {

const wchar_t kFilterClsidText[] = L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}";
const char kClassKey[] = "CLSID\\{71A6C210-5EB3-4C4C-954B-4C7A49E78618}";
const char kModuleGuid[] = "{A7D8BC02-A45F-48D7-8B53-31410B7939A0}";

bool KeyExists(const std::string& key)
{
    RegistryKey handle;
    if (handle.Open(HKEY_CLASSES_ROOT, key.c_str(), KEY_READ) != ERROR_SUCCESS)
        return false;
    return true;
}

std::string Value(const std::string& key, const char* name = nullptr)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "<missing>";
    return value;
}

class HalvexRegistration : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0); }

    testing_support::ComApartment m_com;
};

TEST_F(HalvexRegistration, CreatedByClassIdentifier)
{
    ASSERT_TRUE(m_com.Ok());
    CLSID clsid;
    ASSERT_EQ(CLSIDFromString(kFilterClsidText, &clsid), S_OK);

    IUnknown* filter = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&filter)),
              S_OK);
    ASSERT_NE(filter, nullptr);
    filter->Release();
}

TEST_F(HalvexRegistration, ProgIdsResolveToTheClass)
{
    CLSID expected, byProgId, byVersionedProgId;
    ASSERT_EQ(CLSIDFromString(kFilterClsidText, &expected), S_OK);
    ASSERT_EQ(CLSIDFromProgID(L"Halvex.LameExport", &byProgId), S_OK);
    ASSERT_EQ(CLSIDFromProgID(L"Halvex.LameExport.1", &byVersionedProgId), S_OK);
    EXPECT_TRUE(IsEqualCLSID(byProgId, expected));
    EXPECT_TRUE(IsEqualCLSID(byVersionedProgId, expected));
}

TEST_F(HalvexRegistration, WritesTheClassAndAppIdEntries)
{
    const std::string classKey = kClassKey;
    const struct {
        std::string key;
        const char* name;
        std::string value;
    } entries[] = {
        {"AppID\\" + std::string(kModuleGuid), nullptr, "Halvex"},
        {"AppID\\Halvex.DLL", "AppID", kModuleGuid},
        {"Halvex.LameExport.1", nullptr, "CLameExport Object"},
        {"Halvex.LameExport.1\\CLSID", nullptr, "{71A6C210-5EB3-4c4c-954B-4C7A49E78618}"},
        {"Halvex.LameExport", nullptr, "CLameExport Object"},
        {"Halvex.LameExport\\CLSID", nullptr, "{71A6C210-5EB3-4c4c-954B-4C7A49E78618}"},
        {"Halvex.LameExport\\CurVer", nullptr, "Halvex.LameExport.1"},
        {classKey, nullptr, "CLameExport Object"},
        {classKey, "AppID", kModuleGuid},
        {classKey + "\\ProgID", nullptr, "Halvex.LameExport.1"},
        {classKey + "\\VersionIndependentProgID", nullptr, "Halvex.LameExport"},
        {classKey + "\\Programmable", nullptr, ""},
        {classKey + "\\InprocServer32", "ThreadingModel", "apartment"},
        {classKey + "\\TypeLib", nullptr, kModuleGuid},
    };
    for (const auto& entry : entries)
        EXPECT_EQ(Value(entry.key, entry.name), entry.value) << entry.key << " " << (entry.name ? entry.name : "");
    const std::string server = Value(classKey + "\\InprocServer32");
    EXPECT_EQ(server, testing_support::BinaryPath("Halvex.dll"));
    EXPECT_TRUE(KeyExists("TypeLib\\" + std::string(kModuleGuid) + "\\1.0"));
}

TEST_F(HalvexRegistration, RemovalLeavesTheRootKeys)
{
    const std::string server = testing_support::BinaryPath("Halvex.dll");
    ASSERT_EQ(testing_support::RunProcess("regsvr32.exe /s /u \"" + server + "\""), 0);
    for (const std::string& key : {std::string(kClassKey), std::string("Halvex.LameExport"),
                                   std::string("Halvex.LameExport.1"), "AppID\\" + std::string(kModuleGuid),
                                   std::string("AppID\\Halvex.DLL"), "TypeLib\\" + std::string(kModuleGuid)})
        EXPECT_FALSE(KeyExists(key)) << key;
    EXPECT_TRUE(KeyExists("AppID"));
    EXPECT_TRUE(KeyExists("CLSID"));
    ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0);
    EXPECT_TRUE(KeyExists(kClassKey));
}

TEST(HalvexModule, CanUnloadOnlyWithoutLiveObjects)
{
    testing_support::ComApartment com;
    HMODULE module = LoadLibraryA(testing_support::BinaryPath("Halvex.dll").c_str());
    ASSERT_NE(module, nullptr);
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    auto getClassObject = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    auto canUnloadNow =
        reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    ASSERT_TRUE(getClassObject && canUnloadNow);

    CLSID clsid;
    ASSERT_EQ(CLSIDFromString(kFilterClsidText, &clsid), S_OK);
    IClassFactory* factory = nullptr;
    EXPECT_EQ(getClassObject(IID_IClassFactory, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IUnknown* filter = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&filter)), S_OK);
    factory->Release();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    filter->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
    FreeLibrary(module);
}

} // namespace
