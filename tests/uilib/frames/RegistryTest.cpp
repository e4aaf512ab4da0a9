// The registry wrapper's values as they land in the registry, read back,
// and refused when damaged or foreign.
#include <gtest/gtest.h>

#include "classlib/app/WinApp.h"
#include "classlib/core/Collections.h"
#include "classlib/windows/Wnd.h"
#include "docking/ControlBar.h"
#include "docking/ReBar.h"
#include "frames/VaroRegistry.h"

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* testRoot = "SOFTWARE\\Tarnwick Tests\\Registry";
constexpr const char* testKey = "SOFTWARE\\Tarnwick Tests\\Registry\\Values";

std::vector<BYTE> RawValue(const char* name, DWORD* type = nullptr)
{
    BYTE buffer[512];
    DWORD size = sizeof buffer, stored = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, testKey, name, RRF_RT_ANY | RRF_NOEXPAND, &stored, buffer, &size) !=
        ERROR_SUCCESS)
        return {};
    if (type)
        *type = stored;
    return {buffer, buffer + size};
}

void SetRaw(const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, testKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, testRoot); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, testRoot); }

    CVaroRegistry* Writer()
    {
        CVaroRegistry* registry = writerOwner.Create(FALSE, FALSE);
        EXPECT_TRUE(registry->CreateKey(testKey));
        return registry;
    }
    CVaroRegistry* Reader()
    {
        CVaroRegistry* registry = readerOwner.Create(FALSE, TRUE);
        EXPECT_TRUE(registry->Open(testKey));
        return registry;
    }

    CVaroRegistryPtr writerOwner;
    CVaroRegistryPtr readerOwner;
};

TEST(RegistryPathTest, BuildsTheSettingsPathFromTheApplication)
{
    CWinApp app("Registry Tests");
    app.m_pszProfileName = "Tarnwick 5";
    struct Case {
        const char* registryKey;
        const char* explicitPath;
        const char* expected;
    };
    const Case cases[] = {
        {"V-EKO", nullptr, "SOFTWARE\\V-EKO\\Tarnwick 5\\Settings\\"},
        {"V-EKO", "", "SOFTWARE\\V-EKO\\Tarnwick 5\\Settings\\"},
        {nullptr, nullptr, "SOFTWARE\\Tarnwick 5\\Settings\\"},
        {"V-EKO", "Software\\Elsewhere", "Software\\Elsewhere"},
        {"V-EKO", "Software\\Elsewhere\\", "Software\\Elsewhere\\"},
    };
    for (const Case& c : cases) {
        app.m_pszRegistryKey = c.registryKey;
        EXPECT_EQ(BuildRegistryPath("Settings", c.explicitPath), c.expected);
    }
    app.m_pszRegistryKey = "V-EKO";
    EXPECT_EQ(BuildRegistryPath("Settings\\"), "SOFTWARE\\V-EKO\\Tarnwick 5\\Settings\\\\");
    app.m_pszRegistryKey = nullptr;
}

TEST_F(RegistryTest, ScalarsAndStringsLandInTheirRegistryTypes)
{
    CVaroRegistry* writer = Writer();
    ASSERT_TRUE(writer->Write("Number", static_cast<DWORD>(0x12345678)));
    ASSERT_TRUE(writer->Write("Signed", -2));
    ASSERT_TRUE(writer->Write("Text", "Tarnwick"));
    ASSERT_TRUE(writer->Write("Rect", RECT{-1, 2, 300, 400}));
    const POINT point = {-7, 9};
    ASSERT_TRUE(writer->Write("Point", &point));

    DWORD type = 0;
    const std::vector<BYTE> text = RawValue("Text", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text, std::vector<BYTE>({'T', 'a', 'r', 'n', 'w', 'i', 'c', 'k', 0}));
    EXPECT_EQ(RawValue("Number", &type).size(), 4u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    const std::vector<BYTE> rect = RawValue("Rect", &type);
    ASSERT_EQ(rect.size(), 16u);
    LONG coordinates[4];
    std::memcpy(coordinates, rect.data(), 16);
    EXPECT_EQ(coordinates[0], -1);
    EXPECT_EQ(coordinates[3], 400);
    // Count 5 in 16 bits, then x, y and three zeros.
    const std::vector<BYTE> pointBytes = RawValue("Point", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(pointBytes.size(), 22u);
    EXPECT_EQ(pointBytes[0], 5);
    EXPECT_EQ(pointBytes[1], 0);
    LONG x = 0;
    std::memcpy(&x, pointBytes.data() + 2, 4);
    EXPECT_EQ(x, -7);

    CVaroRegistry* reader = Reader();
    DWORD number = 0;
    int signedNumber = 0;
    CString read;
    RECT readRect = {};
    POINT readPoint = {};
    EXPECT_TRUE(reader->Read("Number", number));
    EXPECT_EQ(number, 0x12345678u);
    EXPECT_TRUE(reader->Read("Signed", signedNumber));
    EXPECT_EQ(signedNumber, -2);
    EXPECT_TRUE(reader->Read("Text", read));
    EXPECT_STREQ(read, "Tarnwick");
    EXPECT_TRUE(reader->Read("Rect", readRect));
    const RECT expectedRect = {-1, 2, 300, 400};
    EXPECT_TRUE(EqualRect(&readRect, &expectedRect));
    EXPECT_TRUE(reader->Read("Point", &readPoint));
    EXPECT_EQ(readPoint.x, -7);
    EXPECT_EQ(readPoint.y, 9);
}

TEST_F(RegistryTest, ForeignAndDamagedValuesAreRefused)
{
    const DWORD twelve[3] = {1, 2, 3};
    SetRaw("ShortRect", REG_BINARY, twelve, sizeof twelve);
    SetRaw("TextAsNumber", REG_SZ, "17", 3);
    SetRaw("ShortNumber", REG_BINARY, "\x01\x02", 2);
    SetRaw("NumberAsPoint", REG_DWORD, twelve, 4);
    const BYTE shortArray[] = {3, 0, 0, 0, 1, 0, 2, 0}; // three words announced, two stored
    SetRaw("ShortWords", REG_BINARY, shortArray, sizeof shortArray);
    const BYTE shortStrings[] = {2, 3, 'a', 'b', 'c'}; // two strings announced, one stored
    SetRaw("ShortStrings", REG_BINARY, shortStrings, sizeof shortStrings);

    CVaroRegistry* reader = Reader();
    RECT rect = {5, 5, 5, 5};
    EXPECT_FALSE(reader->Read("ShortRect", rect));
    EXPECT_EQ(rect.left, 5);
    DWORD number = 99;
    EXPECT_FALSE(reader->Read("TextAsNumber", number));
    EXPECT_FALSE(reader->Read("ShortNumber", number));
    EXPECT_EQ(number, 99u);
    POINT point = {};
    EXPECT_FALSE(reader->Read("NumberAsPoint", &point));
    CWordArray words;
    words.Add(7);
    EXPECT_FALSE(reader->Read("ShortWords", words));
    EXPECT_EQ(words.GetSize(), 0);
    CStringArray strings;
    strings.Add("old");
    EXPECT_FALSE(reader->Read("ShortStrings", strings));
    EXPECT_EQ(strings.GetSize(), 0);
    CString missing = "old";
    EXPECT_FALSE(reader->Read("Missing", missing));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_NE(reader->GetLastStatus(), ERROR_SUCCESS);
}

TEST_F(RegistryTest, StringsReadBackAsStored)
{
    SetRaw("Unterminated", REG_SZ, "abc", 3);
    SetRaw("Empty", REG_SZ, "", 0);
    SetRaw("Embedded", REG_SZ, "ab\0cd", 6);
    CVaroRegistry* reader = Reader();
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const Case& c : {Case{"Unterminated", "abc"}, Case{"Empty", ""}, Case{"Embedded", "ab"}}) {
        CString text = "old";
        EXPECT_TRUE(reader->Read(c.name, text)) << c.name;
        EXPECT_STREQ(text, c.expected) << c.name;
    }
}

TEST_F(RegistryTest, CollectionsRoundTrip)
{
    CVaroRegistry* writer = Writer();
    CWordArray noWords;
    ASSERT_TRUE(writer->Write("NoWords", noWords));
    EXPECT_EQ(RawValue("NoWords"), std::vector<BYTE>({0, 0, 0, 0}));
    CWordArray words;
    words.Add(1);
    words.Add(0xBEEF);
    ASSERT_TRUE(writer->Write("Words", words));
    EXPECT_EQ(RawValue("Words"), std::vector<BYTE>({2, 0, 0, 0, 1, 0, 0xEF, 0xBE}));
    CStringList names;
    names.AddTail("one");
    names.AddTail("two");
    ASSERT_TRUE(writer->Write("Names", names));
    CDWordArray numbers;
    numbers.Add(10);
    numbers.Add(20);
    ASSERT_TRUE(writer->Write("Numbers", numbers));
    CByteArray* stored = new CByteArray;
    stored->Add(42);
    ASSERT_TRUE(writer->Write("Object", static_cast<const CObject*>(stored)));
    delete stored;

    CVaroRegistry* reader = Reader();
    CWordArray readWords;
    readWords.Add(5);
    EXPECT_TRUE(reader->Read("NoWords", readWords));
    EXPECT_EQ(readWords.GetSize(), 0);
    EXPECT_TRUE(reader->Read("Words", readWords));
    ASSERT_EQ(readWords.GetSize(), 2);
    EXPECT_EQ(readWords[1], 0xBEEF);
    CStringList readNames;
    EXPECT_TRUE(reader->Read("Names", readNames));
    ASSERT_EQ(readNames.GetCount(), 2);
    EXPECT_STREQ(readNames.GetTail(), "two");
    CDWordArray readNumbers;
    EXPECT_TRUE(reader->Read("Numbers", readNumbers));
    ASSERT_EQ(readNumbers.GetSize(), 2);
    EXPECT_EQ(readNumbers[1], 20u);
    CObject* object = nullptr;
    ASSERT_TRUE(reader->Read("Object", object));
    auto* bytes = DYNAMIC_DOWNCAST(CByteArray, object);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ((*bytes)[0], 42);
    delete object;
    BYTE* raw = nullptr;
    UINT length = 0;
    EXPECT_FALSE(reader->Read("Missing", raw, length));
    EXPECT_EQ(raw, nullptr);
    EXPECT_TRUE(reader->Read("Words", raw, length));
    EXPECT_EQ(length, 8u);
    delete[] raw;
}

TEST_F(RegistryTest, BinaryValuesAreTheBytesGivenAndOnlyBinaryValuesReadSo)
{
    const std::vector<BYTE> bytes = {0, 1, 0x7F, 0x80, 0xFE, 0xFF};
    CVaroRegistry* writer = Writer();
    ASSERT_TRUE(writer->WriteBinary("Block", bytes.data(), static_cast<DWORD>(bytes.size())));
    ASSERT_TRUE(writer->WriteBinary("Empty", nullptr, 0));
    DWORD type = 0;
    EXPECT_EQ(RawValue("Block", &type), bytes);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    CVaroRegistry* reader = Reader();
    BYTE* raw = nullptr;
    UINT length = 0;
    ASSERT_TRUE(reader->ReadBinary("Block", raw, length));
    const std::unique_ptr<BYTE[]> owned(raw);
    EXPECT_EQ(std::vector<BYTE>(raw, raw + length), bytes);
    ASSERT_TRUE(reader->ReadBinary("Empty", raw, length));
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(length, 0u);
    std::vector<BYTE> read;
    EXPECT_TRUE(reader->ReadBinary("Block", read));
    EXPECT_EQ(read, bytes);
    // A string or a missing value is no binary value; a reader writes nothing.
    ASSERT_TRUE(writer->Write("Text", "Tarnwick"));
    EXPECT_FALSE(reader->ReadBinary("Text", read));
    EXPECT_FALSE(reader->ReadBinary("Missing", raw, length));
    EXPECT_EQ(raw, nullptr);
    EXPECT_FALSE(reader->WriteBinary("Block", bytes.data(), 1));
    EXPECT_EQ(RawValue("Block"), bytes);
}

// A value reads whole at any size up to the limit, whether or not it fits the
// reader's first guess; a larger one, or a long value of another type, is refused.
TEST_F(RegistryTest, BinaryValuesReadWholeAtEverySizeUpToTheLimit)
{
    CVaroRegistry* writer = Writer();
    CVaroRegistry* reader = Reader();
    for (const DWORD size : {0u, 511u, 512u, 513u, 70000u, 1u << 20}) {
        std::vector<BYTE> bytes(size);
        for (DWORD i = 0; i < size; ++i)
            bytes[i] = static_cast<BYTE>(i * 7 + 3);
        ASSERT_TRUE(writer->WriteBinary("Sized", bytes.data(), size)) << size;
        std::vector<BYTE> read = {9};
        EXPECT_TRUE(reader->ReadBinary("Sized", read)) << size;
        EXPECT_EQ(read, bytes) << size;
    }
    const std::vector<BYTE> tooLarge((1u << 20) + 1, 5);
    ASSERT_TRUE(writer->WriteBinary("TooLarge", tooLarge.data(), static_cast<DWORD>(tooLarge.size())));
    std::vector<BYTE> read;
    EXPECT_FALSE(reader->ReadBinary("TooLarge", read));
    ASSERT_TRUE(writer->Write("LongText", std::string(2000, 'x').c_str()));
    EXPECT_FALSE(reader->ReadBinary("LongText", read));
}

TEST_F(RegistryTest, ReadingAnObjectListDeletesWhatItHeldAlsoOnFailure)
{
    SetRaw("Broken", REG_BINARY, "\x05\x00", 2);
    static int alive = 0;
    struct Counted : CObject {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
    };
    CObList list;
    list.AddTail(new Counted);
    list.AddTail(new Counted);
    EXPECT_FALSE(Reader()->Read("Broken", list));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(RegistryTest, ReadOnlyObjectsWriteNothing)
{
    Writer()->Write("Kept", static_cast<DWORD>(1));
    CVaroRegistry* reader = Reader();
    EXPECT_FALSE(reader->Write("New", static_cast<DWORD>(1)));
    EXPECT_FALSE(reader->Write("New", "text"));
    EXPECT_FALSE(reader->DeleteValue("Kept"));
    EXPECT_FALSE(reader->CreateKey("Child"));
    EXPECT_FALSE(reader->DeleteKey(testKey));
    EXPECT_TRUE(RawValue("New").empty());
    EXPECT_FALSE(RawValue("Kept").empty());
}

TEST_F(RegistryTest, KeysOpenBelowTheHeldKeyAndAFailedOpenKeepsIt)
{
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, FALSE);
    ASSERT_TRUE(registry->CreateKey(testKey));
    ASSERT_TRUE(registry->CreateKey("Child"));
    ASSERT_TRUE(registry->Write("Deep", static_cast<DWORD>(3)));
    EXPECT_EQ(owner.Create(TRUE, TRUE), registry);

    CVaroRegistryPtr readerOwner;
    CVaroRegistry* reader = readerOwner.Create(FALSE, TRUE);
    const std::string trailing = std::string(testKey) + "\\";
    ASSERT_TRUE(reader->Open(trailing));
    EXPECT_STREQ(reader->GetKeyPath(), trailing.c_str());
    EXPECT_TRUE(reader->VerifyKey("Child"));
    EXPECT_FALSE(reader->Open("Missing"));
    EXPECT_STREQ(reader->GetKeyPath(), "Missing");
    ASSERT_TRUE(reader->Open("Child"));
    DWORD deep = 0;
    EXPECT_TRUE(reader->Read("Deep", deep));
    EXPECT_EQ(deep, 3u);
    EXPECT_TRUE(reader->VerifyValue("Deep"));
    EXPECT_FALSE(reader->VerifyValue("Shallow"));
    reader->Close();
    reader->Close();
}

TEST_F(RegistryTest, EnumeratesNamesAndDeletesAWholeTree)
{
    CVaroRegistryPtr owner;
    CVaroRegistry* registry = owner.Create(FALSE, FALSE);
    ASSERT_TRUE(registry->CreateKey(testKey));
    CStringArray names;
    EXPECT_FALSE(registry->EnumValueNames(names));
    EXPECT_FALSE(registry->EnumSubKeyNames(names));
    registry->Write("A", static_cast<DWORD>(1));
    registry->Write("B", "b");
    EXPECT_TRUE(registry->EnumValueNames(names));
    EXPECT_EQ(names.GetSize(), 2);
    ASSERT_TRUE(registry->CreateKey("One\\Two\\Three"));
    CVaroRegistryPtr otherOwner;
    CVaroRegistry* other = otherOwner.Create(FALSE, FALSE);
    ASSERT_TRUE(other->Open(testKey));
    CStringArray keys;
    EXPECT_TRUE(other->EnumSubKeyNames(keys));
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_STREQ(keys[0], "One");

    EXPECT_TRUE(other->DeleteKey((std::string(testKey) + "\\One\\").c_str()));
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(testKey) + "\\One").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_FALSE(other->DeleteKey((std::string(testKey) + "\\One").c_str()));
}

} // namespace

namespace {

// A frame with one rebar of bands whose children have the given ids.
class RebarLayoutTest : public RegistryTest
{
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_COOL_CLASSES};
        InitCommonControlsEx(&controls);
        frameWindow = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(frame.Attach(frameWindow));
        HWND rebar = CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT, 0, 0, 400, 60,
                                     frameWindow, reinterpret_cast<HMENU>(3), nullptr, nullptr);
        ASSERT_TRUE(bar.SubclassWindow(rebar));
    }
    void TearDown() override
    {
        bar.UnsubclassWindow();
        frame.Detach();
        DestroyWindow(frameWindow);
        RegistryTest::TearDown();
    }

    void AddBand(int id, UINT style, int minWidth)
    {
        HWND child = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 50, 20, bar.GetSafeHwnd(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        REBARBANDINFOA info = {};
        info.cbSize = REBARBANDINFOA_V6_SIZE;
        info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
        info.fStyle = style;
        info.hwndChild = child;
        info.cxMinChild = minWidth;
        info.cyMinChild = 20;
        info.cx = 120;
        info.wID = id;
        ASSERT_TRUE(bar.SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
    }

    std::vector<int> BandIds()
    {
        std::vector<int> ids;
        const int count = static_cast<int>(bar.SendMessage(RB_GETBANDCOUNT));
        for (int band = 0; band < count; ++band) {
            REBARBANDINFOA info = {};
            info.cbSize = REBARBANDINFOA_V6_SIZE;
            info.fMask = RBBIM_CHILD;
            bar.SendMessage(RB_GETBANDINFOA, band, reinterpret_cast<LPARAM>(&info));
            ids.push_back(GetDlgCtrlID(info.hwndChild));
        }
        return ids;
    }

    void StoreIds(std::vector<DWORD> ids)
    {
        std::vector<BYTE> records(ids.size() * REBARBANDINFOA_V6_SIZE);
        for (size_t i = 0; i < ids.size(); ++i) {
            REBARBANDINFOA info = {};
            info.cbSize = REBARBANDINFOA_V6_SIZE;
            info.fMask = RBBIM_SIZE;
            info.cx = 100 + static_cast<UINT>(i);
            std::memcpy(records.data() + i * REBARBANDINFOA_V6_SIZE, &info, REBARBANDINFOA_V6_SIZE);
        }
        const std::string key = std::string(testKey) + "\\VornRebar-3";
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(handle, "RBI", 0, REG_BINARY, records.data(), static_cast<DWORD>(records.size()));
        RegSetValueExA(handle, "IDs", 0, REG_BINARY, reinterpret_cast<const BYTE*>(ids.data()),
                       static_cast<DWORD>(ids.size() * 4));
        RegCloseKey(handle);
    }

    const std::string path = std::string(testKey) + "\\";
    HWND frameWindow = nullptr;
    CWnd frame;
    CVaroReBar bar;
};

TEST_F(RebarLayoutTest, SavesEveryBandWithItsChildIdAndWidensFixedBands)
{
    AddBand(10, RBBS_FIXEDSIZE, 100);
    AddBand(11, 0, 60);
    SaveRebarStates(path, &frame);

    const std::string key = path + "VornRebar-3";
    BYTE records[2 * 128] = {};
    DWORD size = sizeof records;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "RBI", RRF_RT_REG_BINARY, nullptr, records, &size),
              ERROR_SUCCESS);
    ASSERT_EQ(size, 2 * REBARBANDINFOA_V6_SIZE);
    REBARBANDINFOA first = {}, second = {};
    std::memcpy(&first, records, REBARBANDINFOA_V6_SIZE);
    std::memcpy(&second, records + REBARBANDINFOA_V6_SIZE, REBARBANDINFOA_V6_SIZE);
    EXPECT_EQ(first.cxMinChild, 104u);
    EXPECT_EQ(second.cxMinChild, 60u);
    EXPECT_EQ(first.fMask, 0xB61u);
    EXPECT_EQ(first.hwndChild, nullptr);
    DWORD ids[2] = {};
    size = sizeof ids;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "IDs", RRF_RT_REG_BINARY, nullptr, ids, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(ids[0], 10u);
    EXPECT_EQ(ids[1], 11u);
}

TEST_F(RebarLayoutTest, RestoresTheSavedOrderOnlyForTheSameBandCount)
{
    AddBand(10, 0, 40);
    AddBand(11, 0, 40);
    AddBand(12, 0, 40);
    StoreIds({12, 10, 11});
    LoadRebarStates(path, &frame);
    EXPECT_EQ(BandIds(), std::vector<int>({12, 10, 11}));

    AddBand(13, 0, 40);
    StoreIds({11, 10, 12});
    LoadRebarStates(path, &frame);
    EXPECT_EQ(BandIds(), std::vector<int>({12, 10, 11, 13}));
}

} // namespace
