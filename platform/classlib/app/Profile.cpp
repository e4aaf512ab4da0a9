// The application's settings in the registry:
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>.
#include "classlib/app/WinApp.h"

#include "classlib/app/RecentFileList.h"

#include "classlib/core/RegistryKey.h"

#include <memory>

namespace {

RegistryKey CreateSubKey(HKEY hParent, LPCSTR lpszName)
{
    RegistryKey key;
    key.Create(hParent, lpszName, KEY_READ | KEY_WRITE);
    return key;
}

} // namespace

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // The profile is named after the application.
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName || !*m_pszProfileName)
        return nullptr;
    const RegistryKey software = CreateSubKey(HKEY_CURRENT_USER, "Software");
    if (!software)
        return nullptr;
    const RegistryKey company = CreateSubKey(software.Get(), m_pszRegistryKey);
    if (!company)
        return nullptr;
    return CreateSubKey(company.Get(), m_pszProfileName).Detach();
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection)
{
    if (!lpszSection)
        return nullptr;
    const RegistryKey app(GetAppRegistryKey());
    return app ? CreateSubKey(app.Get(), lpszSection).Detach() : nullptr;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    RegistryKey section(GetSectionKey(lpszSection));
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    if (!section ||
        ::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(nDefault);
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    RegistryKey section(GetSectionKey(lpszSection));
    const DWORD value = static_cast<DWORD>(nValue);
    return section && ::RegSetValueExA(section.Get(), lpszEntry, 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    const CString fallback = lpszDefault ? lpszDefault : "";
    RegistryKey section(GetSectionKey(lpszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || ::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    CString value;
    LPSTR buffer = value.GetBufferSetLength(static_cast<int>(size));
    if (::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) !=
        ERROR_SUCCESS) {
        value.ReleaseBuffer(0);
        return fallback;
    }
    // The stored value need not end with a terminator: cut at the size read.
    int length = 0;
    while (length < static_cast<int>(size) && buffer[length] != '\0')
        ++length;
    value.ReleaseBuffer(length);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (!lpszEntry) {
        RegistryKey app(GetAppRegistryKey());
        return app && ::RegDeleteKeyA(app.Get(), lpszSection) == ERROR_SUCCESS;
    }
    RegistryKey section(GetSectionKey(lpszSection));
    if (!section)
        return FALSE;
    if (!lpszValue)
        return ::RegDeleteValueA(section.Get(), lpszEntry) == ERROR_SUCCESS;
    return ::RegSetValueExA(section.Get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            static_cast<DWORD>(lstrlenA(lpszValue) + 1)) == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    RegistryKey section(GetSectionKey(lpszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || ::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return FALSE;
    std::unique_ptr<BYTE[]> data(new BYTE[size ? size : 1]);
    if (::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &type, data.get(), &size) != ERROR_SUCCESS)
        return FALSE;
    *ppData = data.release();
    *pBytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    RegistryKey section(GetSectionKey(lpszSection));
    return section &&
           ::RegSetValueExA(section.Get(), lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    const UINT nSize = nMaxMRU > ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1 ? ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1
                                                                          : nMaxMRU;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(nSize));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}
