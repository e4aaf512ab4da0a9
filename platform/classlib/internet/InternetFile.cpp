#include "classlib/internet/InternetFile.h"

#include <algorithm>
#include <cstring>

#include "classlib/internet/InternetException.h"

IMPLEMENT_DYNAMIC(CInternetFile, CStdioFile)

namespace {

constexpr DWORD kChunk = 4096;

} // namespace

CInternetFile::CInternetFile(HINTERNET hFile, LPCSTR lpszUrl, DWORD_PTR dwContext, HINTERNET hConnection)
    : m_hInternet(hFile), m_hConnection(hConnection), m_dwContext(dwContext)
{
    m_strFileName = lpszUrl;
}

CInternetFile::~CInternetFile()
{
    Abort();
}

bool CInternetFile::Fill()
{
    if (m_next < m_buffer.size())
        return true;
    if (!m_hInternet)
        AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
    m_buffer.resize(kChunk);
    DWORD read = 0;
    if (!InternetReadFile(m_hInternet, m_buffer.data(), kChunk, &read))
        AfxThrowInternetException(m_dwContext);
    m_buffer.resize(read);
    m_next = 0;
    return read > 0;
}

int CInternetFile::ReadByte()
{
    if (!Fill())
        return -1;
    ++m_position;
    return static_cast<unsigned char>(m_buffer[m_next++]);
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    auto* target = static_cast<char*>(lpBuf);
    UINT copied = 0;
    while (copied < nCount && Fill()) {
        const size_t part = std::min<size_t>(nCount - copied, m_buffer.size() - m_next);
        std::memcpy(target + copied, m_buffer.data() + m_next, part);
        m_next += part;
        copied += static_cast<UINT>(part);
    }
    m_position += copied;
    return copied;
}

BOOL CInternetFile::ReadString(CString& rString)
{
    rString.Empty();
    int c = ReadByte();
    if (c < 0)
        return FALSE;
    std::string line;
    for (; c >= 0 && c != '\n'; c = ReadByte())
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line);
    return TRUE;
}

LPSTR CInternetFile::ReadString(LPSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT length = 0;
    while (length + 1 < nMax) {
        const int c = ReadByte();
        if (c < 0)
            break;
        lpsz[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[length] = '\0';
    return length > 0 ? lpsz : nullptr;
}

void CInternetFile::Close()
{
    const bool closed = !m_hInternet || InternetCloseHandle(m_hInternet);
    m_hInternet = nullptr;
    Abort();
    if (!closed)
        AfxThrowInternetException(m_dwContext);
}

void CInternetFile::Abort()
{
    for (HINTERNET* handle : {&m_hInternet, &m_hConnection}) {
        if (*handle)
            InternetCloseHandle(*handle);
        *handle = nullptr;
    }
}

BOOL CInternetFile::Open(LPCSTR, UINT, CFileException*)
{
    // Internet files come from CInternetSession::OpenURL only.
    AfxThrowNotSupportedException();
}

void CInternetFile::Write(const void*, UINT)
{
    AfxThrowNotSupportedException();
}

void CInternetFile::WriteString(LPCSTR)
{
    AfxThrowNotSupportedException();
}

void CInternetFile::SetLength(ULONGLONG)
{
    AfxThrowNotSupportedException();
}

ULONGLONG CInternetFile::Seek(LONGLONG, UINT)
{
    AfxThrowNotSupportedException();
}

ULONGLONG CInternetFile::GetLength() const
{
    AfxThrowNotSupportedException();
}
