#pragma once
// COleStreamFile: a CFile over an OLE stream (IStream), such as a memory
// stream or a stream on a global memory block. Stream failures throw
// COleException with the stream's HRESULT.
#include <ole2.h>

#include "classlib/files/File.h"

class COleStreamFile : public CFile
{
    DECLARE_DYNAMIC(COleStreamFile)
public:
    // Takes over one reference of the stream, if one is given.
    explicit COleStreamFile(LPSTREAM lpStream = nullptr);
    ~COleStreamFile() override;

    // A growing stream in memory; FALSE (with *pError set when given) when
    // none can be made.
    BOOL CreateMemoryStream(CFileException* pError = nullptr);
    // A stream over the block; with bDeleteOnRelease the stream frees it.
    BOOL CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL bDeleteOnRelease, CFileException* pError = nullptr);

    // Takes over one reference; Detach hands it back.
    void Attach(LPSTREAM lpStream);
    LPSTREAM Detach();
    // The stream without a new reference.
    IStream* GetStream() const { return m_lpStream; }

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;

private:
    IStream* Stream() const;
    LPSTREAM m_lpStream;
};
