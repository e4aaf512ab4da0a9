#include "LoopbackHttpServer.h"

#include <ws2tcpip.h>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The path of a request target, also of an absolute address.
std::string PathOf(const std::string& target)
{
    const size_t scheme = target.find("://");
    if (scheme == std::string::npos)
        return target;
    const size_t path = target.find('/', scheme + 3);
    return path == std::string::npos ? "/" : target.substr(path);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Pages pages, Answers answers) : m_pages(std::move(pages)), m_answers(answers)
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_listener, 8) == 0 &&
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    closesocket(m_listener); // ends accept() in the serving thread
    m_thread.join();
    WSACleanup();
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://" + Address() + path;
}

std::string LoopbackHttpServer::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackHttpServer::SetPage(const std::string& path, const std::string& body)
{
    std::lock_guard lock(m_mutex);
    m_pages[path] = body;
}

std::vector<std::string> LoopbackHttpServer::Requests()
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::Serve()
{
    for (;;) {
        const SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        Answer(client);
        closesocket(client);
    }
}

std::string LoopbackHttpServer::PageFor(const std::string& target, bool& found)
{
    std::lock_guard lock(m_mutex);
    const auto page = m_pages.find(PathOf(target));
    found = page != m_pages.end();
    return found ? page->second : "no such page";
}

void LoopbackHttpServer::Answer(SOCKET client)
{
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int received = recv(client, buffer, sizeof buffer, 0);
        if (received <= 0)
            return;
        request.append(buffer, static_cast<size_t>(received));
    }
    {
        std::unique_lock lock(m_mutex);
        m_requests.push_back(request);
        if (m_answers == Answers::Never) {
            m_stopped.wait(lock, [this] { return m_stopping; });
            return;
        }
    }
    const size_t targetStart = request.find(' ') + 1;
    const std::string target = request.substr(targetStart, request.find(' ', targetStart) - targetStart);
    bool found = false;
    const std::string body = PageFor(target, found);
    const char* type = EndsWith(PathOf(target), ".htm") || EndsWith(PathOf(target), ".html") ? "text/html"
                                                                                             : "text/plain";
    const std::string response = std::string(found ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
                                 "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body;
    send(client, response.data(), static_cast<int>(response.size()), 0);
    shutdown(client, SD_SEND);
}

namespace {

const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

template <class Saved>
Saved SaveValue(const char* name)
{
    Saved saved;
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, kInternetSettings, name, RRF_RT_ANY, &saved.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return saved;
    saved.bytes.resize(size);
    saved.present = RegGetValueA(HKEY_CURRENT_USER, kInternetSettings, name, RRF_RT_ANY, &saved.type,
                                 saved.bytes.data(), &size) == ERROR_SUCCESS;
    return saved;
}

template <class Saved>
void RestoreValue(const char* name, const Saved& saved)
{
    if (saved.present)
        RegSetKeyValueA(HKEY_CURRENT_USER, kInternetSettings, name, saved.type, saved.bytes.data(),
                        static_cast<DWORD>(saved.bytes.size()));
    else
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kInternetSettings, name);
}

} // namespace

SystemProxy::SystemProxy(const std::string& address)
    : m_enable(SaveValue<Saved>("ProxyEnable")), m_server(SaveValue<Saved>("ProxyServer"))
{
    const DWORD enable = 1;
    RegSetKeyValueA(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable", REG_DWORD, &enable, sizeof enable);
    RegSetKeyValueA(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer", REG_SZ, address.c_str(),
                    static_cast<DWORD>(address.size() + 1));
}

SystemProxy::~SystemProxy()
{
    RestoreValue("ProxyEnable", m_enable);
    RestoreValue("ProxyServer", m_server);
}
