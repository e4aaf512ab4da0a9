// One open registry key with typed reads, writes and enumerations. Names and
// string data are ANSI. Nothing throws: failures come back as Win32 error
// codes, the caller's defaults, or an enumeration that ends.
#pragma once

#include <windows.h>
#include <objidl.h>

#include "classlib/core/Collections.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/core/String.h"

class CRegistry
{
public:
    CRegistry() = default;
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;
    virtual ~CRegistry() = default;

    // Opens the sub-key, creating it when missing (also for read-only access).
    LONG Open(HKEY hRoot, const CString& strSubKey, BOOL bReadOnly);

    CString GetString(const CString& strName, const CString& strDefault) const;
    void SetString(const CString& strName, const CString& strValue);
    DWORD GetDword(const CString& strName, DWORD dwDefault) const;
    void SetDword(const CString& strName, DWORD dwValue);
    DWORD GetValueType(const CString& strName) const;

    void GetValueNames(CStringList& names) const;
    // Lists the REG_SZ values only, names and texts in parallel.
    void GetStringValues(CStringList& names, CStringList& data) const;
    void GetSubKeyNames(CStringList& names) const;

    // Appends the value's bytes to the stream at its current position.
    LONG ReadBinary(const CString& strName, IStream* pTarget) const;
    // Stores the rest of the stream as one REG_BINARY value; -1 when out of memory.
    LONG WriteBinary(const CString& strName, IStream* pSource);

private:
    RegistryKey m_key;
};
