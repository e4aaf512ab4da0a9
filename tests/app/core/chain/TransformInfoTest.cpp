// The settings dialog of an effect chain entry: made once, hidden and without
// a parent, over the entry's own transform, and gone with the entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreResource.h"
#include "TestSupport.h"
#include "chain/TransformInfo.h"
#include "classlib/com/GuidString.h"
#include "effectdlg/ApplyTransformDlg.h"

namespace transform_info_test {

float Volume(IAudioTransform* transform)
{
    CComQIPtr<IEffectParameters> parameters(transform);
    float value = 0;
    EXPECT_TRUE(parameters && SUCCEEDED(parameters->GetParameter(0, &value)));
    return value;
}

std::string Caption(HWND hWnd)
{
    char text[128] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The last settings the effect dialog keeps for Adjust Volume, which the
// editor must not load; what was there before comes back.
class LastVolumeSettings
{
public:
    explicit LastVolumeSettings(const std::vector<uint8_t>& state)
        : m_key("Software\\V-EKO\\Tarnwick 5\\LastSettings\\" + GuidToString(CLSID_AdjustVolumeTransform))
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_hKey, nullptr);
        m_bHadValue = RegQueryValueExA(m_hKey, "(def)", nullptr, &m_type, nullptr, &m_nSize) == ERROR_SUCCESS;
        m_saved.resize(m_nSize);
        if (m_bHadValue)
            RegQueryValueExA(m_hKey, "(def)", nullptr, &m_type, m_saved.data(), &m_nSize);
        RegSetValueExA(m_hKey, "(def)", 0, REG_BINARY, state.data(), static_cast<DWORD>(state.size()));
    }
    ~LastVolumeSettings()
    {
        if (m_bHadValue)
            RegSetValueExA(m_hKey, "(def)", 0, m_type, m_saved.data(), m_nSize);
        else
            RegDeleteValueA(m_hKey, "(def)");
        RegCloseKey(m_hKey);
    }
    LastVolumeSettings(const LastVolumeSettings&) = delete;
    LastVolumeSettings& operator=(const LastVolumeSettings&) = delete;

private:
    std::string m_key;
    HKEY m_hKey = nullptr;
    bool m_bHadValue = false;
    DWORD m_type = REG_NONE;
    DWORD m_nSize = 0;
    std::vector<BYTE> m_saved;
};

TEST(TransformInfo, TheEditorIsMadeOnceHiddenOverTheEntrysOwnSettings)
{
    testing_support::ComApartment com;
    CTransformInfo loud;
    loud.CreateFromClsid(CLSID_AdjustVolumeTransform);
    ASSERT_TRUE(loud.m_pTransform);
    CComQIPtr<IEffectParameters>(loud.m_pTransform)->SetParameter(0, 6.0f);
    const LastVolumeSettings lastSettings(loud.SaveState());

    auto* pEntry = new CTransformInfo;
    pEntry->CreateFromClsid(CLSID_AdjustVolumeTransform);
    CComQIPtr<IEffectParameters>(pEntry->m_pTransform)->SetParameter(0, -3.0f);
    CApplyTransformDlg* pEditor = pEntry->GetEditor();
    ASSERT_NE(pEditor, nullptr);
    const HWND hEditor = pEditor->m_hWnd;
    ASSERT_TRUE(IsWindow(hEditor));
    EXPECT_EQ(Caption(hEditor), "Edit Transform Settings");
    EXPECT_FALSE(IsWindowVisible(hEditor));
    EXPECT_EQ(GetWindow(hEditor, GW_OWNER), nullptr);
    EXPECT_EQ(GetDlgItem(hEditor, IDOK), nullptr);
    EXPECT_FALSE(pEditor->GetPages().empty());
    EXPECT_EQ(Volume(pEntry->m_pTransform), -3.0f);   // not the last settings
    EXPECT_EQ(pEntry->GetEditor(), pEditor);

    // A new effect in the entry gets an editor of its own.
    pEntry->CreateFromClsid(CLSID_ClickFilterTransform);
    EXPECT_FALSE(IsWindow(hEditor));
    CApplyTransformDlg* pClickEditor = pEntry->GetEditor();
    ASSERT_NE(pClickEditor, nullptr);
    const HWND hClickEditor = pClickEditor->m_hWnd;
    delete pEntry;
    EXPECT_FALSE(IsWindow(hClickEditor));
}

TEST(TransformInfo, AnEntryWithoutItsEffectHasNoEditor)
{
    testing_support::ComApartment com;
    CTransformInfo entry;
    entry.CreateFromClsid({0x1234, 0x5678, 0x9ABC, {1, 2, 3, 4, 5, 6, 7, 8}});
    ASSERT_FALSE(entry.m_pTransform);
    EXPECT_EQ(entry.GetEditor(), nullptr);
}

} // namespace transform_info_test
