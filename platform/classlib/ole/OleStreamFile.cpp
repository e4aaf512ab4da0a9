#include "classlib/ole/OleStreamFile.h"

#include <utility>

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

void Check(HRESULT result)
{
    if (FAILED(result))
        AfxThrowOleException(result);
}

BOOL Report(HRESULT result, CFileException* pError)
{
    if (SUCCEEDED(result))
        return TRUE;
    if (pError) {
        pError->m_cause = result == E_OUTOFMEMORY ? CFileException::diskFull : CFileException::genericException;
        pError->m_lOsError = result;
    }
    return FALSE;
}

} // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile()
{
    Abort();
}

BOOL COleStreamFile::CreateMemoryStream(CFileException* pError)
{
    return CreateStreamOnHGlobal(nullptr, TRUE, pError);
}

BOOL COleStreamFile::CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL bDeleteOnRelease, CFileException* pError)
{
    Abort();
    return Report(::CreateStreamOnHGlobal(hGlobal, bDeleteOnRelease, &m_lpStream), pError);
}

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    Abort();
    m_lpStream = lpStream;
}

LPSTREAM COleStreamFile::Detach()
{
    return std::exchange(m_lpStream, nullptr);
}

IStream* COleStreamFile::Stream() const
{
    if (!m_lpStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    return m_lpStream;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    ULONG read = 0;
    Check(Stream()->Read(lpBuf, nCount, &read));
    return read;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    ULONG written = 0;
    Check(Stream()->Write(lpBuf, nCount, &written));
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER move;
    move.QuadPart = lOff;
    ULARGE_INTEGER position = {};
    Check(Stream()->Seek(move, nFrom, &position));
    return position.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const
{
    LARGE_INTEGER none = {};
    ULARGE_INTEGER position = {};
    Check(Stream()->Seek(none, STREAM_SEEK_CUR, &position));
    return position.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const
{
    STATSTG status = {};
    Check(Stream()->Stat(&status, STATFLAG_NONAME));
    return status.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    ULARGE_INTEGER size;
    size.QuadPart = dwNewLen;
    Check(Stream()->SetSize(size));
}

void COleStreamFile::Flush()
{
    Check(Stream()->Commit(STGC_DEFAULT));
}

void COleStreamFile::Close()
{
    Abort();
}

void COleStreamFile::Abort()
{
    if (IStream* stream = std::exchange(m_lpStream, nullptr))
        stream->Release();
}

void COleStreamFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    ULARGE_INTEGER offset;
    ULARGE_INTEGER count;
    offset.QuadPart = dwPos;
    count.QuadPart = dwCount;
    Check(Stream()->LockRegion(offset, count, LOCK_EXCLUSIVE));
}

void COleStreamFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    ULARGE_INTEGER offset;
    ULARGE_INTEGER count;
    offset.QuadPart = dwPos;
    count.QuadPart = dwCount;
    Check(Stream()->UnlockRegion(offset, count, LOCK_EXCLUSIVE));
}
