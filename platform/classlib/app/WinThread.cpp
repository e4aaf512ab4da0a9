#include "classlib/app/WinThread.h"

#include "classlib/app/WinApp.h"
#ifdef CLASSLIB_HAS_GDI
#include "classlib/gdi/HandleMap.h"
#endif
#include "classlib/windows/HandleMap.h"
#include "classlib/windows/Wnd.h"

#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_pThread = nullptr;

} // namespace

CWinThread* AfxGetThread()
{
    return t_pThread ? t_pThread : AfxGetApp();
}

void AfxSetThread(CWinThread* pThread)
{
    t_pThread = pThread;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
    if (t_pThread == this)
        t_pThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    unsigned threadId = 0;
    const uintptr_t handle = _beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                                            CREATE_SUSPENDED, &threadId);
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = threadId;
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* pParam)
{
    auto* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    const UINT nExitCode = pThread->RunThreadBody();
    t_pThread = nullptr;
    CHandleMap::ReleaseForThisThread();
    pThread->Delete();
    return nExitCode;
}

UINT CWinThread::RunThreadBody()
{
    // No exception leaves a thread: an escaping one ends it with code 1.
    try {
        if (m_pfnThreadProc)
            return m_pfnThreadProc(m_pThreadParams);
        if (!InitInstance())
            return static_cast<UINT>(ExitInstance());
        return static_cast<UINT>(Run());
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 1;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            bIdle = OnIdle(lIdleCount++);
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Only what the user or the program did restarts idle work: a
            // paint or a timer tick that idle work itself causes must not.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    const BOOL bResult = ::GetMessageA(&m_msgCur, nullptr, 0, 0);
    if (bResult <= 0) {
        if (bResult < 0)
            m_msgCur.wParam = static_cast<WPARAM>(-1);
        return FALSE;
    }
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd) {
        // A thread message goes to the thread's own map.
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), pMsg->message, 0, 0);
        if (pEntry) {
            LRESULT ignored = 0;
            AFX_MSGARGS args = {pMsg->message, pMsg->wParam, pMsg->lParam, &ignored, 0, 0, nullptr};
            pEntry->pfn(this, args);
            return TRUE;
        }
        return FALSE;
    }
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(CWnd::SafeHwndOf(pMainWnd), pMsg))
        return TRUE;
    // A message of another top-level window (a modeless dialog) still gets
    // the main window's accelerators.
    if (pMainWnd && pMainWnd->m_hWnd) {
        HWND hWndTop = pMsg->hwnd;
        while ((::GetWindowLongPtrA(hWndTop, GWL_STYLE) & WS_CHILD) && ::GetParent(hWndTop))
            hWndTop = ::GetParent(hWndTop);
        if (hWndTop != pMainWnd->m_hWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves at one place and paint or caret timer messages
    // would otherwise start idle processing over and over.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // A timer served by a function of its own is a window's background
    // watch; what its tick changes, the window announces with a message.
    if (pMsg->message == WM_TIMER && pMsg->lParam != 0)
        return FALSE;
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
#ifdef CLASSLIB_HAS_GDI
    AfxDeleteTempGdiMaps();
#endif
    return FALSE;
}

void CWinThread::ProcessWndProcException(CException* e, const MSG*)
{
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return; // the user has been told already
    CString fallback;
    fallback.LoadString(AFX_IDP_INTERNAL_FAILURE);
    AfxMessageBox(e->GetMessageText(fallback.IsEmpty() ? "Internal application error." : fallback.GetString()),
                  MB_ICONEXCLAMATION);
}

namespace {

CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // Suspended first, so that the priority applies from the first instruction.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc)
        AfxThrowInvalidArgException();
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        AfxThrowInvalidArgException();
    auto* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!pThread)
        AfxThrowMemoryException();
    return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}
