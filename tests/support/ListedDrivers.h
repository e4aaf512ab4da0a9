#pragma once
// Driver list entries under HKEY_LOCAL_MACHINE, as an installer writes them
// (a value per driver, its data the class identifier), for as long as the
// object lives.
#include <windows.h>
#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ListedDrivers
{
public:
    ListedDrivers(const char* pszKey, const std::vector<std::pair<std::string, CLSID>>& drivers) : m_key(pszKey)
    {
        for (const auto& [name, clsid] : drivers) {
            wchar_t text[64] = {};
            StringFromGUID2(clsid, text, 64);
            const std::string value(text, text + wcslen(text));
            RegSetKeyValueA(HKEY_LOCAL_MACHINE, pszKey, name.c_str(), REG_SZ, value.c_str(), DWORD(value.size() + 1));
            m_names.push_back(name);
        }
    }
    ~ListedDrivers()
    {
        for (const std::string& name : m_names)
            RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, m_key, name.c_str());
    }
    ListedDrivers(const ListedDrivers&) = delete;
    ListedDrivers& operator=(const ListedDrivers&) = delete;

private:
    const char* m_key;
    std::vector<std::string> m_names;
};

inline constexpr char kInputDriversKey[] = "Software\\V-EKO\\Tarnwick 5\\Audio Input Drivers";
inline constexpr char kOutputDriversKey[] = "Software\\V-EKO\\Tarnwick 5\\Audio Output Drivers";

} // namespace testing_support
