#pragma once
// Registry access of every saved state of the UI library: the key path built
// from the application's registry key, the profile and a section, and one
// owned key under HKEY_CURRENT_USER read or written in the library's types.
#include <windows.h>

#include "classlib/core/RegistryKey.h"

#include <string>
#include <vector>

// "SOFTWARE\<registry key>\<profile>\<section>\", or the path itself when one
// is given; always ends with a backslash.
std::string BuildRegistryPath(const std::string& section, const char* path = nullptr);

class CVaroRegistry
{
public:
    // A read-only object refuses every write.
    explicit CVaroRegistry(BOOL readOnly, HKEY root = HKEY_CURRENT_USER);
    ~CVaroRegistry();
    CVaroRegistry(const CVaroRegistry&) = delete;
    CVaroRegistry& operator=(const CVaroRegistry&) = delete;

    // Opens an existing key (FALSE when it is missing).
    BOOL Open(const std::string& key);
    // Creates or opens the key for writing.
    BOOL CreateKey(const std::string& key);
    // Deletes the key with everything below it.
    BOOL DeleteKey(const std::string& key);

    BOOL Write(const char* name, DWORD value);
    BOOL Write(const char* name, const std::string& value);
    BOOL Write(const char* name, const void* bytes, DWORD length);
    BOOL Write(const char* name, const RECT& rect);

    // The reads leave the target unchanged when the value is missing or of
    // another type or size.
    BOOL Read(const char* name, DWORD& value);
    BOOL Read(const char* name, int& value);
    BOOL Read(const char* name, std::string& value);
    BOOL Read(const char* name, std::vector<BYTE>& bytes);
    BOOL Read(const char* name, RECT& rect);

private:
    BOOL ReadRaw(const char* name, DWORD expectedType, std::vector<BYTE>& bytes);
    void Close();

    HKEY m_root;
    RegistryKey m_key;
    BOOL m_readOnly;
};
