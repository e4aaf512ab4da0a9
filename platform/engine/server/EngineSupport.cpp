#include "EngineSupport.h"

#include "classlib/core/RegistryKey.h"

#include <vector>

namespace {

const char kDirectoriesKey[] = "Software\\V-EKO\\Tarnwick 5\\Directories";

} // namespace

HRESULT CreateFloatArray(LONG64 count, CComSafeArray& array)
{
    if (count < 0 || count > 0x7fffffff)
        return E_OUTOFMEMORY;
    return array.Create(VT_R4, static_cast<ULONG>(count));
}

std::string NameFromBstr(BSTR name)
{
    const int length = static_cast<int>(SysStringLen(name));
    if (length == 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, name, length, text.data(), bytes, nullptr, nullptr);
    return text;
}

HRESULT NameToBstr(const std::string& name, BSTR* out)
{
    if (!out)
        return E_POINTER;
    const int length = static_cast<int>(name.size());
    const int chars = length ? MultiByteToWideChar(CP_UTF8, 0, name.data(), length, nullptr, 0) : 0;
    *out = SysAllocStringLen(nullptr, static_cast<UINT>(chars));
    if (!*out)
        return E_OUTOFMEMORY;
    if (chars)
        MultiByteToWideChar(CP_UTF8, 0, name.data(), length, *out, chars);
    return S_OK;
}

std::string EngineTempFolder()
{
    char folder[MAX_PATH + 1] = {};
    DWORD size = sizeof folder - 1;
    DWORD type = 0;
    RegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kDirectoriesKey, KEY_READ) == ERROR_SUCCESS) {
        const LONG read =
            RegQueryValueExA(key.Get(), "Temporary", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
        if (read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && folder[0])
            return folder;
    }
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string(".");
}
