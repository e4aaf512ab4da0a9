#include "Registry.h"

#include <new>
#include <vector>

namespace {

const DWORD kBinaryStep = 256;

// One value's type and bytes, read whole whatever its size.
struct RegistryValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

LONG QueryValue(HKEY hKey, const CString& strName, RegistryValue& value)
{
    DWORD size = 0;
    LONG result = RegQueryValueExA(hKey, strName, nullptr, &value.type, nullptr, &size);
    while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        value.bytes.resize(size);
        result = RegQueryValueExA(hKey, strName, nullptr, &value.type,
            value.bytes.empty() ? nullptr : value.bytes.data(), &size);
        if (result == ERROR_SUCCESS) {
            value.bytes.resize(size);
            break;
        }
    }
    return result;
}

// The text of a string value up to its first zero byte.
CString TextOf(const BYTE* bytes, size_t size)
{
    size_t length = 0;
    while (length < size && bytes[length] != 0)
        ++length;
    return CString(std::string(reinterpret_cast<const char*>(bytes), length).c_str());
}

// Enumerates values by index, growing the buffers for long names and data so
// that one long value does not hide the ones after it.
template <class Visit>
void EnumerateValues(HKEY hKey, bool bWithData, Visit visit)
{
    if (!hKey)
        return;
    DWORD maxName = 0, maxData = 0;
    if (RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            &maxName, &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    std::vector<char> name(maxName + 1);
    std::vector<BYTE> data(maxData + 1);
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        LONG result = RegEnumValueA(hKey, index, name.data(), &nameSize, nullptr, &type,
            bWithData ? data.data() : nullptr, bWithData ? &dataSize : nullptr);
        if (result == ERROR_MORE_DATA) {
            // The key grew since it was measured: retry with larger buffers.
            name.resize(name.size() * 2 + 256);
            if (bWithData)
                data.resize(data.size() * 2 + 256);
            --index;
            continue;
        }
        if (result != ERROR_SUCCESS)
            return;
        visit(CString(std::string(name.data(), nameSize).c_str()), type, data.data(),
            bWithData ? dataSize : 0);
    }
}

} // namespace

LONG CRegistry::Open(HKEY hRoot, const CString& strSubKey, BOOL bReadOnly)
{
    // A failed open keeps the key that was open before.
    RegistryKey key;
    const LONG result = key.Create(hRoot, strSubKey, bReadOnly ? KEY_READ : KEY_ALL_ACCESS);
    if (result == ERROR_SUCCESS)
        m_key = std::move(key);
    return result;
}

CString CRegistry::GetString(const CString& strName, const CString& strDefault) const
{
    RegistryValue value;
    if (!m_key || QueryValue(m_key.Get(), strName, value) != ERROR_SUCCESS || value.type != REG_SZ)
        return strDefault;
    return TextOf(value.bytes.data(), value.bytes.size());
}

void CRegistry::SetString(const CString& strName, const CString& strValue)
{
    RegSetValueExA(m_key.Get(), strName, 0, REG_SZ, reinterpret_cast<const BYTE*>(LPCSTR(strValue)),
        static_cast<DWORD>(strValue.GetLength() + 1));
}

void CRegistry::SetDword(const CString& strName, DWORD dwValue)
{
    RegSetValueExA(m_key.Get(), strName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
}

DWORD CRegistry::GetDword(const CString& strName, DWORD dwDefault) const
{
    // Only a real 32-bit value counts: a short value of another type would
    // otherwise mix its bytes with those of the default.
    RegistryValue value;
    if (!m_key || QueryValue(m_key.Get(), strName, value) != ERROR_SUCCESS
        || value.type != REG_DWORD || value.bytes.size() != sizeof(DWORD))
        return dwDefault;
    DWORD result = 0;
    memcpy(&result, value.bytes.data(), sizeof result);
    return result;
}

DWORD CRegistry::GetValueType(const CString& strName) const
{
    DWORD type = REG_NONE;
    if (!m_key || RegQueryValueExA(m_key.Get(), strName, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return REG_NONE;
    return type;
}

void CRegistry::GetValueNames(CStringList& names) const
{
    EnumerateValues(m_key.Get(), false, [&](const CString& name, DWORD, const BYTE*, size_t) {
        names.AddTail(name);
    });
}

void CRegistry::GetStringValues(CStringList& names, CStringList& data) const
{
    EnumerateValues(m_key.Get(), true, [&](const CString& name, DWORD type, const BYTE* bytes, size_t size) {
        if (type != REG_SZ)
            return;
        names.AddTail(name);
        data.AddTail(TextOf(bytes, size));
    });
}

void CRegistry::GetSubKeyNames(CStringList& names) const
{
    if (!m_key)
        return;
    DWORD maxName = 0;
    if (RegQueryInfoKeyA(m_key.Get(), nullptr, nullptr, nullptr, nullptr, &maxName, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    std::vector<char> name(maxName + 1);
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        const LONG result = RegEnumKeyExA(m_key.Get(), index, name.data(), &nameSize, nullptr, nullptr,
            nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            name.resize(name.size() * 2 + 256);
            --index;
            continue;
        }
        if (result != ERROR_SUCCESS)
            return;
        names.AddTail(CString(std::string(name.data(), nameSize).c_str()));
    }
}

LONG CRegistry::ReadBinary(const CString& strName, IStream* pTarget) const
{
    RegistryValue value;
    const LONG result = m_key ? QueryValue(m_key.Get(), strName, value) : ERROR_INVALID_HANDLE;
    if (result == ERROR_SUCCESS && !value.bytes.empty())
        pTarget->Write(value.bytes.data(), static_cast<ULONG>(value.bytes.size()), nullptr);
    return result;
}

LONG CRegistry::WriteBinary(const CString& strName, IStream* pSource)
{
    std::vector<BYTE> bytes;
    for (;;) {
        const size_t used = bytes.size();
        try {
            bytes.resize(used + kBinaryStep);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        ULONG read = 0;
        const HRESULT hr = pSource->Read(bytes.data() + used, kBinaryStep, &read);
        bytes.resize(used + (FAILED(hr) ? 0 : read));
        if (FAILED(hr) || read < kBinaryStep)
            break;
    }
    return RegSetValueExA(m_key.Get(), strName, 0, REG_BINARY, bytes.empty() ? nullptr : bytes.data(),
        static_cast<DWORD>(bytes.size()));
}
