// Built without the precompiled headers: Windows Sockets 2 must come before
// windows.h.
#include <winsock2.h>

#include "CDDBServer.h"

#include <cstdio>
#include <sstream>

namespace cddb_server {

namespace {

const char kMultiLineEnd[] = ".\r\n";

// A listening socket on loopback, at the port or (for 0) at one the system
// chooses; nPort is the port it has.
CSocketHandle Listen(int& nPort)
{
    CSocketHandle socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(nPort));
    const BOOL bReuse = TRUE;
    if (nPort)
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bReuse), sizeof bReuse);
    int nLength = sizeof address;
    if (!socket || ::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.Get(), 8) != 0 ||
        ::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
        nPort = 0;
        return CSocketHandle();
    }
    nPort = ntohs(address.sin_port);
    return socket;
}

void SendAll(SOCKET socket, const std::string& text)
{
    size_t nSent = 0;
    while (nSent < text.size()) {
        const int n = ::send(socket, text.data() + nSent, static_cast<int>(text.size() - nSent), 0);
        if (n <= 0)
            return;
        nSent += static_cast<size_t>(n);
    }
}

// Reads until the text holds the end mark; false when the peer goes first.
bool ReceiveUntil(SOCKET socket, const std::string& end, std::string& text)
{
    char buffer[4096];
    while (text.find(end) == std::string::npos) {
        const int n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

void WaitForClose(SOCKET socket)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{10, 0};
    char buffer[256];
    while (::select(0, &readable, nullptr, nullptr, &timeout) > 0 && ::recv(socket, buffer, sizeof buffer, 0) > 0) {
    }
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string WithCrLf(const std::string& lines)
{
    std::string out;
    for (const char c : lines) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::string Hex(uint32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", n);
    return text;
}

} // namespace

std::string Xmcd(const std::vector<int>& offsets, int nSeconds, uint32_t nDiscId,
                 const std::vector<std::string>& keyLines)
{
    std::string text = "# xmcd\n#\n# Track frame offsets:\n";
    for (const int n : offsets)
        text += "#\t" + std::to_string(n) + "\n";
    text += "#\n# Disc length: " + std::to_string(nSeconds) + " seconds\n#\n# Revision: 3\n";
    text += "# Submitted via: LoopbackTool 2.1 test\n#\nDISCID=" + Hex(nDiscId) + "\n";
    for (const std::string& line : keyLines)
        text += line + "\n";
    return text;
}

Server::Server(std::vector<Record> records, int nLinePort) : m_records(std::move(records)), m_nLinePort(nLinePort)
{
    m_http = Listen(m_nHttpPort);
    if (m_nLinePort)
        m_lines = Listen(m_nLinePort);
    m_thread = std::thread([this] { Serve(); });
}

Server::~Server()
{
    m_bStop = true;
    m_thread.join();
}

void Server::RequireProxyToken(const std::string& token)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_proxyToken = token;
}

void Server::SetReply(const std::string& command, const std::string& body)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[command] = body;
}

std::vector<std::string> Server::Requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void Server::Serve()
{
    while (!m_bStop) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_http.Get(), &readable);
        if (m_lines)
            FD_SET(m_lines.Get(), &readable);
        timeval timeout{0, 50 * 1000};
        if (::select(0, &readable, nullptr, nullptr, &timeout) <= 0)
            continue;
        for (CSocketHandle::Socket listening : {m_http.Get(), m_lines.Get()}) {
            if (listening == INVALID_SOCKET || !FD_ISSET(listening, &readable))
                continue;
            CSocketHandle client(::accept(listening, nullptr, nullptr));
            if (!client)
                continue;
            if (listening == m_http.Get())
                ServeHttp(client.Get());
            else
                ServeLines(client.Get());
            ::shutdown(client.Get(), SD_SEND);
        }
    }
}

void Server::ServeHttp(CSocketHandle::Socket client)
{
    std::string request;
    if (!ReceiveUntil(client, "\r\n\r\n", request))
        return;
    std::string token;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        token = m_proxyToken;
    }
    if (!token.empty() && request.find("\r\nProxy-Authorization: Basic " + token + "\r\n") == std::string::npos) {
        SendAll(client, "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"cddb\"\r\n\r\n");
        return;
    }
    // "GET <url>?cmd=a+b+c&hello=...&proto=5 HTTP/1.0"
    const size_t nQuery = request.find("?cmd=");
    const size_t nEnd = request.find_first_of("& ", nQuery == std::string::npos ? 0 : nQuery);
    if (nQuery == std::string::npos || nEnd == std::string::npos) {
        SendAll(client, "HTTP/1.0 400 Bad Request\r\n\r\n");
        return;
    }
    const std::vector<std::string> words = Split(request.substr(nQuery + 5, nEnd - nQuery - 5), '+');
    SendAll(client, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Answer(words));
    // A query's answer ends where its status says; the line stays open until
    // the client is done, so a client that waited for the close would hang.
    if (words.size() > 1 && words[1] == "query")
        WaitForClose(client);
}

void Server::ServeLines(CSocketHandle::Socket client)
{
    SendAll(client, "201 loopback CDDBP server v1.5 ready.\r\n");
    std::string pending;
    for (;;) {
        if (!ReceiveUntil(client, "\n", pending))
            return;
        const size_t nEnd = pending.find('\n');
        std::string line = pending.substr(0, nEnd);
        pending.erase(0, nEnd + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> words = Split(line, ' ');
        if (words.empty())
            continue;
        if (words[0] == "quit") {
            SendAll(client, "230 Bye.\r\n");
            return;
        }
        if (words[0] == "proto" && words.size() > 1)
            SendAll(client, "201 OK, CDDB protocol level now: " + words[1] + "\r\n");
        else if (words.size() > 1 && words[0] == "cddb" && words[1] == "hello")
            SendAll(client, "200 Hello and welcome.\r\n");
        else
            SendAll(client, Answer(words));
    }
}

std::string Server::Answer(const std::vector<std::string>& words)
{
    std::string command = words.empty() ? "" : words[0];
    if (command == "cddb" && words.size() > 1)
        command = words[1];
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto reply = m_replies.find(command); reply != m_replies.end())
            return reply->second;
    }
    if (command == "sites")
        return SitesReply();
    if (command == "query" && words.size() > 2)
        return QueryReply(static_cast<uint32_t>(std::stoul(words[2], nullptr, 16)));
    if (command == "read" && words.size() > 3)
        return ReadReply(words[2], static_cast<uint32_t>(std::stoul(words[3], nullptr, 16)));
    return "500 Command syntax error.\r\n";
}

std::string Server::SitesReply() const
{
    return "210 OK, site information follows (until terminating `.')\r\n"
           "127.0.0.1 http " + std::to_string(m_nHttpPort) + " /~cddb/cddb.cgi N052.31 E013.24 Loopback server\r\n" +
           kMultiLineEnd;
}

std::string Server::QueryReply(uint32_t nDiscId) const
{
    std::vector<const Record*> matches;
    for (const Record& record : m_records)
        if (record.nDiscId == nDiscId)
            matches.push_back(&record);
    if (matches.empty())
        return "202 No match for disc ID " + Hex(nDiscId) + ".\r\n";
    if (matches.size() == 1)
        return "200 " + matches[0]->category + " " + Hex(nDiscId) + " " + matches[0]->title + "\r\n";
    std::string reply = "211 Found inexact matches, list follows (until terminating `.')\r\n";
    for (const Record* pRecord : matches)
        reply += pRecord->category + " " + Hex(nDiscId) + " " + pRecord->title + "\r\n";
    return reply + kMultiLineEnd;
}

std::string Server::ReadReply(const std::string& category, uint32_t nDiscId) const
{
    for (const Record& record : m_records)
        if (record.category == category && record.nDiscId == nDiscId)
            return "210 " + category + " " + Hex(nDiscId) + " CD database entry follows (until terminating `.')\r\n" +
                   WithCrLf(record.xmcd) + kMultiLineEnd;
    return "401 " + category + " " + Hex(nDiscId) + " No such CD entry in database.\r\n";
}

SilentServer::SilentServer() { m_listening = Listen(m_nPort); }

TrickleServer::TrickleServer(int nIntervalMs, int nLastsMs) : m_nIntervalMs(nIntervalMs), m_nLastsMs(nLastsMs)
{
    m_listening = Listen(m_nPort);
    m_thread = std::thread([this] { Serve(); });
}

TrickleServer::~TrickleServer()
{
    m_bStop = true;
    m_thread.join();
}

void TrickleServer::Serve()
{
    const std::string reply = "HTTP/1.0 200 OK\r\n\r\n210 OK, site information follows\r\n";
    while (!m_bStop) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_listening.Get(), &readable);
        timeval timeout{0, 50 * 1000};
        if (::select(0, &readable, nullptr, nullptr, &timeout) <= 0)
            continue;
        CSocketHandle client(::accept(m_listening.Get(), nullptr, nullptr));
        std::string request;
        if (!client || !ReceiveUntil(client.Get(), "\r\n\r\n", request))
            continue;
        const DWORD nStart = ::GetTickCount();
        for (size_t i = 0; !m_bStop && ::GetTickCount() - nStart < static_cast<DWORD>(m_nLastsMs); ++i) {
            if (::send(client.Get(), &reply[i % reply.size()], 1, 0) != 1)
                break;
            ::Sleep(static_cast<DWORD>(m_nIntervalMs));
        }
    }
}

FullServer::FullServer()
{
    CSocketHandle socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int nLength = sizeof address;
    if (!socket || ::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.Get(), 0) != 0 ||
        ::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
        return;
    m_listening = std::move(socket);
    m_nPort = ntohs(address.sin_port);
    // Connections nobody accepts fill the queue.
    for (int i = 0; i < 4; ++i) {
        CSocketHandle waiting(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        u_long nNonBlocking = 1;
        ::ioctlsocket(waiting.Get(), FIONBIO, &nNonBlocking);
        ::connect(waiting.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        m_waiting.push_back(std::move(waiting));
    }
    ::Sleep(200);
}

} // namespace cddb_server
