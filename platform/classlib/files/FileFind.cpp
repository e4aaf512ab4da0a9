#include "classlib/files/FileFind.h"

#include "classlib/core/Exceptions.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind()
    : m_hContext(INVALID_HANDLE_VALUE), m_found{}, m_next{}, m_bHasFound(FALSE), m_bHasNext(FALSE)
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hContext != INVALID_HANDLE_VALUE)
        ::FindClose(m_hContext);
    m_hContext = INVALID_HANDLE_VALUE;
    m_bHasFound = m_bHasNext = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD)
{
    Close();
    CString pattern = pstrName && *pstrName ? CString(pstrName) : CString("*.*");
    m_hContext = ::FindFirstFileA(pattern, &m_next);
    if (m_hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = TRUE;

    // The folder of the pattern, made absolute, roots every match.
    char full[MAX_PATH * 2];
    LPSTR lpFilePart = nullptr;
    DWORD length = GetFullPathNameA(pattern, sizeof full, full, &lpFilePart);
    if (length > 0 && length < sizeof full) {
        if (lpFilePart)
            *lpFilePart = '\0';
        m_strRoot = full;
    } else {
        int slash = pattern.ReverseFind('\\');
        m_strRoot = pattern.Left(slash + 1);
    }
    if (m_strRoot.GetLength() > 3)
        m_strRoot.TrimRight('\\');
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_found = m_next;
    m_bHasFound = TRUE;
    m_bHasNext = ::FindNextFileA(m_hContext, &m_next);
    return m_bHasNext;
}

const WIN32_FIND_DATAA& CFileFind::Found() const
{
    if (!m_bHasFound)
        AfxThrowInvalidArgException();
    return m_found;
}

CString CFileFind::GetFileName() const
{
    return CString(Found().cFileName);
}

CString CFileFind::GetFilePath() const
{
    CString root = m_strRoot;
    if (!root.IsEmpty() && root[root.GetLength() - 1] != '\\' && root[root.GetLength() - 1] != '/')
        root += '\\';
    return root + GetFileName();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    const WIN32_FIND_DATAA& found = Found();
    return (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!pTimeStamp || !m_bHasFound)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!pTimeStamp || !m_bHasFound)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return (Found().dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    const char* name = Found().cFileName;
    return IsDirectory() && name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
