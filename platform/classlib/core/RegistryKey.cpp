#include "classlib/core/RegistryKey.h"

LONG RegistryKey::Open(HKEY parent, const char* subKey, REGSAM access)
{
    return ::RegOpenKeyExA(parent, subKey, 0, access, Receive());
}

LONG RegistryKey::Create(HKEY parent, const char* subKey, REGSAM access)
{
    return ::RegCreateKeyExA(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, Receive(),
                             nullptr);
}

void RegistryKey::Reset(HKEY key)
{
    if (m_key)
        ::RegCloseKey(m_key);
    m_key = key;
}
