#pragma once
// A WinInet session: the agent name and access settings under which URLs are
// opened. Failures throw CInternetException.
#include <windows.h>
#include <wininet.h>

#include "classlib/core/Object.h"
#include "classlib/internet/InternetFile.h"

class CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
    // With no agent name the program's file name is used.
    explicit CInternetSession(LPCSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = INTERNET_OPEN_TYPE_PRECONFIG, LPCSTR pstrProxyName = nullptr,
                              LPCSTR pstrProxyBypass = nullptr, DWORD dwFlags = 0);
    ~CInternetSession() override;
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // Opens an http, https, ftp or file URL for reading. The caller deletes
    // the file. An HTTP answer of 400 or above is a failure (the page is
    // missing or refused), not a file holding the server's error page.
    CInternetFile* OpenURL(LPCSTR pstrURL, DWORD_PTR dwContext = 1, DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII,
                           LPCSTR pstrHeaders = nullptr, DWORD dwHeadersLength = 0);
    void Close();

    operator HINTERNET() const { return m_hSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }

private:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;
};
