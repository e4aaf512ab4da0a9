#pragma once
// The framework's window procedure and creation hook, and what happens to
// an exception that a message handler let escape (the thread reports it).
#include "classlib/core/Exceptions.h"

class CWnd;

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
void AfxSetSuperWndProc(CWnd* pWnd, WNDPROC pfnSuper);
// Until the next window of that class is created on this thread, its
// creation attaches it to pWnd.
void AfxHookWindowCreate(CWnd* pWnd, LPCSTR lpszClassName);
BOOL AfxUnhookWindowCreate();
BOOL AfxEnsureFrameworkClass(LPCSTR lpszClassName);
// TRUE while the window's creation attaches it (its PreSubclassWindow then
// runs before WM_CREATE); FALSE when a window is subclassed after its creation.
BOOL AfxIsWindowBeingCreated(const CWnd* pWnd);

void AfxProcessWndProcException(CException* e, const MSG* pMsg);
// An exception of another kind, with its text when it has one.
void AfxProcessWndProcException(LPCSTR lpszWhat, const MSG* pMsg);
