#include "classlib/core/Exceptions.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// "<what happened> '<file>'." for the cause of a file or archive error; an
// unknown cause reads as the generic one.
template <size_t N>
CString CauseMessage(const char* const (&texts)[N], int cause, int generic, const CString& fileName)
{
    const char* what = texts[(cause >= 0 && cause < static_cast<int>(N)) ? cause : generic];
    CString name = fileName.IsEmpty() ? CString("an unnamed file") : "'" + fileName + "'";
    CString text;
    text.Format("%s %s.", what, name);
    return text;
}

} // namespace

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyMessage(LPCSTR lpszText, LPSTR lpszError, UINT nMaxError) const
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    lstrcpynA(lpszError, lpszText, static_cast<int>(nMaxError));
    return TRUE;
}

BOOL CException::FixedMessage(LPCSTR lpszText, LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    return CopyMessage(lpszText, lpszError, nMaxError);
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

CString CException::GetMessageText(LPCSTR lpszFallback) const
{
    char text[512];
    if (GetErrorMessage(text, sizeof text))
        return CString(text);
    return CString(lpszFallback ? lpszFallback : "An unexpected error occurred.");
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    CString fallback;
    if (nMessageID != 0)
        fallback.LoadString(nMessageID);
    CString text = GetMessageText(fallback.IsEmpty() ? nullptr : fallback.GetString());
    return MessageBoxA(nullptr, text, nullptr, nType);
}

BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return FixedMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return FixedMessage("The operation is not supported.", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return FixedMessage("An invalid argument was encountered.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return FixedMessage("A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName)
{
    if (lOsError != NO_ERROR)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const char* const texts[] = {
        "No error occurred",
        "An unexpected error occurred while accessing",
        "Cannot find",
        "Invalid path for",
        "Too many files are open to open",
        "Access was denied to",
        "An invalid file handle was used with",
        "The current folder cannot be removed:",
        "The folder is full; cannot create",
        "The seek failed on",
        "A hardware input/output error occurred while accessing",
        "A sharing violation occurred while accessing",
        "A locking violation occurred while accessing",
        "The disk is full while accessing",
        "An attempt was made to access beyond the end of",
    };
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    return CopyMessage(CauseMessage(texts, m_cause, genericException, m_strFileName), lpszError, nMaxError);
}

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const char* const texts[] = {
        "No error occurred",
        "An unexpected error occurred while reading",
        "Tried to write to an archive opened for loading:",
        "Unexpected end of file while reading",
        "Tried to read from an archive opened for storing:",
        "Invalid format in",
        "Unexpected object type in",
        "Unsupported version of an object in",
        "The buffer of the archive is full:",
    };
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    return CopyMessage(CauseMessage(texts, m_cause, genericException, m_strFileName), lpszError, nMaxError);
}

SCODE COleException::Process(const CException* pException)
{
    if (!pException)
        return E_UNEXPECTED;
    if (pException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pException)->m_sc;
    if (pException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    char system[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(m_sc), 0,
                   system, sizeof system, nullptr);
    CString text;
    text.Format("An OLE error 0x%08lX occurred. %s", static_cast<unsigned long>(m_sc), system);
    return CopyMessage(text.Trim(), lpszError, nMaxError);
}

HRESULT AfxExceptionToHResult()
{
    try {
        throw;
    } catch (CException* exception) {
        const HRESULT result = COleException::Process(exception);
        exception->Delete();
        return result;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

void AfxThrowMemoryException()
{
    // Built once in advance: when memory is short there may be none for it.
    static CMemoryException shared(FALSE);
    throw &shared;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
