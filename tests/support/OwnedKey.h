#pragma once
// A key of HKEY_CURRENT_USER that a test fills or lets the program fill;
// what it held before comes back afterwards.
#include <windows.h>

#include <string>

namespace testing_support {

class OwnedKey
{
public:
    // The key starts empty.
    explicit OwnedKey(std::string path);
    ~OwnedKey();
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;

    // False when the value could not be written.
    bool Set(const std::string& subKey, const char* name, const void* data, DWORD size, DWORD type = REG_SZ);
    bool SetText(const std::string& subKey, const char* name, const std::string& text)
    {
        return Set(subKey, name, text.c_str(), DWORD(text.size() + 1));
    }

private:
    std::string m_path;
    std::string m_saved;
    bool m_bSaved = false;
};

} // namespace testing_support
