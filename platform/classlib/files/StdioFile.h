#pragma once
// CStdioFile: a file read and written through the C run-time's buffered
// streams; in text mode (the default) "\n" is "\r\n" on disk.
#include "classlib/files/File.h"

#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Opens the file or throws.
    CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    void Flush() override;

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;

    // Writes the text as it is (no line end is added).
    virtual void WriteString(LPCSTR lpsz);
    // Reads one line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // Reads at most nMax - 1 characters of a line, keeping its "\n";
    // nullptr at the end of the file.
    virtual LPSTR ReadString(LPSTR lpsz, UINT nMax);

    FILE* m_pStream;

private:
    [[noreturn]] void ThrowStreamError() const;
    void CheckStream() const;
};
