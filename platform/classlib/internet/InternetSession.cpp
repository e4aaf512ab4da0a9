#include "classlib/internet/InternetSession.h"

#include "classlib/internet/InternetException.h"

#include <memory>

IMPLEMENT_DYNAMIC(CInternetSession, CObject)

namespace {

CString ProgramName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// A WinINet handle closed with its owner.
struct HandleCloser
{
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, HandleCloser>;

DWORD HttpStatus(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return 0;
    return status;
}

} // namespace

CInternetSession::CInternetSession(LPCSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCSTR pstrProxyName,
                                   LPCSTR pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    const CString agent = pstrAgent ? CString(pstrAgent) : ProgramName();
    m_hSession = InternetOpenA(agent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (!m_hSession)
        AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession()
{
    if (m_hSession)
        InternetCloseHandle(m_hSession);
}

void CInternetSession::Close()
{
    if (m_hSession)
        InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue)
{
    if (!m_hSession || !InternetSetOptionA(m_hSession, dwOption, &dwValue, sizeof dwValue))
        return FALSE;
    m_options.emplace_back(dwOption, dwValue);
    return TRUE;
}

void CInternetSession::ApplyOptions(HINTERNET hInternet) const
{
    for (auto [dwOption, dwValue] : m_options)
        InternetSetOptionA(hInternet, dwOption, &dwValue, sizeof dwValue);
}

CInternetFile* CInternetSession::OpenURL(LPCSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags, LPCSTR pstrHeaders,
                                         DWORD dwHeadersLength)
{
    if (!m_hSession)
        AfxThrowInternetException(dwContext, ERROR_INVALID_HANDLE);
    if (!pstrURL || !*pstrURL)
        AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
    // A text file must come from the source, not from a cached copy.
    dwFlags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (_strnicmp(pstrURL, "http://", 7) == 0 || _strnicmp(pstrURL, "https://", 8) == 0)
        return OpenHttpURL(pstrURL, dwContext, dwFlags, pstrHeaders, dwHeadersLength);
    HINTERNET file = InternetOpenUrlA(m_hSession, pstrURL, pstrHeaders, pstrHeaders ? dwHeadersLength : 0, dwFlags,
                                      dwContext);
    if (!file)
        AfxThrowInternetException(dwContext);
    return new CInternetFile(file, pstrURL, dwContext);
}

CInternetFile* CInternetSession::OpenHttpURL(LPCSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags, LPCSTR pstrHeaders,
                                             DWORD dwHeadersLength)
{
    char host[INTERNET_MAX_HOST_NAME_LENGTH] = {};
    char path[INTERNET_MAX_URL_LENGTH] = {};
    URL_COMPONENTSA parts = {sizeof parts};
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    if (!InternetCrackUrlA(pstrURL, 0, 0, &parts))
        AfxThrowInternetException(dwContext);
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        dwFlags |= INTERNET_FLAG_SECURE;
    InternetHandle connection(
        InternetConnectA(m_hSession, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, dwContext));
    if (!connection)
        AfxThrowInternetException(dwContext);
    ApplyOptions(connection.get());
    static LPCSTR kAnyType[] = {"*/*", nullptr};
    InternetHandle request(HttpOpenRequestA(connection.get(), "GET", path[0] ? path : "/", nullptr, nullptr, kAnyType,
                                            dwFlags, dwContext));
    if (!request)
        AfxThrowInternetException(dwContext);
    ApplyOptions(request.get());
    if (!HttpSendRequestA(request.get(), pstrHeaders, pstrHeaders ? dwHeadersLength : 0, nullptr, 0))
        AfxThrowInternetException(dwContext);
    const DWORD status = HttpStatus(request.get());
    if (status >= HTTP_STATUS_BAD_REQUEST)
        AfxThrowInternetException(dwContext, status);
    auto* pFile = new CInternetFile(request.get(), pstrURL, dwContext, connection.get());
    request.release();
    connection.release();
    return pFile;
}
