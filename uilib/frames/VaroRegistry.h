#pragma once
// Registry access of every saved state of the UI library: the key path built
// from the application's registry key, the profile and a section, and one
// held key read or written in the library's types.
#include <windows.h>

#include "classlib/core/Collections.h"
#include "classlib/core/Object.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/core/String.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CWnd;

// "SOFTWARE\<registry key>\<profile>\<section>\", or the path itself when one
// is given and not empty.
std::string BuildRegistryPath(const std::string& section, const char* path = nullptr);

// One held key below a root (HKEY_CURRENT_USER, or HKEY_LOCAL_MACHINE when
// machine-wide). Every operation that reaches the registry keeps its Win32
// status; failures are answered FALSE and never shown. A read-only object
// refuses every write at once.
class CVaroRegistry : public CObject
{
    DECLARE_DYNCREATE(CVaroRegistry)
public:
    CVaroRegistry();
    explicit CVaroRegistry(BOOL readOnly, HKEY root = HKEY_CURRENT_USER);
    ~CVaroRegistry() override;
    CVaroRegistry(const CVaroRegistry&) = delete;
    CVaroRegistry& operator=(const CVaroRegistry&) = delete;

    // Restarts the object on a root key with nothing opened below it.
    void SetRoot(BOOL machineWide, BOOL readOnly);

    virtual BOOL EnumValueNames(CStringArray& names);
    virtual BOOL VerifyKey(LPCSTR path);
    virtual BOOL VerifyValue(LPCSTR name);
    // Open and CreateKey go below the held key and hold the new key; on a
    // failure the held key stays.
    virtual BOOL CreateKey(LPCSTR path);
    virtual BOOL Open(LPCSTR path);
    BOOL CreateKey(const std::string& path) { return CreateKey(path.c_str()); }
    BOOL Open(const std::string& path) { return Open(path.c_str()); }
    virtual void Close();
    virtual BOOL DeleteValue(LPCSTR name);
    // Deletes the key below the root (not the held key) with all its sub-keys.
    virtual BOOL DeleteKey(LPCSTR path, BOOL machineWide = FALSE);
    BOOL DeleteKey(const std::string& path) { return DeleteKey(path.c_str()); }

    // Objects and collections are stored as an archive of their own
    // serialisation; the pointer form adds the object's class record.
    virtual BOOL Write(LPCSTR name, const CObject* object);
    virtual BOOL Write(LPCSTR name, CObject& object);
    virtual BOOL Write(LPCSTR name, const void* bytes, DWORD length);
    virtual BOOL Write(LPCSTR name, const POINT* point);
    virtual BOOL Write(LPCSTR name, const RECT& rect);
    virtual BOOL Write(LPCSTR name, const CWordArray& words);
    virtual BOOL Write(LPCSTR name, LPCSTR text);
    virtual BOOL Write(LPCSTR name, int value);
    virtual BOOL Write(LPCSTR name, DWORD value);
    BOOL Write(LPCSTR name, const std::string& text) { return Write(name, text.c_str()); }
    BOOL Write(LPCSTR name, const CString& text) { return Write(name, static_cast<LPCSTR>(text)); }

    // The object read is created from the class record stored with it.
    virtual BOOL Read(LPCSTR name, CObject*& object);
    virtual BOOL Read(LPCSTR name, CObject& object);
    // Deletes the objects the list holds before reading, also when the read fails.
    virtual BOOL Read(LPCSTR name, CObList& list);
    // The caller frees the buffer with delete[]; it is null on failure and
    // for an empty value.
    virtual BOOL Read(LPCSTR name, BYTE*& bytes, UINT& length);
    virtual BOOL Read(LPCSTR name, RECT& rect);
    virtual BOOL Read(LPCSTR name, POINT* point);
    // The collections are emptied first and stay empty when the read fails.
    virtual BOOL Read(LPCSTR name, CByteArray& bytes);
    virtual BOOL Read(LPCSTR name, CWordArray& words);
    virtual BOOL Read(LPCSTR name, CDWordArray& words);
    virtual BOOL Read(LPCSTR name, CStringArray& strings);
    virtual BOOL Read(LPCSTR name, CStringList& strings);
    // The text up to its first zero, at most the stored bytes; empty when
    // the value is missing or not a string.
    virtual BOOL Read(LPCSTR name, CString& text);
    // Only a 4-byte REG_DWORD is taken; otherwise the target stays unchanged.
    virtual BOOL Read(LPCSTR name, DWORD& value);
    virtual BOOL Read(LPCSTR name, int& value);
    BOOL Read(LPCSTR name, std::string& text);
    BOOL Read(LPCSTR name, std::vector<BYTE>& bytes);
    // A value of any type, as it is stored.
    BOOL ReadStored(LPCSTR name, DWORD& type, std::vector<BYTE>& bytes);

    // The binary value forms under the names the panes' savers call them by;
    // they are the binary Write and Read above.
    BOOL WriteBinary(LPCSTR name, const void* bytes, DWORD length) { return Write(name, bytes, length); }
    BOOL ReadBinary(LPCSTR name, BYTE*& bytes, UINT& length) { return Read(name, bytes, length); }
    BOOL ReadBinary(LPCSTR name, std::vector<BYTE>& bytes) { return Read(name, bytes); }

    virtual BOOL EnumSubKeyNames(CStringArray& names);

    LONG GetLastStatus() const { return m_lastStatus; }
    const CString& GetKeyPath() const { return m_keyPath; }
    BOOL IsReadOnly() const { return m_readOnly; }

private:
    HKEY Held() const { return m_key ? m_key.Get() : m_root; }
    HKEY Root(BOOL machineWide) const { return machineWide ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM OpenAccess() const;
    BOOL Record(LONG status);
    BOOL SetValue(LPCSTR name, DWORD type, const void* data, DWORD length);
    // Reads a value of the given type (REG_NONE: any) into bytes.
    BOOL QueryValue(LPCSTR name, DWORD wantedType, std::vector<BYTE>& bytes);
    BOOL WriteArchived(LPCSTR name, CObject* object, BOOL withClass);
    BOOL ReadArchived(LPCSTR name, CObject* object, CObject** created);
    template <typename Collection>
    BOOL ReadCollection(LPCSTR name, Collection& collection);
    BOOL DeleteTree(HKEY root, const CString& path);
    template <typename Enumerate>
    std::pair<LONG, DWORD> ListNames(CStringArray& names, Enumerate enumerate);

    LONG m_lastStatus = ERROR_SUCCESS;
    DWORD m_lastType = 0;
    DWORD m_lastSize = 0;
    HKEY m_root = HKEY_CURRENT_USER;
    RegistryKey m_key;
    BOOL m_machineWide = FALSE;
    CString m_keyPath;
    BOOL m_readOnly = FALSE;
};

// The wrapper one load or save works through, deleted with it.
class CVaroRegistryPtr
{
public:
    CVaroRegistryPtr() = default;
    CVaroRegistryPtr(const CVaroRegistryPtr&) = delete;
    CVaroRegistryPtr& operator=(const CVaroRegistryPtr&) = delete;

    // Creates the wrapper on the first call; later calls return it as it is.
    CVaroRegistry* Create(BOOL machineWide, BOOL readOnly);

private:
    std::unique_ptr<CVaroRegistry> m_registry;
};

// The band layout of every rebar among the frame's child windows, one key
// "VornRebar-<control id>" per rebar appended to the path.
void SaveRebarStates(const std::string& path, CWnd* frame);
void LoadRebarStates(const std::string& path, CWnd* frame);
