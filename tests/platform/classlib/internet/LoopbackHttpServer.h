#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the tests: serves fixed pages by
// path, answers 404 otherwise, and keeps the requests it received.
#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer
{
public:
    using Pages = std::map<std::string, std::string>;
    explicit LoopbackHttpServer(Pages pages);
    ~LoopbackHttpServer();

    std::string Url(const std::string& path) const;
    std::vector<std::string> Requests();

private:
    void Serve();
    void Answer(SOCKET client);

    std::map<std::string, std::string> m_pages;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
