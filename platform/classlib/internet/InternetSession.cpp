#include "classlib/internet/InternetSession.h"

#include "classlib/internet/InternetException.h"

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

bool IsHttpHandle(HINTERNET handle)
{
    DWORD type = 0;
    DWORD size = sizeof type;
    return InternetQueryOptionA(handle, INTERNET_OPTION_HANDLE_TYPE, &type, &size) &&
           (type == INTERNET_HANDLE_TYPE_HTTP_REQUEST);
}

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

CInternetFile* CInternetSession::OpenURL(LPCSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags, LPCSTR pstrHeaders,
                                         DWORD dwHeadersLength)
{
    if (!m_hSession)
        AfxThrowInternetException(dwContext, ERROR_INVALID_HANDLE);
    if (!pstrURL || !*pstrURL)
        AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
    // A text file must come from the source, not from a cached copy.
    HINTERNET file = InternetOpenUrlA(m_hSession, pstrURL, pstrHeaders, pstrHeaders ? dwHeadersLength : 0,
                                      dwFlags | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, dwContext);
    if (!file)
        AfxThrowInternetException(dwContext);
    if (IsHttpHandle(file)) {
        const DWORD status = HttpStatus(file);
        if (status >= HTTP_STATUS_BAD_REQUEST) {
            InternetCloseHandle(file);
            AfxThrowInternetException(dwContext, status);
        }
    }
    return new CInternetFile(file, pstrURL, dwContext);
}
