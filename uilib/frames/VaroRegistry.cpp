#include "frames/VaroRegistry.h"

#include "classlib/app/WinApp.h"

namespace {

// Registry values larger than this are not state of ours.
constexpr DWORD maxValueSize = 1 << 20;

std::string ProfileName()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszProfileName && *app->m_pszProfileName)
        return app->m_pszProfileName;
    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string name(module, length);
    name = name.substr(name.find_last_of("\\/") + 1);
    return name.substr(0, name.find_last_of('.'));
}

} // namespace

std::string BuildRegistryPath(const std::string& section, const char* path)
{
    if (path && *path)
        return path;
    std::string result = "SOFTWARE\\";
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszRegistryKey && *app->m_pszRegistryKey)
        result += std::string(app->m_pszRegistryKey) + "\\";
    return result + ProfileName() + "\\" + section + "\\";
}

CVaroRegistry::CVaroRegistry(BOOL readOnly, HKEY root) : m_root(root), m_readOnly(readOnly)
{
}

CVaroRegistry::~CVaroRegistry()
{
    Close();
}

void CVaroRegistry::Close()
{
    m_key.Reset();
}

BOOL CVaroRegistry::Open(const std::string& key)
{
    Close();
    const REGSAM access = m_readOnly ? KEY_READ : KEY_READ | KEY_WRITE;
    return m_key.Open(m_root, key.c_str(), access) == ERROR_SUCCESS;
}

BOOL CVaroRegistry::CreateKey(const std::string& key)
{
    Close();
    if (m_readOnly)
        return FALSE;
    return m_key.Create(m_root, key.c_str(), KEY_READ | KEY_WRITE) == ERROR_SUCCESS;
}

BOOL CVaroRegistry::DeleteKey(const std::string& key)
{
    if (m_readOnly)
        return FALSE;
    return RegDeleteTreeA(m_root, key.c_str()) == ERROR_SUCCESS;
}

BOOL CVaroRegistry::Write(const char* name, DWORD value)
{
    return !m_readOnly && m_key &&
           RegSetValueExA(m_key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
               ERROR_SUCCESS;
}

BOOL CVaroRegistry::Write(const char* name, const std::string& value)
{
    return !m_readOnly && m_key &&
           RegSetValueExA(m_key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

BOOL CVaroRegistry::Write(const char* name, const void* bytes, DWORD length)
{
    return !m_readOnly && m_key &&
           RegSetValueExA(m_key.Get(), name, 0, REG_BINARY, static_cast<const BYTE*>(bytes), length) == ERROR_SUCCESS;
}

BOOL CVaroRegistry::Write(const char* name, const RECT& rect)
{
    const LONG coordinates[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return Write(name, coordinates, sizeof coordinates);
}

BOOL CVaroRegistry::ReadRaw(const char* name, DWORD expectedType, std::vector<BYTE>& bytes)
{
    DWORD type = 0, size = 0;
    if (!m_key || RegQueryValueExA(m_key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != expectedType || size > maxValueSize)
        return FALSE;
    std::vector<BYTE> read(size);
    if (RegQueryValueExA(m_key.Get(), name, nullptr, &type, read.data(), &size) != ERROR_SUCCESS || type != expectedType)
        return FALSE;
    read.resize(size);
    bytes = std::move(read);
    return TRUE;
}

BOOL CVaroRegistry::Read(const char* name, DWORD& value)
{
    std::vector<BYTE> bytes;
    if (!ReadRaw(name, REG_DWORD, bytes) || bytes.size() != sizeof value)
        return FALSE;
    memcpy(&value, bytes.data(), sizeof value);
    return TRUE;
}

BOOL CVaroRegistry::Read(const char* name, int& value)
{
    DWORD read = 0;
    if (!Read(name, read))
        return FALSE;
    value = static_cast<int>(read);
    return TRUE;
}

BOOL CVaroRegistry::Read(const char* name, std::string& value)
{
    std::vector<BYTE> bytes;
    if (!ReadRaw(name, REG_SZ, bytes))
        return FALSE;
    value.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    value.resize(strnlen(value.c_str(), value.size()));
    return TRUE;
}

BOOL CVaroRegistry::Read(const char* name, std::vector<BYTE>& bytes)
{
    return ReadRaw(name, REG_BINARY, bytes);
}

BOOL CVaroRegistry::Read(const char* name, RECT& rect)
{
    std::vector<BYTE> bytes;
    LONG coordinates[4];
    if (!ReadRaw(name, REG_BINARY, bytes) || bytes.size() != sizeof coordinates)
        return FALSE;
    memcpy(coordinates, bytes.data(), sizeof coordinates);
    rect = {coordinates[0], coordinates[1], coordinates[2], coordinates[3]};
    return TRUE;
}
