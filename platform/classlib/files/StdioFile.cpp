#include "classlib/files/StdioFile.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

const char* StreamMode(UINT nOpenFlags)
{
    bool text = !(nOpenFlags & CFile::typeBinary);
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: return text ? "wt" : "wb";
    case CFile::modeReadWrite: return text ? "r+t" : "r+b";
    default: return text ? "rt" : "rb";
    }
}

int DescriptorFlags(UINT nOpenFlags)
{
    int flags = (nOpenFlags & CFile::typeBinary) ? _O_BINARY : _O_TEXT;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: return flags | _O_WRONLY;
    case CFile::modeReadWrite: return flags | _O_RDWR;
    default: return flags | _O_RDONLY;
    }
}

} // namespace

CStdioFile::CStdioFile() : m_pStream(nullptr)
{
}

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) : CStdioFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream)
        Abort();
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream)
        Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;
    // The stream takes over the handle: closing the stream closes it.
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), DescriptorFlags(nOpenFlags));
    FILE* pStream = descriptor == -1 ? nullptr : _fdopen(descriptor, StreamMode(nOpenFlags));
    if (!pStream) {
        if (descriptor != -1)
            _close(descriptor);
        else
            CloseHandle(m_hFile);
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
        if (pError) {
            pError->m_cause = CFileException::tooManyOpenFiles;
            pError->m_lOsError = ERROR_TOO_MANY_OPEN_FILES;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_pStream = pStream;
    m_bCloseOnDelete = FALSE;
    return TRUE;
}

void CStdioFile::ThrowStreamError() const
{
    LONG lOsError = static_cast<LONG>(GetLastError());
    int cause = CFileException::OsErrorToException(lOsError);
    if (cause == CFileException::none)
        cause = CFileException::genericException;
    AfxThrowFileException(cause, lOsError, m_strFileName);
}

void CStdioFile::CheckStream() const
{
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CStdioFile::Close()
{
    FILE* pStream = m_pStream;
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (pStream && std::fclose(pStream) != 0)
        AfxThrowFileException(CFileException::genericException, static_cast<LONG>(GetLastError()), name);
}

void CStdioFile::Abort()
{
    if (m_pStream)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CStdioFile::Flush()
{
    if (m_pStream && std::fflush(m_pStream) != 0)
        ThrowStreamError();
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    CheckStream();
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    size_t nRead = std::fread(lpBuf, 1, nCount, m_pStream);
    if (nRead == 0 && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        ThrowStreamError();
    }
    return static_cast<UINT>(nRead);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    CheckStream();
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowStreamError();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckStream();
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (nFrom > end)
        AfxThrowInvalidArgException();
    if (_fseeki64(m_pStream, lOff, origins[nFrom]) != 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    CheckStream();
    long long position = _ftelli64(m_pStream);
    if (position < 0)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::GetLength() const
{
    CheckStream();
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    CheckStream();
    Flush();
    if (_chsize_s(_fileno(m_pStream), static_cast<long long>(dwNewLen)) != 0)
        ThrowStreamError();
}

void CStdioFile::WriteString(LPCSTR lpsz)
{
    CheckStream();
    if (!lpsz)
        AfxThrowInvalidArgException();
    if (std::fputs(lpsz, m_pStream) == EOF)
        ThrowStreamError();
}

BOOL CStdioFile::ReadString(CString& rString)
{
    CheckStream();
    rString.Empty();
    char chunk[256];
    BOOL bAny = FALSE;
    while (std::fgets(chunk, sizeof chunk, m_pStream)) {
        bAny = TRUE;
        size_t length = std::strlen(chunk);
        if (length > 0 && chunk[length - 1] == '\n') {
            chunk[--length] = '\0';
            if (length > 0 && chunk[length - 1] == '\r')
                chunk[--length] = '\0';
            rString.Append(chunk, static_cast<int>(length));
            return TRUE;
        }
        rString.Append(chunk, static_cast<int>(length));
    }
    if (std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        ThrowStreamError();
    }
    return bAny;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax)
{
    CheckStream();
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    LPSTR result = std::fgets(lpsz, static_cast<int>(nMax), m_pStream);
    if (!result && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        ThrowStreamError();
    }
    return result;
}
