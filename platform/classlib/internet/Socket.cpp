// Built without the precompiled headers: Windows Sockets 2 must come before
// windows.h.
#include <winsock2.h>

#include "Socket.h"

static_assert(CSocketHandle::kNone == INVALID_SOCKET);

CSocketLayer::CSocketLayer()
{
    WSADATA data{};
    m_bStarted = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CSocketLayer::~CSocketLayer()
{
    if (m_bStarted)
        ::WSACleanup();
}

void CSocketHandle::Reset(Socket socket)
{
    if (m_socket != kNone)
        ::closesocket(m_socket);
    m_socket = socket;
}
