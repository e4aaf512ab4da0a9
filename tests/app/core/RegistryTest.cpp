#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Registry.h"
#include "classlib/core/RegistryKey.h"

namespace {

const char kTestKey[] = "Software\\Tarnwick Tests\\Registry";

// Each test works below a key of its own, deleted before and after.
class RegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(m_registry.Open(HKEY_CURRENT_USER, kTestKey, FALSE), ERROR_SUCCESS);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }

    void SetRaw(const char* name, DWORD type, const void* data, DWORD size)
    {
        RegistryKey key;
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    CRegistry m_registry;
};

std::vector<std::string> Items(CStringList& list)
{
    std::vector<std::string> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.emplace_back(LPCSTR(list.GetNext(pos)));
    return items;
}

IStream* NewStream()
{
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    return stream;
}

std::vector<BYTE> StreamBytes(IStream* stream)
{
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    if (!bytes.empty())
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

TEST_F(RegistryTest, StringsRoundTripAtAnyLength)
{
    for (size_t length : {0u, 1u, 254u, 255u, 1000u}) {
        const std::string text(length, 'x');
        m_registry.SetString("Text", text.c_str());
        EXPECT_EQ(std::string(LPCSTR(m_registry.GetString("Text", "default"))), text) << length;
    }
}

TEST_F(RegistryTest, GetStringGivesTheDefaultForOtherTypesAndMissingValues)
{
    const DWORD number = 7;
    SetRaw("Number", REG_DWORD, &number, sizeof number);
    SetRaw("Expand", REG_EXPAND_SZ, "%TEMP%", 7);
    EXPECT_STREQ(m_registry.GetString("Number", "d"), "d");
    EXPECT_STREQ(m_registry.GetString("Expand", "d"), "d");
    EXPECT_STREQ(m_registry.GetString("Missing", "d"), "d");
}

TEST_F(RegistryTest, GetDwordReadsOnlyRealDwords)
{
    const DWORD number = 0x12345678;
    SetRaw("Number", REG_DWORD, &number, sizeof number);
    SetRaw("Short", REG_BINARY, "\x01", 1);
    SetRaw("Long", REG_BINARY, "123456789", 9);
    EXPECT_EQ(m_registry.GetDword("Number", 5), 0x12345678u);
    EXPECT_EQ(m_registry.GetDword("Missing", 5), 5u);
    EXPECT_EQ(m_registry.GetDword("Short", 0xAABBCCDD), 0xAABBCCDDu);
    EXPECT_EQ(m_registry.GetDword("Long", 5), 5u);
}

TEST_F(RegistryTest, GetValueTypeTellsTypesApart)
{
    const DWORD number = 1;
    SetRaw("Number", REG_DWORD, &number, sizeof number);
    m_registry.SetString("Text", "t");
    EXPECT_EQ(m_registry.GetValueType("Number"), DWORD(REG_DWORD));
    EXPECT_EQ(m_registry.GetValueType("Text"), DWORD(REG_SZ));
    EXPECT_EQ(m_registry.GetValueType("Missing"), DWORD(REG_NONE));
}

TEST_F(RegistryTest, EnumerationsListNamesAndStringValuesInParallel)
{
    const DWORD number = 1;
    m_registry.SetString("a", "first");
    SetRaw("n", REG_DWORD, &number, sizeof number);
    m_registry.SetString("b", "second");
    // A long plug-in path must not hide itself or the values after it.
    const std::string longName = "bz" + std::string(150, 'L'), longPath(300, 'p');
    m_registry.SetString(longName.c_str(), longPath.c_str());
    m_registry.SetString("c", "third");

    CStringList all;
    m_registry.GetValueNames(all);
    EXPECT_EQ(Items(all).size(), 5u);

    CStringList names, data;
    m_registry.GetStringValues(names, data);
    EXPECT_EQ(Items(names), (std::vector<std::string>{"a", "b", longName, "c"}));
    EXPECT_EQ(Items(data), (std::vector<std::string>{"first", "second", longPath, "third"}));
}

TEST_F(RegistryTest, ListsSubKeys)
{
    CRegistry child1, child2;
    ASSERT_EQ(child1.Open(HKEY_CURRENT_USER, CString(kTestKey) + "\\DirectX", FALSE), ERROR_SUCCESS);
    ASSERT_EQ(child2.Open(HKEY_CURRENT_USER, CString(kTestKey) + "\\VST", TRUE), ERROR_SUCCESS);
    CStringList names;
    m_registry.GetSubKeyNames(names);
    EXPECT_EQ(Items(names), (std::vector<std::string>{"DirectX", "VST"}));
}

TEST_F(RegistryTest, BinaryValuesRoundTripThroughStreams)
{
    for (size_t size : {0u, 1u, 255u, 256u, 257u, 512u, 1000u}) {
        std::vector<BYTE> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<BYTE>(i * 7 + 3);
        IStream* source = NewStream();
        if (size)
            source->Write(bytes.data(), static_cast<ULONG>(size), nullptr);
        LARGE_INTEGER zero{};
        source->Seek(zero, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(m_registry.WriteBinary("State", source), ERROR_SUCCESS);
        source->Release();
        EXPECT_EQ(m_registry.GetValueType("State"), DWORD(REG_BINARY));

        IStream* target = NewStream();
        EXPECT_EQ(m_registry.ReadBinary("State", target), ERROR_SUCCESS);
        EXPECT_EQ(StreamBytes(target), bytes) << size;
        target->Release();
    }
}

TEST_F(RegistryTest, ReadBinaryOfAMissingValueWritesNothing)
{
    IStream* target = NewStream();
    EXPECT_EQ(m_registry.ReadBinary("Missing", target), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(StreamBytes(target).empty());
    target->Release();
}

TEST(RegistryOpenTest, ReadOnlyOpenCreatesAMissingKeyAndUnopenedKeysGiveDefaults)
{
    const char key[] = "Software\\Tarnwick Tests\\Registry Read Only";
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    {
        CRegistry registry;
        EXPECT_EQ(registry.Open(HKEY_CURRENT_USER, key, TRUE), ERROR_SUCCESS);
    }
    EXPECT_EQ(RegistryKey().Open(HKEY_CURRENT_USER, key, KEY_READ), ERROR_SUCCESS);
    RegDeleteTreeA(HKEY_CURRENT_USER, key);

    const CRegistry unopened;
    EXPECT_STREQ(unopened.GetString("x", "d"), "d");
    EXPECT_EQ(unopened.GetDword("x", 9), 9u);
    CStringList names;
    unopened.GetValueNames(names);
    EXPECT_TRUE(names.IsEmpty());
}

} // namespace
