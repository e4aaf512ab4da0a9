#pragma once
// CMemFile: a file in a block of memory. It either owns its block and grows
// it in steps of nGrowBytes, or works in a block the caller attached; an
// attached block without a growth step is fixed in size.
#include "classlib/files/File.h"

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // With nGrowBytes 0 the block holds nBufferSize bytes of content and
    // never grows; otherwise it is empty space that is replaced by a block
    // of our own when it runs out.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block to the caller (free it with free() when it was ours)
    // and leaves the file empty.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

    // The current block, for reading the content in place.
    const BYTE* GetBuffer() const { return m_lpBuffer; }
    SIZE_T GetBufferSize() const { return m_nBufferSize; }

protected:
    // The memory behind the file; CSharedFile puts it in global memory.
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes room for at least dwNewLen bytes; the new bytes are zero.
    virtual void GrowFile(SIZE_T dwNewLen);
    void Reset();

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete; // the block is ours to reallocate and free
};
