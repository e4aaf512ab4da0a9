// The start-up offer to make the professional MP3 codec the system's: when
// it is made, and what the user's answers leave in the registry.
#include <gtest/gtest.h>

#include <string>

#include "DialogInput.h"
#include "MainFrameResource.h"
#include "Mp3CheckDialog.h"
#include "TestSupport.h"
#include "TestApp.h"

namespace {

const char kCodecValue[] = "msacm.l3acm";

// The system's MP3 codec entry as the machine had it comes back afterwards.
class SavedCodecEntry
{
public:
    SavedCodecEntry()
    {
        char value[MAX_PATH] = {};
        DWORD size = sizeof value;
        m_bExisted = RegGetValueA(HKEY_LOCAL_MACHINE, kDrivers32Key, kCodecValue, RRF_RT_REG_SZ, nullptr, value,
                                  &size) == ERROR_SUCCESS;
        m_strValue = value;
    }
    ~SavedCodecEntry()
    {
        if (m_bExisted)
            Set(m_strValue.c_str());
        else
            RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kDrivers32Key, kCodecValue);
    }
    // Null removes the entry.
    static void Set(const char* pszValue)
    {
        if (!pszValue) {
            RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kDrivers32Key, kCodecValue);
            return;
        }
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, kDrivers32Key, kCodecValue, REG_SZ, pszValue,
                        static_cast<DWORD>(strlen(pszValue) + 1));
    }
    static std::string Get()
    {
        char value[MAX_PATH] = {};
        DWORD size = sizeof value;
        RegGetValueA(HKEY_LOCAL_MACHINE, kDrivers32Key, kCodecValue, RRF_RT_REG_SZ, nullptr, value, &size);
        return value;
    }

private:
    bool m_bExisted = false;
    std::string m_strValue;
};

class Mp3CheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        // The test program may search a folder of its own for libraries.
        char dllFolder[MAX_PATH] = {};
        m_bHadDllFolder = GetDllDirectoryA(MAX_PATH, dllFolder) > 0;
        m_strDllFolder = dllFolder;
        ForgetAnswer();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "tarnwick-codec-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        RestoreDllFolder();
        DeleteFileA((m_folder + "\\l3codecp.acm").c_str());
        RemoveDirectoryA(m_folder.c_str());
        ForgetAnswer();
    }
    // A library of that name where the program's search finds it.
    void InstallProfessionalCodec()
    {
        ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("VstGainPan.dll").c_str(),
                              (m_folder + "\\l3codecp.acm").c_str(), FALSE));
        ASSERT_TRUE(SetDllDirectoryA(m_folder.c_str()));
    }
    // Other warnings that tests silenced stay silenced.
    static void ForgetAnswer()
    {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, (std::string(kTestProfileKey) + "\\Warnings").c_str(),
                           "Mp3Association");
    }
    void RestoreDllFolder() { SetDllDirectoryA(m_bHadDllFolder ? m_strDllFolder.c_str() : nullptr); }
    static DWORD Silenced()
    {
        const dialog_input::RegistryValue value =
            dialog_input::ReadValue(std::string(kTestProfileKey) + "\\Warnings", "Mp3Association");
        DWORD number = 0xFFFFFFFF;
        if (value.type == REG_DWORD && value.bytes.size() == sizeof number)
            memcpy(&number, value.bytes.data(), sizeof number);
        return number;
    }

    SavedCodecEntry m_savedEntry;
    std::string m_folder;
    bool m_bHadDllFolder = false;
    std::string m_strDllFolder;
};

TEST_F(Mp3CheckTest, OfferedOnlyWhenTheProfessionalCodecIsPresentButNotRegistered)
{
    const struct
    {
        bool bInstalled;
        const char* pszRegistered;
        int nSilenced;
        bool bOffered;
    } cases[] = {
        {false, "l3codeca.acm", 0, false},
        {false, nullptr, 0, false},
        {true, "l3codeca.acm", 0, true},
        {true, nullptr, 0, true},
        {true, "L3CODECP.ACM", 0, false},
        {true, "C:\\windows\\system32\\l3codecp.acm", 0, false},
        {true, "l3codeca.acm", 1, false},
    };
    for (const auto& c : cases) {
        RestoreDllFolder();
        if (c.bInstalled) {
            ASSERT_NO_FATAL_FAILURE(InstallProfessionalCodec());
        }
        SavedCodecEntry::Set(c.pszRegistered);
        TheTestApp().WriteProfileInt("Warnings", "Mp3Association", c.nSilenced);
        EXPECT_EQ(IsMp3CodecCheckNeeded(), c.bOffered)
            << c.bInstalled << " " << (c.pszRegistered ? c.pszRegistered : "(none)") << " " << c.nSilenced;
    }
}

TEST_F(Mp3CheckTest, AssociatingRegistersTheProfessionalCodec)
{
    ASSERT_NO_FATAL_FAILURE(InstallProfessionalCodec());
    SavedCodecEntry::Set("l3codeca.acm");
    ASSERT_TRUE(IsMp3CodecCheckNeeded());
    const dialog_input::DialogSteps steps("V-EKO Tarnwick 5", {dialog_input::Click(IDOK)});
    CMp3CheckDialog offer;
    EXPECT_EQ(offer.DoModal(), IDOK);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(SavedCodecEntry::Get(), "l3codecp.acm");
    EXPECT_EQ(Silenced(), 0u);
    EXPECT_FALSE(IsMp3CodecCheckNeeded());
}

TEST_F(Mp3CheckTest, LeavingTheSettingsAndSilencingTheOfferChangesOnlyTheWarning)
{
    ASSERT_NO_FATAL_FAILURE(InstallProfessionalCodec());
    SavedCodecEntry::Set("l3codeca.acm");
    using namespace dialog_input;
    const DialogSteps steps("V-EKO Tarnwick 5", {Click(IDC_MP3_LEAVE), Click(IDC_MP3_DONT_SHOW), Click(IDOK)});
    CMp3CheckDialog offer;
    EXPECT_EQ(offer.DoModal(), IDOK);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(SavedCodecEntry::Get(), "l3codeca.acm");
    EXPECT_EQ(Silenced(), 1u);
    EXPECT_FALSE(IsMp3CodecCheckNeeded());
    EXPECT_TRUE(TheTestApp().m_messages.empty());
}

} // namespace
