#pragma once
// A resource opened through CInternetSession::OpenURL, read as a stream of
// bytes or line by line as text (it is a CStdioFile to its callers). Read
// failures throw CInternetException; writing and seeking are not supported.
#include <windows.h>
#include <wininet.h>

#include <string>

#include "classlib/files/StdioFile.h"

class CInternetFile : public CStdioFile
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    // Takes ownership of the WinInet handle, and of the connection it was
    // opened on when one is given (closed after the file).
    CInternetFile(HINTERNET hFile, LPCSTR lpszUrl, DWORD_PTR dwContext, HINTERNET hConnection = nullptr);
    ~CInternetFile() override;

    UINT Read(void* lpBuf, UINT nCount) override;
    // The next line without its end ("\n", "\r\n" or the end of the data);
    // FALSE once nothing is left.
    BOOL ReadString(CString& rString) override;
    // At most nMax - 1 characters, the newline kept as in a C stream;
    // nullptr once nothing is left.
    LPSTR ReadString(LPSTR lpsz, UINT nMax) override;

    void Close() override;
    void Abort() override;
    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Flush() override {}
    void Write(const void* lpBuf, UINT nCount) override;
    void WriteString(LPCSTR lpsz) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override { return m_position; }

    operator HINTERNET() const { return m_hInternet; }

private:
    // Makes sure there is buffered data; false at the end of the data.
    bool Fill();
    int ReadByte();

    HINTERNET m_hInternet;
    HINTERNET m_hConnection;
    DWORD_PTR m_dwContext;
    std::string m_buffer;
    size_t m_next = 0;
    ULONGLONG m_position = 0;
};
