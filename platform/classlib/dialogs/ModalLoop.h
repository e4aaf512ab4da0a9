#pragma once
// The message loop of a modal window (dialogs and property sheets): pumps
// the thread's messages through the window's pre-translation (keyboard
// navigation) until the window asks to end, kicking idle processing while
// the queue is empty.
#include "classlib/windows/Wnd.h"

#ifndef WM_KICKIDLE
#define WM_KICKIDLE 0x036A
#endif

// Takes input away from a modal window's parent for its lifetime.
class CDisabledParent
{
public:
    explicit CDisabledParent(HWND hWndParent);
    ~CDisabledParent();
    CDisabledParent(const CDisabledParent&) = delete;
    CDisabledParent& operator=(const CDisabledParent&) = delete;

private:
    HWND m_hWndParent = nullptr;
};

class CModalLoop
{
public:
    // keepRunning is asked after every message; the loop also ends on End().
    // From here on until it goes, the window is the thread's innermost modal
    // window, already while it is being created.
    CModalLoop(CWnd* pWnd, BOOL (*keepRunning)(CWnd*));
    ~CModalLoop();
    CModalLoop(const CModalLoop&) = delete;
    CModalLoop& operator=(const CModalLoop&) = delete;

    // The window of the thread's innermost modal loop, or null when none runs
    // or its window does not exist yet.
    static HWND InnermostWindow();

    // The result given to End, or -1 when WM_QUIT arrived first (it is posted
    // again for the outer loop).
    INT_PTR Run();
    void End(INT_PTR nResult);
    bool IsRunning() const { return m_bRunning; }

private:
    void Idle();

    CWnd* m_pWnd;
    BOOL (*m_keepRunning)(CWnd*);
    bool m_bRunning = false;
    bool m_bEnded = false;
    INT_PTR m_nResult = -1;
    CModalLoop* m_pOuter;
    static thread_local CModalLoop* s_pInnermost;
};
