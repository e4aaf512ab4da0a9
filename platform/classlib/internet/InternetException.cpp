#include "classlib/internet/InternetException.h"

#include <wininet.h>

IMPLEMENT_DYNAMIC(CInternetException, CException)

BOOL CInternetException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    if (m_dwError >= HTTP_STATUS_BAD_REQUEST && m_dwError < 600) {
        CString text;
        text.Format("The server answered with HTTP status %u.", static_cast<unsigned>(m_dwError));
        return CopyMessage(text, lpszError, nMaxError);
    }
    // WinInet's messages live in wininet.dll, not in the system table.
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        GetModuleHandleA("wininet.dll"), m_dwError, 0, text, sizeof text, nullptr);
    if (length == 0) {
        CString fallback;
        fallback.Format("Internet error %u.", static_cast<unsigned>(m_dwError));
        return CopyMessage(fallback, lpszError, nMaxError);
    }
    return CopyMessage(CString(text).TrimRight(), lpszError, nMaxError);
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    throw new CInternetException(dwError != 0 ? dwError : GetLastError(), dwContext);
}
