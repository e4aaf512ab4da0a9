#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the tests: serves fixed pages by
// path, answers 404 otherwise, and keeps the requests it received. It also
// answers as a proxy does, to requests that name an absolute address
// ("GET http://host/path"), so a client whose proxy settings point here
// reaches it under any host name. A silent server takes each request and
// never answers, as a server that hangs does.
#include <winsock2.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer
{
public:
    using Pages = std::map<std::string, std::string>;
    enum class Answers
    {
        Pages,
        Never
    };
    explicit LoopbackHttpServer(Pages pages, Answers answers = Answers::Pages);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    // "127.0.0.1:port", as proxy settings name a server.
    std::string Address() const;
    void SetPage(const std::string& path, const std::string& body);
    std::vector<std::string> Requests();

private:
    void Serve();
    void Answer(SOCKET client);
    std::string PageFor(const std::string& target, bool& found);

    Pages m_pages;
    const Answers m_answers;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// The system's proxy settings (those WinINet's configured access reads) point
// at a server while this lives; the old settings come back after.
class SystemProxy
{
public:
    explicit SystemProxy(const std::string& address);
    ~SystemProxy();
    SystemProxy(const SystemProxy&) = delete;
    SystemProxy& operator=(const SystemProxy&) = delete;

private:
    struct Saved
    {
        bool present = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> bytes;
    };
    Saved m_enable;
    Saved m_server;
};
