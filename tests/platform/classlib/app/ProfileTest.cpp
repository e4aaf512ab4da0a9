// Profile values land in the registry under
// HKEY_CURRENT_USER\Software\<key>\<profile>\<section>.
#include <gtest/gtest.h>

#include "../windows/RecordingApp.h"

#include "classlib/app/RecentFileList.h"

#include <memory>

namespace {

const char kKey[] = "TarnwickClassLibTests";
const char kSectionPath[] = "Software\\TarnwickClassLibTests\\Profile Tests\\General";

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.SetRegistryKey(kKey);
        app.m_pszProfileName = "Profile Tests";
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnwickClassLibTests"); }

    // The raw registry value as Windows stores it.
    static bool ReadRaw(LPCSTR entry, DWORD& type, std::string& data)
    {
        BYTE buffer[256] = {};
        DWORD size = sizeof buffer;
        if (RegGetValueA(HKEY_CURRENT_USER, kSectionPath, entry, RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size) !=
            ERROR_SUCCESS)
            return false;
        data.assign(reinterpret_cast<char*>(buffer), size);
        return true;
    }

    CRecordingApp app;
};

TEST_F(ProfileTest, ValuesAreStoredWithTheirRegistryTypes)
{
    ASSERT_TRUE(app.WriteProfileInt("General", "Count", -5));
    ASSERT_TRUE(app.WriteProfileString("General", "Folder", "C:\\Audio"));
    BYTE blob[] = {1, 0, 255};
    ASSERT_TRUE(app.WriteProfileBinary("General", "Blob", blob, sizeof blob));

    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(ReadRaw("Count", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, std::string("\xFB\xFF\xFF\xFF", 4));
    ASSERT_TRUE(ReadRaw("Folder", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, std::string("C:\\Audio\0", 9));
    ASSERT_TRUE(ReadRaw("Blob", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data, std::string("\x01\x00\xFF", 3));

    EXPECT_EQ(static_cast<int>(app.GetProfileInt("General", "Count", 0)), -5);
    EXPECT_STREQ(app.GetProfileString("General", "Folder"), "C:\\Audio");
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("General", "Blob", &pData, &nBytes));
    std::unique_ptr<BYTE[]> owned(pData);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData), nBytes), std::string("\x01\x00\xFF", 3));
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault)
{
    EXPECT_EQ(app.GetProfileInt("General", "Absent", 12), 12u);
    EXPECT_STREQ(app.GetProfileString("General", "Absent", "fallback"), "fallback");
    app.WriteProfileString("General", "Text", "not a number");
    EXPECT_EQ(app.GetProfileInt("General", "Text", 3), 3u);
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 9;
    EXPECT_FALSE(app.GetProfileBinary("General", "Text", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
}

TEST_F(ProfileTest, NullValueRemovesTheEntryAndNullEntryTheSection)
{
    app.WriteProfileString("General", "One", "1");
    app.WriteProfileString("General", "Two", "2");
    app.WriteProfileString("General", "One", nullptr);
    EXPECT_STREQ(app.GetProfileString("General", "One", "gone"), "gone");
    EXPECT_STREQ(app.GetProfileString("General", "Two"), "2");
    app.WriteProfileString("General", nullptr, nullptr);
    HKEY hKey = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &hKey), ERROR_SUCCESS);
}

TEST(ProfileWithoutKey, NothingIsWrittenAndDefaultsAreRead)
{
    CRecordingApp app;
    EXPECT_FALSE(app.WriteProfileInt("General", "Count", 1));
    EXPECT_EQ(app.GetProfileInt("General", "Count", 4), 4u);
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesAndBounded)
{
    CRecordingApp app;
    CRecentFileList list(0, "Recent File List", "File%d", 3);
    list.Add("C:\\a.wav");
    list.Add("C:\\b.wav");
    list.Add("C:\\c.wav");
    list.Add("c:\\A.WAV"); // the same file, other case: moves to the top
    list.Add("C:\\d.wav");
    EXPECT_STREQ(list[0], "C:\\d.wav");
    EXPECT_STREQ(list[1], "c:\\A.WAV");
    EXPECT_STREQ(list[2], "C:\\c.wav");

    list.Remove(1);
    EXPECT_STREQ(list[1], "C:\\c.wav");
    EXPECT_TRUE(list[2].IsEmpty());
}

TEST(RecentFileList, DisplayNameIsRelativeToTheCurrentFolderAndShortened)
{
    CRecordingApp app;
    CRecentFileList list(0, "Recent File List", "File%d", 4, 24);
    list.Add("C:\\Music\\take.wav");
    list.Add("C:\\Recordings\\Long folder name\\another.wav");
    CString name;
    ASSERT_TRUE(list.GetDisplayName(name, 1, "C:\\Music", 8));
    EXPECT_STREQ(name, "take.wav");
    ASSERT_TRUE(list.GetDisplayName(name, 1, "C:\\Other", 8));
    EXPECT_STREQ(name, "C:\\Music\\take.wav");
    ASSERT_TRUE(list.GetDisplayName(name, 0, "C:\\Music", 8));
    EXPECT_LE(name.GetLength(), 24);
    EXPECT_EQ(name.Right(12), CString("\\another.wav"));
    EXPECT_FALSE(list.GetDisplayName(name, 3, "C:\\Music", 8));
}

} // namespace
