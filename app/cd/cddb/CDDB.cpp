// Built without the precompiled headers: Windows Sockets 2 must come before
// windows.h.
#include <winsock2.h>

#include "CDDB.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>


IMPLEMENT_DYNAMIC(CCDDBException, CException)

CCDDBException::CCDDBException(bool bMci, uint32_t nCode, const CString& strText)
    : m_bMci(bMci), m_nCode(nCode), m_strText(strText)
{
}

namespace {

const int kMaxHostName = 253;
const int kMaxCategory = 32;
const int kSitesGrowBy = 4096;
const char kTerminator[] = "\r\n.\r\n";

[[noreturn]] void ThrowSocketError()
{
    throw new CCDDBException(false, CCDDBException::FromWin32(static_cast<uint32_t>(::WSAGetLastError())));
}

CString OnlyLettersAndDigits(CString strName)
{
    for (int i = 0; i < strName.GetLength(); ++i) {
        const char c = strName.GetAt(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            strName.SetAt(i, '_');
    }
    return strName;
}

// The path of a site's CDDB program: it goes into the request line as it is.
bool IsValidAddress(const CString& strAddress)
{
    if (strAddress.IsEmpty() || strAddress.GetAt(0) != '/' || strAddress.GetLength() > 1024)
        return false;
    for (const char c : strAddress.str())
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("/~._-", c))
            return false;
    return true;
}

// The site's host as a request names it: with its port unless that is
// HTTP's own.
CString Authority(const CCDDBSite& site)
{
    CString authority = site.m_strHost;
    if (site.m_nPort != 80)
        authority.AppendFormat(":%d", site.m_nPort);
    return authority;
}

// The body of an HTTP reply: the text after the header, whatever it says.
CString BodyOf(const CString& strResponse)
{
    const int nEnd = strResponse.Find("\r\n\r\n");
    return nEnd < 0 ? CString() : strResponse.Mid(nEnd + 4);
}

} // namespace

CCDDB::CCDDB()
{
    SetHost("auto");
    SetUser("auto");
}

void CCDDB::SetHost(const CString& strName)
{
    if (strName != "auto") {
        m_strHostName = OnlyLettersAndDigits(strName);
        return;
    }
    char name[256] = {};
    m_strHostName = OnlyLettersAndDigits(::gethostname(name, sizeof name - 1) == 0 ? CString(name) : CString());
}

void CCDDB::SetUser(const CString& strName)
{
    if (strName != "auto") {
        m_strUserName = OnlyLettersAndDigits(strName);
        return;
    }
    char name[257] = {};
    DWORD nSize = sizeof name;
    m_strUserName = OnlyLettersAndDigits(::GetUserNameA(name, &nSize) ? CString(name) : CString("Unknown"));
}

CString CCDDB::GetHelloCommand() const
{
    CString hello;
    hello.Format("hello=%s+%s+%s+%s&proto=%d", m_strUserName, m_strHostName, m_strClientName, m_strClientVersion,
                 m_nProtocolLevel);
    return hello;
}

CString CCDDB::Base64Encode(const CString& strText)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string& in = strText.str();
    CString out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t nLeft = in.size() - i;
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << 16 |
                           (nLeft > 1 ? static_cast<uint32_t>(static_cast<unsigned char>(in[i + 1])) << 8 : 0) |
                           (nLeft > 2 ? static_cast<unsigned char>(in[i + 2]) : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += nLeft > 1 ? kAlphabet[n >> 6 & 63] : '=';
        out += nLeft > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

bool CCDDB::IsValidHostName(const CString& strName)
{
    if (strName.IsEmpty() || strName.GetLength() > kMaxHostName)
        return false;
    for (const char c : strName.str())
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            return false;
    return true;
}

bool CCDDB::IsValidCategory(const CString& strCategory)
{
    if (strCategory.IsEmpty() || strCategory.GetLength() > kMaxCategory)
        return false;
    for (const char c : strCategory.str())
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

void CCDDB::CheckSite(const CCDDBSite& site) const
{
    const bool bProxyOk = m_strProxyServer.IsEmpty() || IsValidHostName(m_strProxyServer);
    if (!bProxyOk || !IsValidHostName(site.m_strHost) || !IsValidAddress(site.m_strAddress) || site.m_nPort < 0 ||
        site.m_nPort > 65535)
        throw new CCDDBException(false, CCDDBException::FromWin32(WSAEINVAL));
}

CString CCDDB::GetProxyHeader(const CCDDBSite& site) const
{
    CString header;
    if (m_strProxyUser.IsEmpty()) {
        header.Format("Host: %s", Authority(site));
        return header;
    }
    header.Format("Proxy-Authorization: Basic %s\r\nHost: %s", Base64Encode(m_strProxyUser + ":" + m_strProxyPassword),
                  Authority(site));
    return header;
}

CString CCDDB::FormatRequest(const CCDDBSite& site, const CString& strCommand) const
{
    CString request;
    if (m_strProxyServer.IsEmpty())
        request.Format("GET %s?%s&%s HTTP/1.0\r\n\r\n", site.m_strAddress, strCommand, GetHelloCommand());
    else
        request.Format("GET http://%s%s?%s&%s HTTP/1.0\r\n%s\r\n\r\n", Authority(site), site.m_strAddress,
                       strCommand, GetHelloCommand(), GetProxyHeader(site));
    return request;
}

void CCDDB::Connect(CSocketHandle::Socket socket, const CString& strHost, int nPort) const
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(nPort));
    address.sin_addr.s_addr = ::inet_addr(strHost);
    if (address.sin_addr.s_addr == INADDR_NONE) {
        const hostent* pHost = ::gethostbyname(strHost);
        if (!pHost || pHost->h_addrtype != AF_INET || !pHost->h_addr_list[0])
            ThrowSocketError();
        std::memcpy(&address.sin_addr, pHost->h_addr_list[0], sizeof address.sin_addr);
    }
    // Connecting without blocking, so that a host that never answers uses
    // up the request's time and no more.
    u_long nNonBlocking = 1;
    if (::ioctlsocket(socket, FIONBIO, &nNonBlocking) != 0)
        ThrowSocketError();
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        ::WSAGetLastError() != WSAEWOULDBLOCK)
        ThrowSocketError();
    if (!WaitReady(socket, true))
        ThrowSocketError();
    int nError = 0;
    int nLength = sizeof nError;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&nError), &nLength) != 0)
        ThrowSocketError();
    if (nError != 0) {
        ::WSASetLastError(nError);
        ThrowSocketError();
    }
    nNonBlocking = 0;
    if (::ioctlsocket(socket, FIONBIO, &nNonBlocking) != 0)
        ThrowSocketError();
}

bool CCDDB::WaitReady(CSocketHandle::Socket socket, bool bWrite) const
{
    const uint64_t nNow = ::GetTickCount64();
    if (nNow >= m_nDeadline) {
        ::WSASetLastError(WSAETIMEDOUT);
        return false;
    }
    const uint64_t nLeft = m_nDeadline - nNow;
    fd_set ready;
    fd_set failed; // a connection that could not be made
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval timeout{static_cast<long>(nLeft / 1000), static_cast<long>(nLeft % 1000 * 1000)};
    const int nResult = bWrite ? ::select(0, nullptr, &ready, &failed, &timeout)
                               : ::select(0, &ready, nullptr, nullptr, &timeout);
    if (nResult == 0)
        ::WSASetLastError(WSAETIMEDOUT);
    return nResult > 0;
}

bool CCDDB::ReceiveResponse(CSocketHandle::Socket socket, const char* pszTerminator, CString& strBuffer, int nGrowBy,
                            bool bCheckStatus)
{
    std::string received;
    received.reserve(static_cast<size_t>(nGrowBy));
    std::vector<char> chunk(static_cast<size_t>(nGrowBy));
    const auto finish = [&](bool bResult) {
        m_strLastResponse = CString(received);
        strBuffer = m_strLastResponse;
        return bResult;
    };
    for (;;) {
        if (!WaitReady(socket, false))
            return finish(false);
        const int nReceived = ::recv(socket, chunk.data(), static_cast<int>(chunk.size()), 0);
        if (nReceived <= 0)
            return finish(false);
        received.append(chunk.data(), static_cast<size_t>(nReceived));
        if (received.size() > static_cast<size_t>(kMaxResponse)) {
            received.resize(static_cast<size_t>(kMaxResponse));
            ::WSASetLastError(WSAEMSGSIZE);
            return finish(false);
        }
        if (bCheckStatus) {
            const size_t nHeaderEnd = received.find("\r\n\r\n");
            if (nHeaderEnd == std::string::npos || received.size() <= nHeaderEnd + 4)
                continue;
            const std::string body = received.substr(nHeaderEnd + 4);
            const bool bMoreLines = body.size() >= 3 && body[0] == '2' && body[1] == '1' && std::isdigit(
                                        static_cast<unsigned char>(body[2]));
            if (!bMoreLines) {
                if (received.find("\r\n", nHeaderEnd + 4) == std::string::npos)
                    continue; // the status line is not complete yet
                return finish(true);
            }
        }
        const size_t nEnd = received.find(pszTerminator);
        if (nEnd != std::string::npos) {
            received.resize(nEnd);
            return finish(true);
        }
    }
}

CString CCDDB::Exchange(const CCDDBSite& site, const CString& strCommand, bool bCheckStatus, uint32_t nFailCode)
{
    CheckSite(site);
    m_nDeadline = ::GetTickCount64() + static_cast<uint64_t>(std::max(m_nTimeout, 0));
    CSocketHandle socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!socket)
        ThrowSocketError();
    if (m_strProxyServer.IsEmpty())
        Connect(socket.Get(), site.m_strHost, site.m_nPort);
    else
        Connect(socket.Get(), m_strProxyServer, m_nProxyPort);
    const CString request = FormatRequest(site, strCommand);
    if (::send(socket.Get(), request, request.GetLength(), 0) != request.GetLength())
        ThrowSocketError();
    CString response;
    if (!ReceiveResponse(socket.Get(), kTerminator, response, kSitesGrowBy, bCheckStatus))
        throw new CCDDBException(false, nFailCode, m_strLastResponse);
    return BodyOf(response);
}

void CCDDB::GetSitesFrom(const CString& strHost, int nPort, const CString& strAddress, std::vector<CCDDBSite>& sites)
{
    CCDDBSite site;
    site.m_strHost = strHost;
    site.m_nPort = nPort;
    site.m_strAddress = strAddress;
    GetSites(site, sites);
}

void CCDDB::GetSites(const CCDDBSite& site, std::vector<CCDDBSite>& sites)
{
    sites.clear();
    if (!ParseSites(Exchange(site, "cmd=sites", false, CCDDBException::kSites), sites))
        throw new CCDDBException(false, CCDDBException::kSites, m_strLastResponse);
}

void CCDDB::Query(const CCDDBSite& site, uint32_t nDiscId, const std::vector<CCDDBTrackPosition>& positions,
                  std::vector<CCDDBQueryResult>& matches)
{
    matches.clear();
    CString command;
    command.Format("cmd=cddb+query+%08x+%s", nDiscId, FormatQueryArguments(positions));
    if (!ParseQuery(Exchange(site, command, true, CCDDBException::kQueryOrRead), matches))
        throw new CCDDBException(false, CCDDBException::kQueryOrRead, m_strLastResponse);
}

void CCDDB::Read(const CCDDBSite& site, const CString& strCategory, uint32_t nDiscId, CCDDBRecord& record)
{
    record = CCDDBRecord();
    if (!IsValidCategory(strCategory))
        throw new CCDDBException(false, CCDDBException::kQueryOrRead);
    CString command;
    command.Format("cmd=cddb+read+%s+%08x", strCategory, nDiscId);
    CCDDBRecord parsed;
    if (!ParseReadResponse(Exchange(site, command, false, CCDDBException::kQueryOrRead), parsed))
        throw new CCDDBException(false, CCDDBException::kParseRecord, m_strLastResponse);
    parsed.m_nDiscId = nDiscId;
    record = parsed;
}

uint32_t CCDDB::GetDiscId()
{
    std::vector<CCDDBTrackPosition> positions;
    ReadDiscToc(positions);
    return ComputeDiscId(positions);
}
