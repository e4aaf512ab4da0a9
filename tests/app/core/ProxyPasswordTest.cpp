// The CDDB proxy password as the registry holds it: never as typed, and an
// older plain value sealed the first time it is read.
#include <gtest/gtest.h>

#include <string>

#include "DialogInput.h"
#include "ProxyPassword.h"
#include "TestApp.h"

namespace proxy_password_test {

const std::string kSection = std::string(kTestProfileKey) + "\\CDDB";

class ProxyPasswordTest : public testing::Test
{
protected:
    void SetUp() override { TheTestApp(); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }

    static void StorePlain(const char* text)
    {
        RegSetKeyValueA(HKEY_CURRENT_USER, kSection.c_str(), "ProxyPassword", REG_SZ, text, DWORD(strlen(text) + 1));
    }
    static bool StoredBytesHold(const std::string& text)
    {
        const dialog_input::RegistryValue value = dialog_input::ReadValue(kSection, "ProxyPassword");
        return std::string(value.bytes.begin(), value.bytes.end()).find(text) != std::string::npos;
    }
};

TEST_F(ProxyPasswordTest, IsStoredSealedAndReadBackAsTyped)
{
    WriteProxyPassword("s3cret pass");
    EXPECT_EQ(dialog_input::ReadValue(kSection, "ProxyPassword").type, DWORD(REG_BINARY));
    EXPECT_FALSE(StoredBytesHold("s3cret"));
    EXPECT_STREQ(ReadProxyPassword(), "s3cret pass");

    WriteProxyPassword("");
    EXPECT_STREQ(ReadProxyPassword(), "");
}

TEST_F(ProxyPasswordTest, APlainValueOfAnOlderVersionIsReadOnceAndSealed)
{
    StorePlain("typed-in");
    EXPECT_STREQ(ReadProxyPassword(), "typed-in");
    EXPECT_EQ(dialog_input::ReadValue(kSection, "ProxyPassword").type, DWORD(REG_BINARY));
    EXPECT_FALSE(StoredBytesHold("typed-in"));
    EXPECT_STREQ(ReadProxyPassword(), "typed-in");
}

TEST_F(ProxyPasswordTest, NothingStoredOrADamagedValueReadsEmpty)
{
    EXPECT_STREQ(ReadProxyPassword(), "");
    const BYTE damaged[] = {1, 2, 3, 4, 5};
    RegSetKeyValueA(HKEY_CURRENT_USER, kSection.c_str(), "ProxyPassword", REG_BINARY, damaged, sizeof damaged);
    EXPECT_STREQ(ReadProxyPassword(), "");
}

} // namespace proxy_password_test
