// The one window procedure of the framework's windows, the hook that attaches
// a window to its object while it is being created, and the window classes.
#include "classlib/windows/Wnd.h"

#include "classlib/windows/HandleMap.h"
#include "classlib/windows/WindowProcedure.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <string>

namespace {

// Thread-local values are plain data: objects with destructors hang the end
// of threads started by the C runtime here.
thread_local MSG t_currentMessage = {};
thread_local CWnd* t_pWndInit = nullptr;
thread_local char t_initClassName[256] = {};
thread_local ATOM t_initClassAtom = 0;
thread_local HHOOK t_hHookCreate = nullptr;
thread_local const CWnd* t_pWndAttaching = nullptr;

bool IsWindowOfExpectedClass(HWND hWnd)
{
    if (t_initClassAtom)
        return static_cast<ATOM>(GetClassLongPtrA(hWnd, GCW_ATOM)) == t_initClassAtom;
    char name[256] = {};
    GetClassNameA(hWnd, name, sizeof name);
    return lstrcmpiA(name, t_initClassName) == 0;
}

LRESULT CALLBACK CreationHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only the window our CreateEx asked for: the system creates helper
    // windows (such as the input method's) through the same path.
    if (nCode == HCBT_CREATEWND && t_pWndInit) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (IsWindowOfExpectedClass(hWnd)) {
            CWnd* pWnd = t_pWndInit;
            t_pWndInit = nullptr;
            pWnd->Attach(hWnd);
            t_pWndAttaching = pWnd;
            pWnd->PreSubclassWindow();
            t_pWndAttaching = nullptr;
            WNDPROC oldProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            if (oldProc != &AfxWndProc)
                AfxSetSuperWndProc(pWnd, oldProc);
        }
    }
    return CallNextHookEx(t_hHookCreate, nCode, wParam, lParam);
}

// Answers a message whose handler failed: creation fails, painting is done.
LRESULT ResultAfterFailure(HWND hWnd, UINT message)
{
    switch (message) {
    case WM_CREATE:
        return -1;
    case WM_NCCREATE:
        return FALSE;
    case WM_PAINT:
        ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

} // namespace

void AfxSetSuperWndProc(CWnd* pWnd, WNDPROC pfnSuper)
{
    pWnd->m_pfnSuper = pfnSuper;
}

const MSG* CWnd::GetCurrentMessage()
{
    return &t_currentMessage;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const MSG previous = t_currentMessage;
    t_currentMessage = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    // No exception may cross into the system's code: report it and go on.
    try {
        result = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        AfxProcessWndProcException(e, &t_currentMessage);
        e->Delete();
        result = ResultAfterFailure(hWnd, nMsg);
    } catch (const std::exception& e) {
        AfxProcessWndProcException(e.what(), &t_currentMessage);
        result = ResultAfterFailure(hWnd, nMsg);
    } catch (...) {
        AfxProcessWndProcException(static_cast<LPCSTR>(nullptr), &t_currentMessage);
        result = ResultAfterFailure(hWnd, nMsg);
    }
    t_currentMessage = previous;
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

void AfxHookWindowCreate(CWnd* pWnd, LPCSTR lpszClassName)
{
    if (!t_hHookCreate) {
        t_hHookCreate = SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
        if (!t_hHookCreate)
            AfxThrowMemoryException();
    }
    t_pWndInit = pWnd;
    if (IS_INTRESOURCE(lpszClassName)) {
        t_initClassAtom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(lpszClassName));
        t_initClassName[0] = '\0';
    } else {
        t_initClassAtom = 0;
        lstrcpynA(t_initClassName, lpszClassName, sizeof t_initClassName);
    }
}

BOOL AfxUnhookWindowCreate()
{
    // The hook stays installed for the thread; only the pending object is dropped.
    const BOOL bAttached = t_pWndInit == nullptr;
    t_pWndInit = nullptr;
    return bAttached;
}

// --- Window classes ---------------------------------------------------------

const char AFX_WND[] = "AfxWnd";
const char AFX_WNDFRAMEORVIEW[] = "AfxFrameOrView";
const char AFX_WNDMDIFRAME[] = "AfxMDIFrame";

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass)
{
    WNDCLASSA existing;
    if (GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return RegisterClassA(lpWndClass) != 0;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::string> names;

    char name[128];
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> guard(lock);
    auto inserted = names.insert(name);
    WNDCLASSA wndClass = {};
    wndClass.style = nClassStyle;
    wndClass.lpfnWndProc = DefWindowProcA;
    wndClass.hInstance = AfxGetInstanceHandle();
    wndClass.hIcon = hIcon;
    wndClass.hCursor = hCursor;
    wndClass.hbrBackground = hbrBackground;
    wndClass.lpszClassName = inserted.first->c_str();
    if (!AfxRegisterClass(&wndClass))
        AfxThrowResourceException();
    return inserted.first->c_str();
}

// Registers the framework's named classes when a window first asks for one.
BOOL AfxIsWindowBeingCreated(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd == t_pWndAttaching;
}

BOOL AfxEnsureFrameworkClass(LPCSTR lpszClassName)
{
    if (IS_INTRESOURCE(lpszClassName))
        return TRUE;
    WNDCLASSA wndClass = {};
    wndClass.lpfnWndProc = DefWindowProcA;
    wndClass.hInstance = AfxGetInstanceHandle();
    wndClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wndClass.lpszClassName = lpszClassName;
    if (lstrcmpA(lpszClassName, AFX_WND) == 0) {
        wndClass.style = CS_DBLCLKS;
    } else if (lstrcmpA(lpszClassName, AFX_WNDFRAMEORVIEW) == 0) {
        wndClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    } else if (lstrcmpA(lpszClassName, AFX_WNDMDIFRAME) == 0) {
        wndClass.style = CS_DBLCLKS;
    } else {
        return TRUE; // a class somebody else registers
    }
    return AfxRegisterClass(&wndClass);
}
