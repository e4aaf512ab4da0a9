// Windows Sockets ownership: the process's socket layer (started once by
// the program before any socket is made) and one socket, closed by its
// owner. The declarations need no Windows Sockets header, so that headers
// of the program can hold them; a socket is the system's SOCKET value.
#pragma once

#include <basetsd.h>

#include <utility>

class CSocketLayer
{
public:
    // Starts Windows Sockets 2.2; Started() tells whether that worked.
    CSocketLayer();
    ~CSocketLayer();
    CSocketLayer(const CSocketLayer&) = delete;
    CSocketLayer& operator=(const CSocketLayer&) = delete;

    bool Started() const { return m_bStarted; }

private:
    bool m_bStarted = false;
};

class CSocketHandle
{
public:
    using Socket = UINT_PTR; // SOCKET
    static constexpr Socket kNone = ~static_cast<Socket>(0); // INVALID_SOCKET

    CSocketHandle() = default;
    explicit CSocketHandle(Socket socket) noexcept : m_socket(socket) {}
    CSocketHandle(CSocketHandle&& other) noexcept : m_socket(std::exchange(other.m_socket, kNone)) {}
    CSocketHandle& operator=(CSocketHandle&& other) noexcept
    {
        Reset(std::exchange(other.m_socket, kNone));
        return *this;
    }
    CSocketHandle(const CSocketHandle&) = delete;
    CSocketHandle& operator=(const CSocketHandle&) = delete;
    ~CSocketHandle() { Reset(); }

    Socket Get() const { return m_socket; }
    explicit operator bool() const { return m_socket != kNone; }
    void Reset(Socket socket = kNone);

private:
    Socket m_socket = kNone;
};
