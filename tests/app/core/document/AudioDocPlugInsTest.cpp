// DirectX plug-ins applied through the document as the Plug-Ins menu does:
// the effect dialog answered, the selection and channel mask rendered as the
// running task, one undo step named after the plug-in's entry in the
// Plug-Ins tree; identifiers that name no plug-in, a plug-in that crashes,
// and the search through the tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DocumentFixture.h"
#include "FaultyFilter.h"
#include "PlugInsTestApp.h"
#include "TestGain.h"
#include "classlib/com/GuidString.h"

namespace doc_plugins_test {

using namespace document_test;


// A key of HKEY_CURRENT_USER that the test fills; what it held before comes
// back afterwards.
class OwnedKey
{
public:
    explicit OwnedKey(std::string path) : m_path(std::move(path)), m_saved(m_path + " (kept by a test)")
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            HKEY saved = nullptr;
            RegCreateKeyExA(HKEY_CURRENT_USER, m_saved.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &saved,
                            nullptr);
            m_bSaved = RegCopyTreeA(key, nullptr, saved) == ERROR_SUCCESS;
            RegCloseKey(saved);
            RegCloseKey(key);
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }
    ~OwnedKey()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        if (!m_bSaved)
            return;
        HKEY saved = nullptr;
        HKEY key = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, m_saved.c_str(), 0, KEY_READ, &saved);
        RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCopyTreeA(saved, nullptr, key);
        RegCloseKey(key);
        RegCloseKey(saved);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_saved.c_str());
    }
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;

    void Set(const std::string& subKey, const char* name, const void* data, DWORD size, DWORD type = REG_SZ)
    {
        const std::string path = subKey.empty() ? m_path : m_path + "\\" + subKey;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    void SetText(const std::string& subKey, const char* name, const std::string& text)
    {
        Set(subKey, name, text.c_str(), DWORD(text.size() + 1));
    }

private:
    std::string m_path;
    std::string m_saved;
    bool m_bSaved = false;
};

class AudioDocPlugInsTest : public DocumentTest
{
protected:
    OwnedKey plugIns{kPlugInsKey};
};

// The name is the first entry with the identifier: the key's own values
// first, then each sub-key in turn, to any depth; paths of VST plug-ins are
// no identifiers.
TEST_F(AudioDocPlugInsTest, FindPlugInNameSearchesTheTreeDepthFirst)
{
    const std::string a = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E501}";
    const std::string b = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E502}";
    const std::string c = "{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E503}";
    plugIns.SetText("", "Echo", "C:\\Plug-Ins\\Echo.dll");
    plugIns.SetText("", "Gain", a);
    plugIns.SetText("A Dynamics", "Compressor", b);
    plugIns.SetText("A Dynamics\\Vintage", "Tube", c);
    plugIns.SetText("B Filters", "Also Tube", c);
    plugIns.SetText("B Filters", "Gain Again", a);

    const struct
    {
        std::string clsid;
        const char* name;
    } cases[] = {{a, "Gain"}, {b, "Compressor"}, {c, "Tube"}, {"{6E1F0D2A-3B4C-4D5E-8F90-A1B2C3D4E504}", ""}};
    for (const auto& entry : cases) {
        const std::optional<GUID> clsid = GuidFromString(entry.clsid);
        ASSERT_TRUE(clsid);
        EXPECT_EQ(std::string(CAudioDoc::FindPlugInName(kPlugInsKey, *clsid)), entry.name) << entry.clsid;
    }
}

} // namespace doc_plugins_test
