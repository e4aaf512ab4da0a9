#include "OwnedKey.h"

#include "classlib/core/RegistryKey.h"

namespace testing_support {

namespace {

// Copies the whole tree at `from` to `to`; false when `from` is missing.
bool CopyTree(const std::string& from, const std::string& to)
{
    RegistryKey source, target;
    return source.Open(HKEY_CURRENT_USER, from.c_str(), KEY_READ) == ERROR_SUCCESS &&
           target.Create(HKEY_CURRENT_USER, to.c_str(), KEY_ALL_ACCESS) == ERROR_SUCCESS &&
           RegCopyTreeA(source.Get(), nullptr, target.Get()) == ERROR_SUCCESS;
}

} // namespace

OwnedKey::OwnedKey(std::string path) : m_path(std::move(path)), m_saved(m_path + " (kept by a test)")
{
    RegDeleteTreeA(HKEY_CURRENT_USER, m_saved.c_str());
    m_bSaved = CopyTree(m_path, m_saved);
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
}

OwnedKey::~OwnedKey()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    if (m_bSaved && CopyTree(m_saved, m_path))
        RegDeleteTreeA(HKEY_CURRENT_USER, m_saved.c_str());
}

bool OwnedKey::Set(const std::string& subKey, const char* name, const void* data, DWORD size, DWORD type)
{
    const std::string path = subKey.empty() ? m_path : m_path + "\\" + subKey;
    RegistryKey key;
    return key.Create(HKEY_CURRENT_USER, path.c_str(), KEY_SET_VALUE) == ERROR_SUCCESS &&
           RegSetValueExA(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

} // namespace testing_support
