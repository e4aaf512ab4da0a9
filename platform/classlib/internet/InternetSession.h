#pragma once
// A WinInet session: the agent name and access settings under which URLs are
// opened. Failures throw CInternetException.
#include <windows.h>
#include <wininet.h>

#include <utility>
#include <vector>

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
    // A numeric option of the session (INTERNET_OPTION_...), such as a time-out
    // in milliseconds; FALSE when WinINet refuses it. The connections and
    // requests the session opens later get it too.
    BOOL SetOption(DWORD dwOption, DWORD dwValue);

    operator HINTERNET() const { return m_hSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }

private:
    // An http or https address as a request of its own connection, so that
    // the session's options reach the request before it is sent.
    CInternetFile* OpenHttpURL(LPCSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags, LPCSTR pstrHeaders,
                               DWORD dwHeadersLength);
    void ApplyOptions(HINTERNET hInternet) const;

    HINTERNET m_hSession;
    std::vector<std::pair<DWORD, DWORD>> m_options;
    DWORD_PTR m_dwContext;
};
