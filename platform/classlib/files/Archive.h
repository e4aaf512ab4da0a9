#pragma once
// CArchive: the binary form in which objects save themselves. Numbers are
// little-endian; a string is its length (one byte below 255, else 0xFF and
// 16 bits below 0xFFFE, else 0xFF, 0xFFFF and 32 bits) and its bytes; an
// object is a class reference (new-class tag 0xFFFF, schema word, name) or
// a back reference, followed by what its Serialize writes.
#include "classlib/core/Exceptions.h"
#include "classlib/core/Geometry.h"
#include "classlib/core/Object.h"
#include "classlib/core/String.h"
#include "classlib/files/File.h"

#include <unordered_map>
#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The archive always keeps a buffer of its own; lpBuf is accepted for
    // compatibility and not used.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_nBufPos == m_nBufEnd; }
    CFile* GetFile() const { return m_pFile; }

    // Writes what is buffered (storing) or gives back what was read ahead
    // (loading), then detaches from the file.
    void Close();
    // Detaches without writing and without throwing.
    void Abort();
    void Flush();

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Throws the end-of-file archive exception unless nBytes can still be
    // read; lengths and counts from the data pass here before anything is
    // allocated for them.
    void CheckAvailable(ULONGLONG nBytes);

    // Counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Objects and class references
    void WriteObject(const CObject* pOb);
    // Reads an object that must be of pClassRefRequested (or derived).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // The schema of the object being read; -1 when asked a second time.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }
    // Makes an object known to the archive so that later writes of it are
    // back references.
    void MapObject(const CObject* pOb);

    // Text lines (as CStdioFile writes them): WriteString writes the text
    // as it is; ReadString reads up to and without the line end.
    void WriteString(LPCSTR lpsz);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(int i) { return WriteValue(i); }
    CArchive& operator<<(UINT u) { return WriteValue(u); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(LONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(LPCSTR lpsz) { return *this << CString(lpsz); }
    CArchive& operator<<(const CObject* pOb) { WriteObject(pOb); return *this; }
    CArchive& operator<<(const POINT& pt) { return WriteValue(pt); }
    CArchive& operator<<(const SIZE& size) { return WriteValue(size); }
    CArchive& operator<<(const RECT& rect) { return WriteValue(rect); }

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(int& i) { return ReadValue(i); }
    CArchive& operator>>(UINT& u) { return ReadValue(u); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(LONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(ULONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CObject*& pOb) { pOb = ReadObject(nullptr); return *this; }
    CArchive& operator>>(POINT& pt) { return ReadValue(pt); }
    CArchive& operator>>(SIZE& size) { return ReadValue(size); }
    CArchive& operator>>(RECT& rect) { return ReadValue(rect); }

    CDocument* m_pDocument;
    CString m_strFileName;

private:
    template <typename T>
    CArchive& WriteValue(const T& value)
    {
        Write(&value, sizeof value);
        return *this;
    }
    template <typename T>
    CArchive& ReadValue(T& value)
    {
        T read;
        if (Read(&read, sizeof read) != sizeof read)
            ThrowArchive(CArchiveException::endOfFile);
        value = read;
        return *this;
    }
    [[noreturn]] void ThrowArchive(int cause) const;
    void CheckStoring() const;
    void CheckLoading() const;
    void FillBuffer();
    void FlushBuffer();
    CRuntimeClass* LoadClass(UINT* pSchema);
    void WriteTag(DWORD dwIndex, BOOL bClass);

    struct LoadedEntry {
        CRuntimeClass* pClass = nullptr; // set for class entries
        UINT nSchema = 0;
        CObject* pObject = nullptr;      // set for object entries
    };

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0;
    size_t m_nBufEnd = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1; // index 0 is the null reference
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
};
