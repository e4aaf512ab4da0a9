// A CDDB server on loopback for tests. It answers the HTTP form the program
// speaks (sites, query, read; optionally as a proxy that demands Basic
// authorisation) and the line-based TCP form that Debian's CDDB.pm speaks,
// both from the same records. Requests are kept as they arrived.
//
// CDDB.pm connects to localhost:8880 whatever host and port it is given, so
// the line-based form listens there (kCddbPmPort) for the tests that use it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classlib/internet/Socket.h"

namespace cddb_server {

const int kCddbPmPort = 8880;

struct Record
{
    std::string category;
    uint32_t nDiscId = 0;
    std::string title; // "Artist / Title" as the query lists it
    std::string xmcd;  // the record's lines, ended with "\n"
};

// An xmcd record: the track offsets (frames), the disc length (seconds),
// then the key lines as they stand ("DTITLE=...", "TTITLE0=...").
std::string Xmcd(const std::vector<int>& offsets, int nSeconds, uint32_t nDiscId,
                 const std::vector<std::string>& keyLines);

class Server
{
public:
    // The line-based form listens on the given port (none for 0).
    explicit Server(std::vector<Record> records, int nLinePort = 0);
    ~Server();

    int HttpPort() const { return m_nHttpPort; }
    int LinePort() const { return m_nLinePort; }

    // Demand "Proxy-Authorization: Basic <token>" (empty: demand nothing).
    void RequireProxyToken(const std::string& token);
    // Answer a command ("sites", "query", "read") with this body instead.
    void SetReply(const std::string& command, const std::string& body);
    // The HTTP requests received, byte for byte.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void ServeHttp(CSocketHandle::Socket client);
    void ServeLines(CSocketHandle::Socket client);
    std::string Answer(const std::vector<std::string>& words);
    std::string QueryReply(uint32_t nDiscId) const;
    std::string ReadReply(const std::string& category, uint32_t nDiscId) const;
    std::string SitesReply() const;

    CSocketLayer m_layer;
    std::vector<Record> m_records;
    CSocketHandle m_http;
    CSocketHandle m_lines;
    int m_nHttpPort = 0;
    int m_nLinePort = 0;
    mutable std::mutex m_mutex;
    std::string m_proxyToken;
    std::map<std::string, std::string> m_replies;
    std::vector<std::string> m_requests;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// A server that takes connections on loopback and never answers.
class SilentServer
{
public:
    SilentServer();
    int Port() const { return m_nPort; }

private:
    CSocketLayer m_layer;
    CSocketHandle m_listening;
    int m_nPort = 0;
};

// A server that answers each request with one byte every interval, never
// ending its reply, until the client goes or the given time has passed.
class TrickleServer
{
public:
    TrickleServer(int nIntervalMs, int nLastsMs);
    ~TrickleServer();
    int Port() const { return m_nPort; }

private:
    void Serve();

    CSocketLayer m_layer;
    CSocketHandle m_listening;
    int m_nPort = 0;
    int m_nIntervalMs;
    int m_nLastsMs;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// A server whose queue of connections is full: a connection to it is never
// made, the attempt neither fails nor succeeds.
class FullServer
{
public:
    FullServer();
    int Port() const { return m_nPort; }

private:
    CSocketLayer m_layer;
    CSocketHandle m_listening;
    std::vector<CSocketHandle> m_waiting;
    int m_nPort = 0;
};

} // namespace cddb_server
