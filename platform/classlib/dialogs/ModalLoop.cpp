#include "classlib/dialogs/ModalLoop.h"

CDisabledParent::CDisabledParent(HWND hWndParent)
{
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        m_hWndParent = hWndParent;
    }
}

CDisabledParent::~CDisabledParent()
{
    if (m_hWndParent != nullptr)
        ::EnableWindow(m_hWndParent, TRUE);
}

thread_local CModalLoop* CModalLoop::s_pInnermost = nullptr;

CModalLoop::CModalLoop(CWnd* pWnd, BOOL (*keepRunning)(CWnd*))
    : m_pWnd(pWnd), m_keepRunning(keepRunning), m_pOuter(s_pInnermost)
{
    s_pInnermost = this;
}

CModalLoop::~CModalLoop()
{
    s_pInnermost = m_pOuter;
}

HWND CModalLoop::InnermostWindow()
{
    return s_pInnermost ? s_pInnermost->m_pWnd->m_hWnd : nullptr;
}

void CModalLoop::End(INT_PTR nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    if (m_bRunning)
        ::PostMessageA(m_pWnd->m_hWnd, WM_NULL, 0, 0); // wakes the loop if it waits
}

void CModalLoop::Idle()
{
    HWND hWnd = m_pWnd->m_hWnd;
    HWND hWndParent = ::GetParent(hWnd);
    if (hWndParent != nullptr)
        ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
    ::SendMessageA(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, 0);
}

INT_PTR CModalLoop::Run()
{
    m_bRunning = true;
    bool idle = true;
    while (!m_bEnded && ::IsWindow(m_pWnd->m_hWnd) && m_keepRunning(m_pWnd)) {
        MSG msg;
        if (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            Idle();
            idle = false;
            continue;
        }
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nResult = -1;
            break;
        }
        if (!CWnd::WalkPreTranslateTree(m_pWnd->m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // Mouse moves and timer ticks do not wake idle processing again.
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE && msg.message != WM_TIMER &&
            msg.message != WM_PAINT && msg.message != 0x0118 /* WM_SYSTIMER */)
            idle = true;
    }
    m_bRunning = false;
    return m_nResult;
}
